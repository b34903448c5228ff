#pragma once
#include "rewards/records/RewardData.h"

#include <chrono>
#include <string>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// One one-plus-one offer as it is sold: the paid side, the free side that
// comes with it, how long it runs and its product.
struct MiniMergeOfferConfig {
    std::vector<Rewards::RewardData> paidRewards;
    std::vector<Rewards::RewardData> freeRewards;
    std::chrono::hours duration{0};
    std::string sku;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
