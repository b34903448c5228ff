/*
 * Registers the weekly goals view components with the scene's registry and reports whether all of
 * them were accepted. Each class goes in under a string equal to its own name; the string is
 * separate from the type, so renaming a class does not change the name that templates have to use.
 */
#include "quests/weekly_goals/views/WeeklyGoalsComponents.h"

#include "quests/weekly_goals/views/GrantWeeklyRewardChestAnimationController.h"
#include "quests/weekly_goals/views/WeeklyGoalsGrantRewardsView.h"
#include "quests/weekly_goals/views/WeeklyGoalsMilestoneView.h"
#include "quests/weekly_goals/views/WeeklyGoalsRewardWindow.h"
#include "quests/weekly_goals/views/WeeklyGoalsStarRewardPresenter.h"
#include "quests/weekly_goals/views/WeeklyGoalsTabViews.h"
#include "quests/weekly_goals/views/WeeklyGoalsTaskToastView.h"
#include "quests/weekly_goals/views/WeeklyGoalsTaskView.h"
#include "quests/weekly_goals/views/WeeklyGoalsTokenView.h"
#include "quests/weekly_goals/views/WeeklyGoalsWidget.h"
#include "quests/weekly_goals/views/WeeklyGoalsWindow.h"
#include "quests/weekly_goals/views/WeeklyGoalsWindowHowToView.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Quests {

bool RegisterWeeklyGoalsComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<WeeklyGoalsWindow>("WeeklyGoalsWindow");
    // Register stands to the left of the && here and below: with ok on the left, one failure would
    // short-circuit and skip the registrations after it. If the third call fails, the ten after it
    // still run and the result is false.
    ok = registry.Register<WeeklyGoalsTabButtonView>("WeeklyGoalsTabButtonView") && ok;
    ok = registry.Register<WeeklyGoalsTabPageView>("WeeklyGoalsTabPageView") && ok;
    ok = registry.Register<WeeklyGoalsTaskView>("WeeklyGoalsTaskView") && ok;
    ok = registry.Register<WeeklyGoalsMilestoneView>("WeeklyGoalsMilestoneView") && ok;
    ok = registry.Register<WeeklyGoalsWidget>("WeeklyGoalsWidget") && ok;
    ok = registry.Register<WeeklyGoalsTaskToastView>("WeeklyGoalsTaskToastView") && ok;
    ok = registry.Register<WeeklyGoalsWindowHowToView>("WeeklyGoalsWindowHowToView") && ok;
    ok = registry.Register<WeeklyGoalsRewardWindow>("WeeklyGoalsRewardWindow") && ok;
    ok = registry.Register<WeeklyGoalsGrantRewardsView>("WeeklyGoalsGrantRewardsView") && ok;
    ok = registry.Register<GrantWeeklyRewardChestAnimationController>("GrantWeeklyRewardChestAnimationController") && ok;
    ok = registry.Register<WeeklyGoalsStarRewardPresenter>("WeeklyGoalsStarRewardPresenter") && ok;
    ok = registry.Register<WeeklyGoalsTokenView>("WeeklyGoalsTokenView") && ok;
    // False tells that at least one registration failed, but not which one.
    return ok;
}

} // namespace Orchardy::Scripts::Quests
