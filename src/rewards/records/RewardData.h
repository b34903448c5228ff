#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace platform::json { class Reader; }

namespace Orchardy::Scripts::Rewards {

// What one reward pays: an id (item, currency, container, skin, sticker pack),
// a count and the type key that picks its controller and its presentation.
// Only the count changes after construction.
class RewardData {
public:
    RewardData() = default;
    RewardData(std::string id, int32_t count, std::string type);

    const std::string& id() const { return id_; }
    int32_t count() const { return count_; }
    void SetCount(int32_t count) { count_ = count; }
    const std::string& type() const { return type_; }

    RewardData Clone() const { return *this; }
    std::tuple<std::string, int32_t, std::string> Deconstruct() const { return {id_, count_, type_}; }
    // "id: PlantGenerator4, count: 2, type: General"
    std::string ToString() const;
    size_t Hash() const;

    friend bool operator==(const RewardData& a, const RewardData& b) {
        return a.count_ == b.count_ && a.id_ == b.id_ && a.type_ == b.type_;
    }

    // Three cells of a balance-table row. None for a blank id. The amount is a
    // decimal integer; blank or not a number reads as 1, 0 stays 0. A negative
    // amount is rejected: none, with the reason in `problem` when given and
    // otherwise logged as an error.
    static std::optional<RewardData> ParseReward(std::string_view rewardId, std::string_view rewardType,
                                                 std::string_view rewardAmount, std::string* problem = nullptr);

    // The JSON object {"id", "count", "type"}. A missing or 0 count reads as 1;
    // a negative count, a count outside 32 bits and a missing or non-text id or
    // type are rejected with the reason in `problem`.
    static std::optional<RewardData> FromJson(const nlohmann::json& json, std::string* problem = nullptr);
    // The same rules, adding problems at the reader's path (remote balances).
    static std::optional<RewardData> Read(platform::json::Reader& reader);
    nlohmann::json ToJson() const;

private:
    std::string id_;
    int32_t count_ = 0;
    std::string type_;
};

// nlohmann mapping for records embedding a reward; a rejected reward throws
// std::invalid_argument with the reason.
void to_json(nlohmann::json& json, const RewardData& reward);
void from_json(const nlohmann::json& json, RewardData& reward);

} // namespace Orchardy::Scripts::Rewards

template <>
struct std::hash<Orchardy::Scripts::Rewards::RewardData> {
    size_t operator()(const Orchardy::Scripts::Rewards::RewardData& r) const noexcept { return r.Hash(); }
};
