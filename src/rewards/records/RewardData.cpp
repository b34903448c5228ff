/*
 * Builds the reward service's record from balance-table cells or JSON and writes it back to JSON.
 * The two inputs follow different rules: an unreadable table amount falls back to 1 and a 0 is
 * kept, while JSON turns 0 into 1 and refuses a count that is not an integer. FromJson holds the
 * JSON rules; Read and from_json pass its reason on, one to the reader and the other in an
 * exception.
 */
#include "rewards/records/RewardData.h"

#include "platform/core/Log.h"
#include "platform/json/Reader.h"
#include "rewards/records/RewardCount.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <stdexcept>

namespace Orchardy::Scripts::Rewards {

namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n\v\f");
    return text.substr(first, last - first + 1);
}

// A decimal integer with an optional sign and surrounding white space, within
// 32 bits; none for anything else.
std::optional<int32_t> ReadAmount(std::string_view text) {
    std::string_view digits = Trim(text);
    // from_chars takes a minus but not a plus, so the plus is dropped by hand: " +5 " gives 5.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    int32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    // The whole text must be used up, so "12a" and "1.5" give none instead of 12 and 1. 3000000000
    // overflows and gives none too.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

} // namespace

RewardData::RewardData(std::string id, int32_t count, std::string type)
    : id_(std::move(id)), count_(count), type_(std::move(type)) {}

std::string RewardData::ToString() const { return fmt::format("id: {}, count: {}, type: {}", id_, count_, type_); }

// Uses the fields that operator== compares. The count is one of them, so SetCount changes the
// hash.
size_t RewardData::Hash() const {
    size_t seed = std::hash<std::string>{}(id_);
    RewardCount::Combine(seed, std::hash<int32_t>{}(count_));
    RewardCount::Combine(seed, std::hash<std::string>{}(type_));
    return seed;
}

std::optional<RewardData> RewardData::ParseReward(std::string_view rewardId, std::string_view rewardType,
                                                  std::string_view rewardAmount, std::string* problem) {
    // Trim serves the blank test only; the id is stored with its spaces. A blank id returns
    // without touching `problem`, which tells an empty cell from a rejected amount.
    if (Trim(rewardId).empty()) return std::nullopt;
    // An unreadable amount becomes 1 here, so only a cell that parses as negative, such as "-3",
    // reaches the rejection.
    const int32_t count = ReadAmount(rewardAmount).value_or(1);
    if (count < 0) {
        const std::string why = fmt::format("reward '{}' of type '{}' has a negative amount {}", rewardId, rewardType, count);
        if (problem) *problem = why;
        else platform::Log::Error("[RewardData] Rejected: {}", why);
        return std::nullopt;
    }
    return RewardData(std::string(rewardId), count, std::string(rewardType));
}

std::optional<RewardData> RewardData::FromJson(const nlohmann::json& json, std::string* problem) {
    if (!RewardCount::IsObject(json, problem)) return std::nullopt;
    auto id = RewardCount::Text(json, "id", problem);
    if (!id) return std::nullopt;
    auto type = RewardCount::Text(json, "type", problem);
    if (!type) return std::nullopt;
    const auto count = RewardCount::FromJson(json, problem);
    if (!count) return std::nullopt;
    return RewardData(std::move(*id), *count, std::move(*type));
}

std::optional<RewardData> RewardData::Read(platform::json::Reader& reader) {
    std::string problem;
    auto reward = FromJson(reader.value(), &problem);
    if (!reward) reader.AddProblem(problem);
    return reward;
}

nlohmann::json RewardData::ToJson() const { return nlohmann::json{{"id", id_}, {"count", count_}, {"type", type_}}; }

void to_json(nlohmann::json& json, const RewardData& reward) { json = reward.ToJson(); }

void from_json(const nlohmann::json& json, RewardData& reward) {
    std::string problem;
    auto read = RewardData::FromJson(json, &problem);
    if (!read) throw std::invalid_argument("reward: " + problem);
    reward = std::move(*read);
}

} // namespace Orchardy::Scripts::Rewards
