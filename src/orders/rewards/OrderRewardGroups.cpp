#include "orders/rewards/OrderRewardGroups.h"

#include "orders/rewards/OrderRewards.h"

#include <set>

namespace Orchardy::Scripts::Orders {

int32_t OrderRewardGroups::RankOf(const std::vector<std::shared_ptr<IOrderReward>>& rewards, int32_t extraRewardsCount,
                                  int32_t group) {
    std::set<int32_t> groups;
    for (const auto& reward : rewards)
        if (reward) groups.insert(reward->group());
    for (int32_t i = 0; i < extraRewardsCount; ++i) groups.insert(ExtraRewardGroup(i));
    int32_t rank = 0;
    for (int32_t held : groups) {
        if (held >= group) break;
        ++rank;
    }
    return rank;
}

} // namespace Orchardy::Scripts::Orders
