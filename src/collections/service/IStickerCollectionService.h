#pragma once
#include "core/loading/ILoading.h"
#include "data/static_data/EStaticOrderDifficulty.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "rewards/records/PendingRewardData.h"

#include <optional>

#include <string>

namespace Orchardy::Scripts::Collections {

// What the rest of the game asks of the sticker collection. It loads like
// any service (`loadingState`); the shop waits for it before it rolls offers.
class IStickerCollectionService : public Core::ILoading {
public:
    virtual ~IStickerCollectionService() = default;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isStickerCollectionActive() const = 0;
    virtual void OpenStickerPack(const std::string& packId) = 0;
    // One sticker pack for a static order of that difficulty, or none: none
    // unless the collection is active and the order is Medium or Hard.
    virtual std::optional<Rewards::PendingRewardData> TryGetStickerPackForOrder(Data::EStaticOrderDifficulty difficulty) = 0;
};

} // namespace Orchardy::Scripts::Collections
