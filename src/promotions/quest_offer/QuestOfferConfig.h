#pragma once
#include "core/time/TimeSpan.h"
#include "rewards/records/RewardData.h"

#include <string>
#include <vector>

namespace Orchardy::Scripts::Promotions {

// The variant on sale, resolved from the balance: what its purchase pays and
// how long it stays on sale.
struct QuestOfferConfig {
    std::vector<Rewards::RewardData> paidRewards;
    std::vector<Rewards::RewardData> freeRewards;
    Core::TimeSpan duration = Core::TimeSpan::zero();
    std::string sku;

    bool IsEmpty() const { return sku.empty(); }
};

} // namespace Orchardy::Scripts::Promotions
