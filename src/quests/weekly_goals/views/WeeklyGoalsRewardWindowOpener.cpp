/*
 * Links reward presentation entries to the weekly goals chest window.
 * AttachWeeklyGoalsRewardWindows puts an opener on each matching configuration entry, and Open
 * later wraps the promise, the presenter and the opener's chest flag into window data and asks the
 * window service to show it.
 */
#include "quests/weekly_goals/views/WeeklyGoalsRewardWindowOpener.h"

#include "quests/weekly_goals/views/WeeklyGoalsRewardWindowData.h"

#include "rewards/presentation/RewardsPresentationConfig.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

namespace Orchardy::Scripts::Quests {

// The key is built from the same data type that Open passes to OpenFor, so the two must change
// together.
std::type_index WeeklyGoalsRewardWindowOpener::windowType() const { return Core::WindowKey<WeeklyGoalsRewardWindowData>(); }

void WeeklyGoalsRewardWindowOpener::Open(const std::shared_ptr<Rewards::IRewardPromise>& promise,
                                         const std::shared_ptr<Rewards::IRewardPresenter>& presenter,
                                         Core::IWindowService& windowService) {
    // The presentation waits for the close, not for the open.
    Core::DebugExtension::ForgetWithReport(windowService.OpenFor<WeeklyGoalsRewardWindowData>(
        WeeklyGoalsRewardWindowData(promise, presenter, _isFinalMilestoneChest), "RewardPresenterConfig.ShowWindow"));
}

void AttachWeeklyGoalsRewardWindows(Rewards::RewardsPresentationConfig& config) {
    auto finalChest = std::make_shared<WeeklyGoalsRewardWindowOpener>(true);
    auto starsChest = std::make_shared<WeeklyGoalsRewardWindowOpener>(false);
    // Both milestone keys share one opener, which is fine because it holds nothing but the flag.
    const std::pair<const char*, std::shared_ptr<Rewards::IRewardWindowOpener>> openers[] = {
        {"WeeklyGoalsMilestone", finalChest}, {"WeeklyGoalsMilestoneFinal", finalChest}, {"WeeklyGoals3StarsChest", starsChest}};
    // A key with no entry, or with a null one, is skipped. An opener already set on an entry is
    // replaced.
    for (const auto& [key, opener] : openers)
        if (const auto entry = config.entries().find(key); entry != config.entries().end() && entry->second)
            entry->second->windowOpener = opener;
}

} // namespace Orchardy::Scripts::Quests
