#include "shop/purchases/RewardJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace Orchardy::Scripts::Shop {

namespace {

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

std::string TextAt(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

std::vector<Rewards::RewardData> RewardJson::ToRewards(const nlohmann::json& array) {
    std::vector<Rewards::RewardData> rewards;
    if (!array.is_array()) return rewards;
    for (const auto& entry : array) {
        if (!entry.is_object()) continue;
        std::string id = TextAt(entry, "id");
        if (IsBlank(id)) continue;
        auto amount = entry.find("amount");
        const int32_t count = amount != entry.end() && amount->is_number_integer() ? amount->get<int32_t>() : 1;
        rewards.emplace_back(std::move(id), count, TextAt(entry, "type"));
    }
    return rewards;
}

} // namespace Orchardy::Scripts::Shop
