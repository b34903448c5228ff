/*
 * Checks the conversion between reward records keyed by a type name and older records keyed by a
 * numeric kind. Known kinds must survive both directions, and whatever has no counterpart falls
 * back to General.
 */
#include "rewards/records/LegacyRewardDataConverter.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts::Rewards;

namespace {

// Pins each name to its number. The numbers skip 1, so a kind's value is not its position in this
// table.
const std::pair<const char*, int32_t> kKinds[] = {
    {"General", 0},    {"CoinCurrency", 2}, {"EnergyCurrency", 3}, {"GemCurrency", 4}, {"MortarTool", 5},
    {"FlaskTool", 6},  {"StoryMessenger", 7}, {"Renovation", 8},   {"Pot", 9},         {"Xp", 10},
    {"RoomUnlock", 11}, {"CoinCraze", 12},  {"StickerPack", 13},   {"Cleanup", 14},
};

TEST(LegacyRewardDataConverter, EveryKindMapsBothWays) {
    for (const auto& [name, value] : kKinds) {
        const auto kind = static_cast<ERewardType>(value);
        EXPECT_EQ(LegacyRewardDataConverter::MapRewardType(kind), name);
        EXPECT_EQ(LegacyRewardDataConverter::MapLegacyRewardType(name), kind) << name;
        // Through both converters a record with a kind name comes back unchanged.
        const RewardData reward("id7", 3, name);
        EXPECT_EQ(LegacyRewardDataConverter::FromLegacy(LegacyRewardDataConverter::ToLegacy(reward)), reward);
    }
}

TEST(LegacyRewardDataConverter, KeysWithoutAnOlderKindBecomeGeneral) {
    // Matching is exact: "xp" fails on case and "Pot " on its trailing space.
    for (const char* key : {"Container", "Currency", "MiniMergeGeneral", "MergeFieldGeneral", "", "xp", "Pot "}) {
        EXPECT_EQ(LegacyRewardDataConverter::MapLegacyRewardType(key), ERewardType::General) << key;
    }
    const PendingRewardData old = LegacyRewardDataConverter::ToLegacy(RewardData("chest_3", 1, "Container"));
    EXPECT_EQ(old, PendingRewardData("chest_3", 1, ERewardType::General));
    // The fallback loses information: "Container" comes back as "General", with id and count
    // intact.
    EXPECT_EQ(LegacyRewardDataConverter::FromLegacy(old), RewardData("chest_3", 1, "General"));
}

TEST(LegacyRewardDataConverter, NumbersOutsideTheKindsBecomeGeneral) {
    // 1 is the gap in the numbering, 15 lies just past the last kind, 14, and -3 is below the
    // first.
    for (int32_t value : {1, 15, 99, -3}) {
        const PendingRewardData old("x", 2, static_cast<ERewardType>(value));
        EXPECT_EQ(LegacyRewardDataConverter::FromLegacy(old), RewardData("x", 2, "General")) << value;
    }
}

TEST(LegacyRewardDataConverter, ListsKeepOrderAndAbsentRecordsStayAbsent) {
    const std::vector<PendingRewardData> olds{{"a", 1, ERewardType::Xp}, {"b", 4, ERewardType::Pot}};
    const std::vector<RewardData> converted = LegacyRewardDataConverter::FromLegacy(olds);
    EXPECT_EQ(converted, (std::vector<RewardData>{{"a", 1, "Xp"}, {"b", 4, "Pot"}}));
    EXPECT_TRUE(LegacyRewardDataConverter::FromLegacy(std::vector<PendingRewardData>{}).empty());
    // The spelled-out optional type selects the overload for a record that may be absent.
    EXPECT_FALSE(LegacyRewardDataConverter::FromLegacy(std::optional<PendingRewardData>{}));
    EXPECT_FALSE(LegacyRewardDataConverter::ToLegacy(std::optional<RewardData>{}));
}

} // namespace
