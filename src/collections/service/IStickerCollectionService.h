#pragma once
#include "collections/model/StickerStates.h"
#include "core/loading/ILoading.h"
#include "data/static_data/EStaticOrderDifficulty.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/Observable.h"
#include "rewards/records/PendingRewardData.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Collections {

class StickerCollectionStateHelper;
class StickerRedDotsHelper;
struct StarsShopConfig;
struct StarsShopOfferData;

// What the rest of the game asks of the sticker collection. It loads like
// any service (`loadingState`); the shop waits for it before it rolls offers.
// The helpers and the stars shop exist once the collection is active; before
// that they are null. Members added after the activity, the pack opening
// and the order packs have a body that throws, so a test double provides
// only what its test uses.
class IStickerCollectionService : public Core::ILoading {
public:
    virtual ~IStickerCollectionService() = default;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isStickerCollectionActive() const = 0;
    // The stickers one opened pack gave, a card each in draw order, counted.
    virtual rx::Observable<StickerStateList> onStickersGranted() const { Missing("onStickersGranted"); }
    // Queues the album; joins the intro tutorial when that is what runs.
    virtual void ShowMainWindowEnqueue(const std::string& source) { (void)source; Missing("ShowMainWindowEnqueue"); }
    virtual StickerCollectionStateHelper* stateHelper() const { Missing("stateHelper"); }
    virtual StickerRedDotsHelper* redDotsHelper() const { Missing("redDotsHelper"); }
    virtual const StarsShopConfig* starsShopConfig() const { Missing("starsShopConfig"); }
    virtual std::vector<std::shared_ptr<StickerSetStateData>> GetSetStatesBy(EStickerSetType setType) const {
        (void)setType;
        Missing("GetSetStatesBy");
    }
    // Null (logged) for an id without a set.
    virtual std::shared_ptr<StickerSetStateData> GetSet(const std::string& id) const { (void)id; Missing("GetSet"); }
    // Callers check `isStickerCollectionActive` first.
    virtual void OpenStickerPack(const std::string& packId) = 0;
    // Pays with duplicate stars; false, and nothing changes, when they fall short.
    virtual bool TryPurchaseStarsShopOffer(const StarsShopOfferData& offerData) {
        (void)offerData;
        Missing("TryPurchaseStarsShopOffer");
    }
    // One sticker pack for a static order of that difficulty, or none: none
    // unless the collection is active and the order is Medium or Hard.
    virtual std::optional<Rewards::PendingRewardData> TryGetStickerPackForOrder(Data::EStaticOrderDifficulty difficulty) = 0;

protected:
    [[noreturn]] static void Missing(const char* member) {
        throw std::logic_error(std::string("this sticker collection has no '") + member + "'");
    }
};

} // namespace Orchardy::Scripts::Collections
