/*
 * Builds currency rewards with a fixed id and type key and an unchecked count. The ids match those
 * in RewardDataExtensions, so its Gem(5) put through FromLegacy equals Gem(5) here.
 */
#include "rewards/records/RewardDataFactory.h"

#include "rewards/records/RewardType.h"

namespace Orchardy::Scripts::Rewards {

RewardData RewardDataFactory::Gem(int32_t count) { return {"GemCurrency1", count, std::string(RewardType::GEM_CURRENCY)}; }
RewardData RewardDataFactory::Coin(int32_t count) { return {"CoinCurrency1", count, std::string(RewardType::COIN_CURRENCY)}; }
RewardData RewardDataFactory::Energy(int32_t count) {
    return {"EnergyCurrency1", count, std::string(RewardType::ENERGY_CURRENCY)};
}

} // namespace Orchardy::Scripts::Rewards
