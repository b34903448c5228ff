#pragma once
#include "rewards/records/PendingRewardData.h"

namespace Orchardy::Scripts::Rewards {

// Currency rewards in the older record, with the ids the storages expect.
struct RewardDataExtensions {
    static PendingRewardData Gem(int32_t count);
    static PendingRewardData Coin(int32_t count);
    static PendingRewardData Energy(int32_t count);
};

} // namespace Orchardy::Scripts::Rewards
