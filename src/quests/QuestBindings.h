#pragma once
#include "core/boot/InstallContext.h"

// The quests' own bindings (the login rewards' and weekly goals' reward
// containers, the login rewards, the daily quests, the familiar
// quest with the production context its helper generators read, the weekly
// goals with the task controllers of the whole run), and the
// registrations of their records. The installer's table lists them at their
// places in the boot's order.
namespace Orchardy::Scripts::Quests {

// The reward containers the login rewards' and the weekly goals' tables
// define, in the reward service's table (in RewardContainerBindings.cpp).
void BindPredefinedRewardContainers(di::Container& c, const Core::InstallContext& context);
void BindLoginRewardsService(di::Container& c, const Core::InstallContext& context);
void BindDailyQuestsService(di::Container& c, const Core::InstallContext& context);
void BindFamiliarQuestService(di::Container& c, const Core::InstallContext& context);

// Weekly goals: the service (record "WeeklyGoalsService") and the controllers of the whole run.
void BindWeeklyGoalsService(di::Container& c, const Core::InstallContext& context);
void BindWeeklyGoalsTaskControllers(di::Container& c, const Core::InstallContext& context);
void PersistWeeklyGoals(Core::PersistentRegistry& registry);

void PersistLoginRewardsService(Core::PersistentRegistry& registry);
void PersistDailyQuestsService(Core::PersistentRegistry& registry);
void PersistFamiliarQuestService(Core::PersistentRegistry& registry);

} // namespace Orchardy::Scripts::Quests
