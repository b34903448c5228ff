/*
 * Reads reward objects leniently from parsed JSON: the array reader hands each entry to the
 * single-object reader and keeps what comes back, so a rejected entry costs only itself.
 */
#include "shop/purchases/RewardJson.h"

#include <nlohmann/json.hpp>

#include "shop/purchases/JsonFields.h"

namespace Orchardy::Scripts::Shop {

namespace {

// Reward objects are lenient: a field of another type reads as absent.
std::string TextAt(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

std::optional<Rewards::RewardData> RewardJson::ToReward(const nlohmann::json& object, int32_t defaultAmount) {
    if (!object.is_object()) return std::nullopt;
    std::string id = TextAt(object, "id");
    if (JsonFields::IsBlank(id)) return std::nullopt;
    auto amount = object.find("amount");
    // Only an integer counts as an amount: 5 gives 5, while 5.0 or "5" falls back to the default.
    // Zero and negative integers are not filtered out here.
    const int32_t count = amount != object.end() && amount->is_number_integer() ? amount->get<int32_t>() : defaultAmount;
    return Rewards::RewardData(std::move(id), count, TextAt(object, "type"));
}

std::vector<Rewards::RewardData> RewardJson::ToRewards(const nlohmann::json& array) {
    std::vector<Rewards::RewardData> rewards;
    if (!array.is_array()) return rewards;
    for (const auto& entry : array)
        if (auto reward = ToReward(entry)) rewards.push_back(std::move(*reward));
    return rewards;
}

} // namespace Orchardy::Scripts::Shop
