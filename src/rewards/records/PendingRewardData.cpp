/*
 * Builds the older reward record, checks it on the way in from JSON and writes it back with the
 * kind as a number. Reading stops at the first fault and reports only that one; the nlohmann hooks
 * use the same path and turn a fault into an exception. The id and count rules come from
 * RewardCount, while the kind is checked here.
 */
#include "rewards/records/PendingRewardData.h"

#include "rewards/records/RewardCount.h"
#include "rewards/records/RewardDataExtensions.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Orchardy::Scripts::Rewards {

PendingRewardData::PendingRewardData(std::string id_, int32_t count_, ERewardType type_)
    : id(std::move(id_)), count(count_), type(type_) {}

PendingRewardData::PendingRewardData(ERewardType type_, std::string id_, int32_t count_)
    : id(std::move(id_)), count(count_), type(type_) {}

PendingRewardData PendingRewardData::Gem(int32_t count) { return RewardDataExtensions::Gem(count); }
PendingRewardData PendingRewardData::Coin(int32_t count) { return RewardDataExtensions::Coin(count); }
PendingRewardData PendingRewardData::Energy(int32_t count) { return RewardDataExtensions::Energy(count); }

// Covers the same three fields as operator==, so equal records hash alike. The fields are public,
// and a hash kept from before one changed no longer matches.
size_t PendingRewardData::Hash() const {
    size_t seed = std::hash<std::string>{}(id);
    RewardCount::Combine(seed, std::hash<int32_t>{}(static_cast<int32_t>(type)));
    RewardCount::Combine(seed, std::hash<int32_t>{}(count));
    return seed;
}

std::string PendingRewardData::ToString() const {
    const std::string_view name = RewardTypeName(type);
    return fmt::format("id: {}, count: {}, type: {}", id, count,
                       name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name));
}

std::optional<PendingRewardData> PendingRewardData::FromJson(const nlohmann::json& json, std::string* problem) {
    if (!RewardCount::IsObject(json, problem)) return std::nullopt;
    auto id = RewardCount::Text(json, "id", problem);
    if (!id) return std::nullopt;
    const auto count = RewardCount::FromJson(json, problem);
    if (!count) return std::nullopt;
    // An absent kind is the zero value, as the record was always written.
    ERewardType type = ERewardType::General;
    // An explicit null counts as absent and also leaves General.
    if (const auto found = json.find("type"); found != json.end() && !found->is_null()) {
        if (!found->is_number_integer()) {
            if (problem) *problem = "type: expected integer, got " + std::string(found->type_name());
            return std::nullopt;
        }
        // Parsed non-negative numbers are stored unsigned, and this test stops large ones before
        // the signed read, where 18446744073709551615 would turn into -1. A type of 3 goes on and
        // gives EnergyCurrency, while 1 gives none.
        const auto kind = found->is_number_unsigned() && found->get<uint64_t>() > uint64_t(INT32_MAX)
                              ? std::nullopt
                              : RewardTypeFromNumber(found->get<int64_t>());
        if (!kind) {
            if (problem) *problem = "type: " + found->dump() + " names no reward kind";
            return std::nullopt;
        }
        type = *kind;
    }
    return PendingRewardData(std::move(*id), *count, type);
}

nlohmann::json PendingRewardData::ToJson() const {
    return nlohmann::json{{"id", id}, {"count", count}, {"type", static_cast<int32_t>(type)}};
}

void to_json(nlohmann::json& json, const PendingRewardData& reward) { json = reward.ToJson(); }

void from_json(const nlohmann::json& json, PendingRewardData& reward) {
    std::string problem;
    auto read = PendingRewardData::FromJson(json, &problem);
    if (!read) throw std::invalid_argument("pending reward: " + problem);
    // Assigned only after a successful read, so a throw leaves the target as it was.
    reward = std::move(*read);
}

} // namespace Orchardy::Scripts::Rewards
