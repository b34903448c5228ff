/*
 * Checks how a flat list of JSON rows becomes weekly goals: weeks holding days, tasks and
 * milestones, plus a separate list of reward containers that the milestones and the stars reward
 * refer to by id. Inline tables cover grouping, ordering, skipped rows, reloading and the errors
 * for malformed cells. The last test loads the table in the source tree and checks the shape it
 * must have. Expected container ids carry a milestone's position within its week, counted from 0,
 * and not its threshold.
 */
#include "data/static_data/ResourcesFileProvider.h"
#include "quests/tables/WeeklyGoalsRepository.h"
#include "support/TableFixture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts::Quests;
using Orchardy::Scripts::Rewards::RewardData;
using testing::ElementsAre;
using testing::HasSubstr;

// The two rewards that the inline rows spell out column by column; the rows must match these ids,
// amounts and types for the comparisons below to hold.
const RewardData kCoins("CoinCurrency1", 50, "CoinCurrency");
const RewardData kGems("GemCurrency1", 5, "GemCurrency");

TEST(WeeklyGoalsRepositoryTest, RowsBuildWeeksInNumberOrderWithDaysTasksAndMilestones) {
    // Week 2 comes first in the file; milestone 30 of week 1 is spread over two rows
    // with a task row between them; an unknown type and a dayless task are skipped.
    auto repository = testsupport::LoadTable<WeeklyGoalsRepository>(R"([
        {"week":"2","day":"1","type":"MakeMerges","goal":"10","points":"5"},
        {"week":"2","milestone":"10","milestoneReward":"CoinCurrency1","milestoneRewardType":"CoinCurrency","milestoneRewardAmount":"50"},
        {"week":"1","milestone":"30","milestoneReward":"CoinCurrency1","milestoneRewardType":"CoinCurrency","milestoneRewardAmount":"50"},
        {"week":"1","day":"2","type":"SpendEnergy","goal":"40","points":"10","reward":"GemCurrency1","rewardType":"GemCurrency","rewardAmount":"5"},
        {"week":"1","day":"1","type":"CompleteOrders","goal":"3","points":"10"},
        {"week":"1","day":"1","type":"LoginDays","goal":"1","points":"5"},
        {"week":"1","day":"1","type":"DanceAround","goal":"1","points":"5"},
        {"week":"1","type":"MakeMerges","goal":"1"},
        {"week":"1","milestone":"30","milestoneReward":"GemCurrency1","milestoneRewardType":"GemCurrency","milestoneRewardAmount":"5"},
        {"week":"1","milestone":"10","milestoneReward":"GemCurrency1","milestoneRewardType":"GemCurrency","milestoneRewardAmount":"5"},
        {"week":"1","milestone":"60","milestoneReward":"CoinCurrency1","milestoneRewardType":"CoinCurrency","milestoneRewardAmount":"50"},
        {"week":"-1","starsReward":"GemCurrency1","starsRewardType":"GemCurrency","starsRewardAmount":"5"},
        {"week":" "},
        {}
    ])");
    // The row for week -1 supplies the stars reward and adds no week, and the blank and empty rows
    // add nothing, which leaves weeks 1 and 2.
    const auto& weeks = repository->weeksConfig();
    ASSERT_EQ(weeks.size(), 2u);

    const WeeklyGoalsConfig& first = weeks[0];
    ASSERT_EQ(first.days.size(), 2u);
    EXPECT_EQ(first.days[0].day, 1);
    // Day 1 has three rows with a type, but the unknown DanceAround is dropped, leaving two tasks.
    // Day 2 comes earlier in the file and is still sorted after day 1.
    ASSERT_EQ(first.days[0].tasks.size(), 2u);
    EXPECT_EQ(first.days[0].tasks[0].type, EWeeklyGoalsTaskType::CompleteOrders);
    EXPECT_EQ(first.days[0].tasks[1].index, 1);
    EXPECT_EQ(first.days[0].tasks[1].type, EWeeklyGoalsTaskType::LoginDays);
    EXPECT_FALSE(first.days[0].tasks[0].reward.has_value());
    EXPECT_EQ(first.days[1].tasks[0].goal, 40);
    EXPECT_EQ(first.days[1].tasks[0].tokens, 10);
    // The reward is optional; comparing it with a plain value also fails when it is unset.
    EXPECT_EQ(first.days[1].tasks[0].reward, kGems);

    // Milestones keep the order of their first rows, not sorted by threshold.
    ASSERT_EQ(first.milestones.size(), 3u);
    EXPECT_EQ(first.milestones[0].milestone, 30);
    // Two rows pay at threshold 30, so the milestone pays one container, numbered 0 for its
    // position. The next milestone has a single reward and is not the last, so it pays the gems
    // directly.
    EXPECT_EQ(first.milestones[0].reward, RewardData("WeeklyGoalsMilestone_0", 1, "WeeklyGoalsMilestone"));
    EXPECT_FALSE(first.milestones[0].isFinal);
    EXPECT_EQ(first.milestones[1].reward, kGems);
    EXPECT_EQ(first.milestones[2].reward, RewardData("WeeklyGoalsMilestoneFinal_2", 1, "WeeklyGoalsMilestoneFinal"));
    EXPECT_TRUE(first.milestones[2].isFinal);
    EXPECT_EQ(first.starsReward, RewardData("WeeklyGoals3StarsChest", 1, "WeeklyGoals3StarsChest"));

    // A lone milestone is the last of its week, so it is a container even with one reward.
    const WeeklyGoalsConfig& second = weeks[1];
    ASSERT_EQ(second.milestones.size(), 1u);
    EXPECT_EQ(second.milestones[0].reward, RewardData("WeeklyGoalsMilestoneFinal_0", 1, "WeeklyGoalsMilestoneFinal"));
    // The stars reward is the same for both weeks, since it is one chest shared by the whole
    // table.
    EXPECT_EQ(second.starsReward, first.starsReward);

    const auto& containers = repository->rewardContainers();
    // The chest, one final container for week 2 and two containers for week 1 make four. Week 2's
    // comes before week 1's, following the file, although the weeks themselves are sorted by
    // number.
    ASSERT_EQ(containers.size(), 4u);
    EXPECT_EQ(containers[0].id, "WeeklyGoals3StarsChest");
    EXPECT_THAT(containers[0].rewards, ElementsAre(kGems));
    EXPECT_EQ(containers[1].id, "WeeklyGoalsMilestoneFinal_0");
    EXPECT_EQ(containers[2].id, "WeeklyGoalsMilestone_0");
    EXPECT_THAT(containers[2].rewards, ElementsAre(kCoins, kGems));
}

// The chest is present even when no row fills it, so a lookup by its id still finds a container.
// Reloading the same text must give one week again and not two, which would mean that rows piled
// up on the earlier load.
TEST(WeeklyGoalsRepositoryTest, ChestContainerExistsWithoutChestRowsAndReloadStartsAfresh) {
    auto repository = testsupport::LoadTable<WeeklyGoalsRepository>(R"([{"week":"1","day":"1","type":"MakeMerges","goal":"1"}])");
    ASSERT_EQ(repository->rewardContainers().size(), 1u);
    EXPECT_TRUE(repository->rewardContainers()[0].rewards.empty());
    EXPECT_TRUE(repository->weeksConfig()[0].milestones.empty());
    repository->Reload();
    EXPECT_EQ(repository->weeksConfig().size(), 1u);
}

TEST(WeeklyGoalsRepositoryTest, CellsThatAreNotWholeNumbersFailNamingRowAndColumn) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // The first case pins the whole wording of the complaint; the others pin the row and column,
    // which is what someone editing the table needs to find the cell.
    const Case cases[] = {
        {"week", R"([{"week":"1"},{"week":"one"}])", "row 2: column 'week': 'one' is not a whole number"},
        {"day", R"([{"week":"1","day":"1.5","type":"MakeMerges"}])", "row 1: column 'day': '1.5'"},
        {"goal", R"([{"week":"1","day":"1","type":"MakeMerges","goal":"ten"}])", "row 1: column 'goal'"},
        {"points", R"([{"week":"1","day":"1","type":"MakeMerges","points":"x"}])", "row 1: column 'points'"},
        {"milestone", R"([{"week":"1","milestone":"half"}])", "row 1: column 'milestone'"},
        {"negative reward", R"([{"week":"1","milestone":"5","milestoneReward":"g","milestoneRewardType":"GemCurrency","milestoneRewardAmount":"-1"}])",
         "row 1: column 'milestoneRewardAmount'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(testsupport::TableLoadError<WeeklyGoalsRepository>(c.text), HasSubstr(c.message));
    }
}

TEST(WeeklyGoalsRepositoryTest, ShippedTableHasSevenDaysOfFiveTasksAndAFinalMilestonePerWeek) {
    WeeklyGoalsRepository repository(std::make_unique<Orchardy::Scripts::Data::ResourcesFileProvider>(
        testsupport::SourceDir() / "Orchardy" / "Resources"));
    repository.Load("weeklyGoals");
    // Without this check an empty table would pass, because the loop below would not run.
    ASSERT_FALSE(repository.weeksConfig().empty());
    for (const WeeklyGoalsConfig& week : repository.weeksConfig()) {
        ASSERT_EQ(week.days.size(), 7u);
        for (const auto& day : week.days) EXPECT_EQ(day.tasks.size(), 5u);
        ASSERT_FALSE(week.milestones.empty());
        // Reading the last element needs the non-empty assertion just above, which ends the test
        // on failure.
        EXPECT_TRUE(week.milestones.back().isFinal);
    }
    // Index 0 is the stars chest, which comes first in the container list.
    EXPECT_FALSE(repository.rewardContainers()[0].rewards.empty());
}

} // namespace
