/*
 * Converts rewards between the two record forms, with the kind's name as the bridge. Both
 * directions read the same name table, so a named kind survives a round trip, while a key without
 * a kind does not: "Container" goes to General and comes back as "General".
 */
#include "rewards/records/LegacyRewardDataConverter.h"

#include "rewards/records/RewardType.h"

#include <array>

namespace Orchardy::Scripts::Rewards {

RewardData LegacyRewardDataConverter::FromLegacy(const PendingRewardData& old) {
    return RewardData(old.id, old.count, std::string(MapRewardType(old.type)));
}

std::optional<RewardData> LegacyRewardDataConverter::FromLegacy(const std::optional<PendingRewardData>& old) {
    if (!old) return std::nullopt;
    return FromLegacy(*old);
}

std::vector<RewardData> LegacyRewardDataConverter::FromLegacy(const std::vector<PendingRewardData>& legacyRewards) {
    std::vector<RewardData> converted;
    converted.reserve(legacyRewards.size());
    for (const PendingRewardData& old : legacyRewards) converted.push_back(FromLegacy(old));
    return converted;
}

PendingRewardData LegacyRewardDataConverter::ToLegacy(const RewardData& reward) {
    return PendingRewardData(reward.id(), reward.count(), MapLegacyRewardType(reward.type()));
}

std::optional<PendingRewardData> LegacyRewardDataConverter::ToLegacy(const std::optional<RewardData>& reward) {
    if (!reward) return std::nullopt;
    return ToLegacy(*reward);
}

std::string_view LegacyRewardDataConverter::MapRewardType(ERewardType type) {
    const std::string_view name = RewardTypeName(type);
    // An empty name marks a number outside the kinds, so it never becomes an empty type key.
    return name.empty() ? RewardType::GENERAL : name;
}

ERewardType LegacyRewardDataConverter::MapLegacyRewardType(std::string_view type) {
    // Walks 0 to 14 and skips 1, which gives no kind. The upper bound has to follow the highest
    // kind, or a newer one would fall through to General.
    for (int32_t value = 0; value <= 14; ++value) {
        const auto kind = RewardTypeFromNumber(value);
        if (kind && RewardTypeName(*kind) == type) return *kind;
    }
    return ERewardType::General;
}

} // namespace Orchardy::Scripts::Rewards
