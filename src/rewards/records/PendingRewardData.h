#pragma once
#include "rewards/records/ERewardType.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Orchardy::Scripts::Rewards {

// The older reward record, kept by the pending-reward stack and the older
// grant flow; the service reaches it as PendingRewardService::RewardData.
class PendingRewardData {
public:
    PendingRewardData() = default;
    PendingRewardData(std::string id, int32_t count, ERewardType type);
    PendingRewardData(ERewardType type, std::string id, int32_t count);

    std::string id;
    int32_t count = 1;
    ERewardType type = ERewardType::General;

    static PendingRewardData Gem(int32_t count);
    static PendingRewardData Coin(int32_t count);
    static PendingRewardData Energy(int32_t count);

    size_t Hash() const;
    std::string ToString() const;
    friend bool operator==(const PendingRewardData& a, const PendingRewardData& b) {
        return a.type == b.type && a.count == b.count && a.id == b.id;
    }

    // {"id", "count", "type": the kind's number}. A missing or 0 count reads
    // as 1; a negative count, a number that names no kind and a missing id
    // are rejected with the reason in `problem`.
    static std::optional<PendingRewardData> FromJson(const nlohmann::json& json, std::string* problem = nullptr);
    nlohmann::json ToJson() const;
};

// nlohmann mapping; a rejected record throws std::invalid_argument.
void to_json(nlohmann::json& json, const PendingRewardData& reward);
void from_json(const nlohmann::json& json, PendingRewardData& reward);

} // namespace Orchardy::Scripts::Rewards

template <>
struct std::hash<Orchardy::Scripts::Rewards::PendingRewardData> {
    size_t operator()(const Orchardy::Scripts::Rewards::PendingRewardData& r) const noexcept { return r.Hash(); }
};
