#pragma once
#include "rewards/records/PendingRewardData.h"

#include <vector>

namespace Orchardy::Scripts::Core {

// One outcome of a draw: its rewards and its weight among all outcomes.
struct RewardsWithProbabilityData {
    int slotId = 0;
    // A weight; the chance is probability / total weight.
    float probability = 0;
    bool isClaimed = false;
    std::vector<Rewards::PendingRewardData> rewards;
};

} // namespace Orchardy::Scripts::Core
