#pragma once
#include "platform/rx/IReadOnlyReactiveProperty.h"

#include <string>

namespace Orchardy::Scripts::Collections {

// What the rest of the game asks of the sticker collection.
class IStickerCollectionService {
public:
    virtual ~IStickerCollectionService() = default;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isStickerCollectionActive() const = 0;
    virtual void OpenStickerPack(const std::string& packId) = 0;
};

} // namespace Orchardy::Scripts::Collections
