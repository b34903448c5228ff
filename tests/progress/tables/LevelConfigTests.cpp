/*
 * Checks how the level table turns rows of text cells into levels with experience, order limits
 * and rewards. Level() writes one valid row, and the tests add cells to it or put odd rows beside
 * it. Three outcomes are kept apart: a blank row is skipped, an unknown reward type is logged and
 * replaced, and a bad number fails the load. The last test checks the shipped table as a whole.
 */
#include "ShippedFiles.h"
#include "platform/core/Log.h"
#include "progress/tables/LevelConfigRepository.h"
#include "support/LogLines.h"
#include "support/TableFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts::Progress;
using Orchardy::Scripts::Data::EStaticOrderDifficulty;
using Orchardy::Scripts::Rewards::ERewardType;
using Orchardy::Scripts::Rewards::PendingRewardData;
using testing::ElementsAre;
using testing::HasSubstr;

// Numbers are written as strings because the table's cells are text. The extra cells go before the
// closing brace and must begin with a comma. Only the level varies, so the totals do not add up
// from row to row, and the load accepts that.
std::string Level(int lvl, const std::string& extra = "") {
    return R"({"lvl":")" + std::to_string(lvl) + R"(","xpPerLvl":"40","totalXp":"90","easyDifficultyOrders":"2",)"
           R"("mediumDifficultyOrders":"1","hardDifficultyOrders":"0")" + extra + "}";
}

// The middle row's level is two blanks, so the row is skipped before its other cells count: its
// "abc" would otherwise fail as a number. Level 1 therefore ends up at index 1, not 2.
TEST(LevelConfigRepositoryTest, RowsArePositionsSoABlankLevelTakesNoPlace) {
    platform::Log::ClearRecent();
    auto repository = testsupport::LoadTable<LevelConfigRepository>(
        "[" + Level(0) + R"(,{"lvl":"  ","xpPerLvl":"abc"},)" + Level(1) + "]");
    ASSERT_EQ(repository->levels().size(), 2u);
    const LevelConfig& level = repository->levels()[1];
    EXPECT_EQ(level.level, 1);
    EXPECT_EQ(level.xpPerLvl, 40);
    EXPECT_EQ(level.totalXp, 90);
    // Undefined is present with 0 although no cell names it, so the map has an entry for all four
    // difficulties listed here.
    EXPECT_EQ(level.ordersLimitByDifficulty, (std::map<EStaticOrderDifficulty, int32_t>{{EStaticOrderDifficulty::Undefined, 0},
                                                                                     {EStaticOrderDifficulty::Easy, 2},
                                                                                     {EStaticOrderDifficulty::Medium, 1},
                                                                                     {EStaticOrderDifficulty::Hard, 0}}));
    EXPECT_TRUE(level.rewards.empty());
}

TEST(LevelConfigRepositoryTest, RewardCellsGiveUpToTwoRewardsAndAnUnknownTypeIsGeneralWithOneError) {
    struct Case {
        const char* name;
        std::string cells;
        std::vector<PendingRewardData> rewards;
        // How many lines about an unknown type the load may log. A blank type gives General with
        // no error, while "Sparkles" gives General with one.
        int errors;
    };
    // A type may be a name in any letter case or a number, so "4" gives GemCurrency. A reward
    // needs both id and amount, and the second pair of cells works without the first: "x" from
    // rewardId2 becomes the only reward.
    const Case cases[] = {
        {"type in any case", R"(,"rewardId1":"CoinCurrency1","rewardAmount1":"100","RewardType1":"cOiNcUrReNcY")",
         {{"CoinCurrency1", 100, ERewardType::CoinCurrency}}, 0},
        {"type as number and blank type", R"(,"rewardId1":"g","rewardAmount1":"5","RewardType1":"4","rewardId2":"oven_1","rewardAmount2":"1")",
         {{"g", 5, ERewardType::GemCurrency}, {"oven_1", 1, ERewardType::General}}, 0},
        {"empty amount or id adds nothing", R"(,"rewardId1":"g","rewardAmount1":"","rewardId2":"","rewardAmount2":"3")", {}, 0},
        {"unknown type", R"(,"rewardId2":"x","rewardAmount2":"2","RewardType2":"Sparkles")", {{"x", 2, ERewardType::General}}, 1},
        {"retired kind number", R"(,"rewardId1":"x","rewardAmount1":"2","RewardType1":"1")", {{"x", 2, ERewardType::General}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These tests have no fixture to empty the log, so each case does it before its own load.
        platform::Log::ClearRecent();
        auto repository = testsupport::LoadTable<LevelConfigRepository>("[" + Level(0, c.cells) + "]");
        EXPECT_EQ(repository->levels().at(0).rewards, c.rewards);
        EXPECT_EQ(testsupport::LogLinesWith("LevelConfigRepository parsing failed. Unknown reward type: "), c.errors);
    }
}

// Unlike an unknown reward type, a bad number is not replaced by a default.
TEST(LevelConfigRepositoryTest, BadNumberCellsFailNamingRowAndColumn) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // Rows are counted from one, so "two" in the second row is reported as row 2. Decimals are
    // refused, not rounded, and a reward amount that is a whole number must also not be negative.
    const Case cases[] = {
        {"level not a number", "[" + Level(0) + R"(,{"lvl":"two"}])", "row 2: column 'lvl': 'two' is not a whole number"},
        {"decimal xp", R"([{"lvl":"0","xpPerLvl":"4.5"}])", "row 1: column 'xpPerLvl': '4.5' is not a whole number"},
        {"amount not a number", "[" + Level(0, R"(,"rewardId1":"g","rewardAmount1":"lots")") + "]",
         "row 1: column 'rewardAmount1': 'lots' is not a whole number"},
        {"negative amount", "[" + Level(0, R"(,"rewardId2":"g","rewardAmount2":"-5")") + "]",
         "row 1: column 'rewardAmount2': '-5' is a negative reward amount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(testsupport::TableLoadError<LevelConfigRepository>(c.text), HasSubstr(c.message));
    }
}

TEST(LevelConfigRepositoryTest, ShippedTableListsTwentyLevelsFromZeroWithoutGaps) {
    platform::Log::ClearRecent();
    auto repository = LoadShippedTable<LevelConfigRepository>("levelConfig");
    const auto& levels = repository->levels();
    // Levels 0 to 20 make 21 rows; a longer table passes too.
    ASSERT_GE(levels.size(), 21u);
    int32_t total = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].level, static_cast<int32_t>(i));
        // The total includes the row's own experience. Steps of 0, 0, 40 and 60, for example,
        // would need totals of 0, 0, 40 and 100.
        total += levels[i].xpPerLvl;
        EXPECT_EQ(levels[i].totalXp, total) << "level " << i;
        // Levels 0 and 1 may cost nothing; from level 2 on, each level has to cost something, so
        // the totals keep rising.
        if (i >= 2) {
            EXPECT_GT(levels[i].xpPerLvl, 0) << "level " << i;
        }
    }
    EXPECT_EQ(testsupport::LogLinesWith("Unknown reward type"), 0);
}

} // namespace
