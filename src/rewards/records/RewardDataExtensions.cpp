/*
 * Builds older-record currency rewards with a fixed id and kind. The count passes through
 * unchecked, and Gem, Coin and Energy of PendingRewardData forward here.
 */
#include "rewards/records/RewardDataExtensions.h"

namespace Orchardy::Scripts::Rewards {

PendingRewardData RewardDataExtensions::Gem(int32_t count) { return {"GemCurrency1", count, ERewardType::GemCurrency}; }
PendingRewardData RewardDataExtensions::Coin(int32_t count) { return {"CoinCurrency1", count, ERewardType::CoinCurrency}; }
PendingRewardData RewardDataExtensions::Energy(int32_t count) {
    return {"EnergyCurrency1", count, ERewardType::EnergyCurrency};
}

} // namespace Orchardy::Scripts::Rewards
