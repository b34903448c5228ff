#pragma once
#include "collections/model/StickerStates.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveDictionary.h"
#include "platform/rx/ReactiveProperty.h"

#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
class IWindowService;
}

namespace Orchardy::Scripts::Collections {

class StickerCollectionStateHelper;
struct StarsShopConfig;

// The collection's red dots: stickers waiting to be placed per set, the
// stars-shop offers the balance affords, and the album badge's dot, which
// also stays on for sets a level-up opened until the album is next opened.
class StickerRedDotsHelper {
public:
    // Both must outlive the helper; without a window service the new-sets
    // dot is only cleared by a restart.
    StickerRedDotsHelper(const StickerCollectionStateHelper& stateHelper, const StarsShopConfig& starsShopConfig,
                         Core::IWindowService* windowService);

    const rx::ReactiveDictionary<std::string, int32_t>& redDotsBySet() const { return _redDotsBySet; }
    const rx::IReadOnlyReactiveProperty<int32_t>& isStarsShopRedDotNumber() const { return _starsShopCount; }
    const rx::IReadOnlyReactiveProperty<bool>& isMainRedDotActive() const { return _isMainRedDotActive; }
    bool newSetsRedDot() const { return _newSetsRedDot; }

    void CheckForStarsShop();
    void CheckForStickers(const StickerStateList& stickers);
    // The set window shows the set's page: its stickers are being placed.
    void ResetRedDotsForSer(const std::string& setId);

private:
    void CheckSets(const std::vector<std::string>& setIds);
    void UpdateMainDot();

    const StickerCollectionStateHelper& _stateHelper;
    const StarsShopConfig& _starsShopConfig;
    rx::ReactiveDictionary<std::string, int32_t> _redDotsBySet;
    rx::ReactiveProperty<int32_t> _starsShopCount{0};
    rx::ReactiveProperty<bool> _isMainRedDotActive{false};
    bool _newSetsRedDot = false;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::Collections
