#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Orchardy::Scripts::Orders {

class IOrderReward;

// The groups by which an order's rewards fly and its extras are granted: the
// rewards' own groups first, then one group per extra reward.
struct OrderRewardGroups {
    static constexpr int32_t EXTRAS_GROUP_BASE = 100;
    static constexpr int32_t LAST_GROUP = 1000;

    static int32_t ExtraRewardGroup(int32_t extraIndex) { return EXTRAS_GROUP_BASE + extraIndex; }
    // How many distinct groups of the order come before `group`.
    static int32_t RankOf(const std::vector<std::shared_ptr<IOrderReward>>& rewards, int32_t extraRewardsCount,
                          int32_t group);
};

} // namespace Orchardy::Scripts::Orders
