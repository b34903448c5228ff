#pragma once
#include "rewards/grant/ERewardGroupType.h"
#include "rewards/records/PendingRewardData.h"

#include <vector>

namespace Orchardy::Scripts::Rewards {

// Promised rewards that one handler of a grant pays together.
struct RewardGroup {
    explicit RewardGroup(ERewardGroupType groupType) : type(groupType) {}
    RewardGroup(ERewardGroupType groupType, PendingRewardData first) : type(groupType), rewards{std::move(first)} {}

    ERewardGroupType type;
    std::vector<PendingRewardData> rewards;
};

} // namespace Orchardy::Scripts::Rewards
