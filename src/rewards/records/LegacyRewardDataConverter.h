#pragma once
#include "rewards/records/ERewardType.h"
#include "rewards/records/PendingRewardData.h"
#include "rewards/records/RewardData.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Orchardy::Scripts::Rewards {

// Translates between the older record (kind as a number) and the reward
// service's record (kind as a type key). Ids and counts never change; a type
// key with no older kind ("Container", "Currency", ...) becomes General.
struct LegacyRewardDataConverter {
    static RewardData FromLegacy(const PendingRewardData& old);
    static std::optional<RewardData> FromLegacy(const std::optional<PendingRewardData>& old);
    static std::vector<RewardData> FromLegacy(const std::vector<PendingRewardData>& legacyRewards);
    static PendingRewardData ToLegacy(const RewardData& reward);
    static std::optional<PendingRewardData> ToLegacy(const std::optional<RewardData>& reward);

    // The kind's name for a known kind; "General" for 0, the retired 1 and
    // any number outside the kinds.
    static std::string_view MapRewardType(ERewardType type);
    static ERewardType MapLegacyRewardType(std::string_view type);
};

} // namespace Orchardy::Scripts::Rewards
