/*
 * Turns discovery progress, remote settings and slot measurements into the flags, lists and
 * positions the book's views show. Nothing is stored here between calls; the reward stream is the
 * one result that follows later changes. Claimable and complete share one count check and differ
 * by whether the category's own reward was taken. The category pointers in lists and streams are
 * not owned, so they must not be used after the progress behind them is gone.
 */
#include "progress/collections/ProgressCollectionsRules.h"

#include "progress/tables/ProgressCollectionsRepository.h"

#include "data/remote_config/IRemoteConfigService.h"
#include "data/remote_config/RemoteFeatureGate.h"
#include "merge_field/discovery/ICategoryState.h"
#include "merge_field/discovery/IItemProgressServiceFacade.h"
#include "merge_field/discovery/IItemState.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

namespace Orchardy::Scripts::Progress {

using MergeField::ICategoryState;
using MergeField::IItemState;

ProgressCollectionsGate ProgressCollectionsGate::Read(const Core::IRemoteConfigService* config) {
    ProgressCollectionsGate gate;
    if (!config) return gate;
    gate.isEnabled = Core::RemoteFeatureGate::IsEnabled(*config, kFeatureName, kEnabledDefault);
    gate.minPlayerLevel = Core::RemoteFeatureGate::MinLevel(*config, kFeatureName, kMinLevelDefault);
    return gate;
}

int32_t ProgressCollectionsRules::TakenCount(const ICategoryState& category) {
    int32_t taken = 0;
    for (const IItemState* item : category.itemStates())
        if (item && item->isUnlockRewardTakenRx().Value()) ++taken;
    return taken;
}

int32_t ProgressCollectionsRules::LevelCount(const ICategoryState& category) {
    return static_cast<int32_t>(category.itemStates().size());
}

bool ProgressCollectionsRules::CanClaimItem(const IItemState& item, bool rewardsEnabled) {
    return rewardsEnabled && item.isRewardAvailable();
}

bool ProgressCollectionsRules::CanClaimCategory(const ICategoryState& category) {
    // With 7 of 8 items taken neither this nor IsComplete holds. At 8 of 8 this is true until the
    // category's own reward is taken, then IsComplete is.
    return TakenCount(category) == LevelCount(category) && !category.isUnlockRewardTakenRx().Value();
}

bool ProgressCollectionsRules::IsComplete(const ICategoryState& category) {
    return TakenCount(category) == LevelCount(category) && category.isUnlockRewardTakenRx().Value();
}

std::vector<const ICategoryState*> ProgressCollectionsRules::StatesOf(const std::vector<std::string>& ids,
                                                                      const MergeField::IItemProgressServiceFacade& progress,
                                                                      const std::string& where) {
    std::vector<const ICategoryState*> states;
    const auto& all = progress.categoryStates();
    // A skipped id leaves no gap: if the second of three is unknown, the third state lands at
    // index 1. So the result can't be paired with `ids` by index.
    for (const std::string& id : ids) {
        const auto found = all.find(id);
        if (found == all.end() || !found->second) {
            platform::Log::Error("[ProgressCollections] {}: no item category '{}' on the field; left out", where, id);
            continue;
        }
        states.push_back(found->second);
    }
    return states;
}

std::vector<const ICategoryState*> ProgressCollectionsRules::BookStates(const ProgressCollectionsRepository& table,
                                                                        const MergeField::IItemProgressServiceFacade& progress) {
    std::vector<const ICategoryState*> states;
    for (const TabConfigData& tab : table.configs()) {
        // Quietly: the tabs report their own unknown ids.
        for (const std::string& id : tab.categories) {
            const auto found = progress.categoryStates().find(id);
            if (found != progress.categoryStates().end() && found->second) states.push_back(found->second);
        }
    }
    return states;
}

rx::Observable<bool> ProgressCollectionsRules::AnyRewardAvailableRx(std::vector<const ICategoryState*> categories) {
    // Merging no streams would give the subscriber no value, so an empty list answers false
    // outright.
    if (categories.empty()) return rx::Observable<bool>::Return(false);
    std::vector<rx::Observable<bool>> changes;
    for (const ICategoryState* category : categories) changes.push_back(category->isAnyRewardAvailableRx().AsObservable());
    // Moved only after the loop above has read the list. The selector shares ownership, so the
    // list lives as long as the stream.
    auto shared = std::make_shared<std::vector<const ICategoryState*>>(std::move(categories));
    return rx::Observable<bool>::Merge(std::move(changes))
        .Select([shared](const bool&) {
            // The merged value tells of one category, so it is ignored and the whole list is asked
            // again. If one drops to false while another is still true, the result stays true and
            // DistinctUntilChanged drops the repeat.
            return std::any_of(shared->begin(), shared->end(),
                               [](const ICategoryState* c) { return c->isAnyRewardAvailableRx().Value(); });
        })
        .DistinctUntilChanged();
}

std::string ProgressCollectionsRules::DisplayName(const std::string& categoryId) {
    const auto lower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
    const auto upper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
    std::string name;
    for (size_t i = 0; i < categoryId.size(); ++i) {
        if (i > 0) {
            const char before = categoryId[i - 1];
            const char here = categoryId[i];
            const bool lowerThenCapital = lower(before) && upper(here);
            // In "BBQSauce" the space goes before 'S', as 'Q' precedes it and 'a' follows. The
            // second 'B' and the 'Q' get none, since a capital comes next.
            const bool capitalsThenWord =
                upper(before) && upper(here) && i + 1 < categoryId.size() && lower(categoryId[i + 1]);
            if (lowerThenCapital || capitalsThenWord) name += ' ';
        }
        name += categoryId[i];
    }
    return name;
}

CategorySlotLayout CategorySlotLayout::For(float containerWidth, platform::Vector2 spacing, float ratio, int itemsCount) {
    CategorySlotLayout layout;
    // Five columns have four gaps: width 540 with spacing 10 gives (540 - 40) / 5 = 100.
    layout.slotWidth = (containerWidth - (kColumnsCount - 1) * spacing.x) / kColumnsCount;
    layout.slotHeight = ratio > 0 ? layout.slotWidth / ratio : layout.slotWidth;
    for (int i = 0; i < itemsCount; ++i) {
        // Index 7 is column 2, row 1. With slots of 100 by 125 and spacing 10 it sits at (220,
        // -135).
        const int column = i % kColumnsCount;
        const int row = i / kColumnsCount;
        layout.positions.push_back({column * (layout.slotWidth + spacing.x), -row * (layout.slotHeight + spacing.y)});
    }
    // Rounds up, so 12 items take (12 + 4) / 5 = 3 rows. The last row has no gap below it.
    const int rows = (itemsCount + kColumnsCount - 1) / kColumnsCount;
    layout.containerHeight = (layout.slotHeight + spacing.y) * rows - spacing.y;
    return layout;
}

float CollectionsScrollTarget(float sectionHeight, float sectionY, float viewportHeight, float contentHeight) {
    // A section 200 high at y -600 in a viewport of 400 gives 100 + 600 - 200 = 500, which content
    // 800 high caps at 400. The inner max keeps the upper bound at zero or more when the content
    // is shorter than the viewport, as std::clamp needs.
    const float target = sectionHeight * 0.5f - sectionY - viewportHeight * 0.5f;
    return std::clamp(target, 0.0f, std::max(contentHeight - viewportHeight, 0.0f));
}

} // namespace Orchardy::Scripts::Progress
