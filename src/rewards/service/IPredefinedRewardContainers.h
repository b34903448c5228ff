#pragma once
#include "rewards/records/RewardData.h"

#include <vector>

namespace Orchardy::Scripts::Rewards {

// Contents of the containers features defined this run (chests, bundles, milestones).
class IPredefinedRewardContainers {
public:
    virtual ~IPredefinedRewardContainers() = default;
    virtual bool TryGetRewardsFromContainer(const RewardData& containerReward, std::vector<RewardData>& rewards) const = 0;
    virtual bool IsPredefinedContainer(const RewardData& rewardData) const = 0;
};

} // namespace Orchardy::Scripts::Rewards
