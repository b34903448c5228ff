#pragma once
#include "core/time/DateTime.h"

#include <nlohmann/json_fwd.hpp>

namespace Orchardy::Scripts::Quests {

// The login rewards' record under "LoginRewardsService".
struct LoginRewardsSaveData {
    // The last UTC date whose login report was processed; zero before the first.
    Core::DateTime lastProcessedDate;
    bool isActive = false;
    bool hasClaimedToday = false;
    // Today's day of the row, 1 to 7; 0 before activation.
    int concurrentDays = 0;
    // Claimed days counted towards the milestones.
    int milestoneDays = 0;
    // Kept for older records' sake; nothing reads it.
    bool isFirstOpen = true;
};

void to_json(nlohmann::json& json, const LoginRewardsSaveData& save);
void from_json(const nlohmann::json& json, LoginRewardsSaveData& save);

} // namespace Orchardy::Scripts::Quests
