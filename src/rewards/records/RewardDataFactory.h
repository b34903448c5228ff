#pragma once
#include "rewards/records/RewardData.h"

namespace Orchardy::Scripts::Rewards {

// Currency rewards of the reward service, with the ids the storages expect.
struct RewardDataFactory {
    static RewardData Gem(int32_t count);
    static RewardData Coin(int32_t count);
    static RewardData Energy(int32_t count);
};

} // namespace Orchardy::Scripts::Rewards
