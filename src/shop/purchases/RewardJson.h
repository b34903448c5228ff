#pragma once
#include "rewards/records/RewardData.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace Orchardy::Scripts::Shop {

// The reward objects of remote balances: {"id", "type", "amount"}, where a
// missing id or type reads as "" and a missing amount as 1.
class RewardJson {
public:
    // Rewards in the array's order; nulls, non-objects and blank ids are left
    // out, a blank type stays for the reward service to judge. Anything but an
    // array gives none.
    static std::vector<Rewards::RewardData> ToRewards(const nlohmann::json& array);
    // One reward object; none for a null, a non-object or a blank id. A
    // missing amount reads as `defaultAmount`.
    static std::optional<Rewards::RewardData> ToReward(const nlohmann::json& object, int32_t defaultAmount = 1);
};

} // namespace Orchardy::Scripts::Shop
