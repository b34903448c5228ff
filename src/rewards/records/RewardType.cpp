/*
 * Works out which currency a reward stands for, from its type key or its id.
 */
#include "rewards/records/RewardType.h"

#include "rewards/records/RewardData.h"

namespace Orchardy::Scripts::Rewards {

std::string RewardType::EvaluateCurrencyType(const RewardData& rewardData) {
    if (rewardData.type() != CURRENCY) return rewardData.type();
    std::string name;
    // Digits are dropped wherever they stand, so an id made only of digits gives an empty name.
    for (const char c : rewardData.id())
        if (c < '0' || c > '9') name.push_back(c);
    return name;
}

} // namespace Orchardy::Scripts::Rewards
