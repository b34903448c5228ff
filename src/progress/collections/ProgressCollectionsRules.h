#pragma once
#include "platform/math/Vector.h"
#include "platform/rx/Observable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
}
namespace Orchardy::Scripts::MergeField {
class ICategoryState;
class IItemProgressServiceFacade;
class IItemState;
} // namespace Orchardy::Scripts::MergeField

namespace Orchardy::Scripts::Progress {

class ProgressCollectionsRepository;

// The remote switches of the collection book's entry button.
struct ProgressCollectionsGate {
    static constexpr const char* kFeatureName = "progress_collections";
    static constexpr bool kEnabledDefault = true;
    static constexpr int64_t kMinLevelDefault = 3;

    bool isEnabled = kEnabledDefault;
    int64_t minPlayerLevel = kMinLevelDefault;

    // The defaults without a remote configuration.
    static ProgressCollectionsGate Read(const Core::IRemoteConfigService* config);
};

// What the book reads of the item discovery progress: how far a category is,
// what can be claimed, and where attention is wanted.
struct ProgressCollectionsRules {
    // Levels whose discovery reward was taken.
    static int32_t TakenCount(const MergeField::ICategoryState& category);
    static int32_t LevelCount(const MergeField::ICategoryState& category);
    static bool CanClaimItem(const MergeField::IItemState& item, bool rewardsEnabled);
    // Every item reward taken, the category's own not yet.
    static bool CanClaimCategory(const MergeField::ICategoryState& category);
    static bool IsComplete(const MergeField::ICategoryState& category);

    // The states of the ids in order. An id that names no category of the
    // field is left out with an error, naming `where`.
    static std::vector<const MergeField::ICategoryState*> StatesOf(const std::vector<std::string>& ids,
                                                                   const MergeField::IItemProgressServiceFacade& progress,
                                                                   const std::string& where);
    // Every category some tab lists, in tab order.
    static std::vector<const MergeField::ICategoryState*> BookStates(const ProgressCollectionsRepository& table,
                                                                     const MergeField::IItemProgressServiceFacade& progress);
    // True while any of them has a reward to take; the current value first,
    // then each change.
    static rx::Observable<bool> AnyRewardAvailableRx(std::vector<const MergeField::ICategoryState*> categories);

    // "BakedGoods" reads "Baked Goods", "BBQSauce" reads "BBQ Sauce".
    static std::string DisplayName(const std::string& categoryId);
};

// Where a section's item slots go: five columns, rows top down.
struct CategorySlotLayout {
    static constexpr int kColumnsCount = 5;

    float slotWidth = 0;
    float slotHeight = 0;
    // Anchored positions by level − 1.
    std::vector<platform::Vector2> positions;
    float containerHeight = 0;

    // `ratio` is the slot template's width over its height.
    static CategorySlotLayout For(float containerWidth, platform::Vector2 spacing, float ratio, int itemsCount);
};

// The content's anchored y that centres a section in the viewport, kept
// within the scrollable range.
float CollectionsScrollTarget(float sectionHeight, float sectionY, float viewportHeight, float contentHeight);

} // namespace Orchardy::Scripts::Progress
