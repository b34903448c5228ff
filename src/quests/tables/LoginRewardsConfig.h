#pragma once
#include "rewards/records/RewardData.h"

#include <cstdint>
#include <vector>

namespace Orchardy::Scripts::Quests {

struct LoginRewardsMilestoneData {
    // The count of claimed days that reaches it.
    int32_t milestone = 0;
    // The milestone's container reward.
    Rewards::RewardData reward;
};

struct LoginRewardsDayData {
    int32_t day = 0;
    std::vector<Rewards::RewardData> rewards;
};

// Both lists ascending; the n-th day entry is day n of the row, the last milestone the final one.
struct LoginRewardsConfig {
    std::vector<LoginRewardsMilestoneData> milestones;
    std::vector<LoginRewardsDayData> days;
};

} // namespace Orchardy::Scripts::Quests
