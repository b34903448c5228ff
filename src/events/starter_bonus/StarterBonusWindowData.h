/*
 * Carries what the two windows are opened with: the goal window gets its own copy of the mission
 * and a chore count, while the chest window adds no values.
 */
#pragma once
#include "events/starter_bonus/StarterBonusMission.h"

#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::SpecialEvents::StarterBonus {

struct StarterBonusGoalWindowData : Core::WindowData {
    StarterBonusGoalWindowData() = default;
    StarterBonusGoalWindowData(StarterBonusMissionData mission, int chores)
        : starterBonusMissionData(std::move(mission)), choresCompleted(chores) {}
    StarterBonusMissionData starterBonusMissionData;
    int choresCompleted = 0;
};

struct StarterBonusRewardWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::SpecialEvents::StarterBonus
