#pragma once
#include "rewards/records/PendingRewardData.h"

#include <string>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::StarterBonus {

enum class EMissionType { Chores = 0, Level = 1 };

struct StarterBonusMissionData {
    EMissionType missionType = EMissionType::Chores;
    // Chores to complete, or the player level to reach.
    int missionGoal = 0;
    std::vector<Rewards::PendingRewardData> missionRewards;

    std::string GetDescription(int choresCompleted) const;
};

// The built-in chain: three chores, then levels 3 to 22.
struct StarterBonusConfigHelper {
    static std::vector<StarterBonusMissionData> GetMissionsData();
};

} // namespace Orchardy::Scripts::SpecialEvents::StarterBonus
