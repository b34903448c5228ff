/*
 * Feeds login reward tables to the repository as JSON and compares the parsed days, milestones and
 * reward containers with expected values. The first two tests use small inline tables, one for
 * what loads and one for what is refused, and the last loads the table in the source tree through
 * a file provider. The config and the containers must agree: a milestone in the config names a
 * container by id, and that container holds what the milestone pays.
 */
#include "data/static_data/ResourcesFileProvider.h"
#include "quests/tables/LoginRewardsRepository.h"
#include "support/TableFixture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts::Quests;
using Orchardy::Scripts::Rewards::RewardData;
using testing::ElementsAre;
using testing::HasSubstr;

// Rows that share a day or milestone number merge, and one row may carry both keys, as the first
// does with milestone 7 and day 2. Both lists come out in ascending order although the file names
// 7 before 3 and 2 before 1. An amount that is absent or not a number counts as 1, so "abc" gives
// one coin and pack_1 one pack.
TEST(LoginRewardsRepositoryTest, RowsOfOneKeyJoinInFileOrderAndMilestonesBecomeContainers) {
    auto repository = testsupport::LoadTable<LoginRewardsRepository>(R"([
        {"milestone":"7","milestoneReward":"GemCurrency1","milestoneRewardType":"GemCurrency","milestoneRewardAmount":"15",
         "day":"2","dayReward":"CoinCurrency1","dayRewardType":"CoinCurrency","dayRewardAmount":"abc"},
        {"day":"1","dayReward":"","dayRewardType":"CoinCurrency","dayRewardAmount":"5"},
        {"milestone":"3","milestoneReward":""},
        {"milestone":"7","milestoneReward":"pack_1","milestoneRewardType":"StickerPack"},
        {"day":"2","dayReward":"EnergyCurrency1","dayRewardType":"EnergyCurrency","dayRewardAmount":"30"},
        {}
    ])");
    const LoginRewardsConfig& config = repository->loginRewardsConfig();
    ASSERT_EQ(config.days.size(), 2u);
    EXPECT_EQ(config.days[0].day, 1);
    EXPECT_TRUE(config.days[0].rewards.empty());
    EXPECT_THAT(config.days[1].rewards, ElementsAre(RewardData("CoinCurrency1", 1, "CoinCurrency"),
                                                    RewardData("EnergyCurrency1", 30, "EnergyCurrency")));
    ASSERT_EQ(config.milestones.size(), 2u);
    EXPECT_EQ(config.milestones[0].milestone, 3);
    EXPECT_EQ(config.milestones[1].reward, RewardData("LoginRewardsMilestone_7", 1, "LoginRewardsMilestone"));
    const auto& containers = repository->rewardContainers();
    ASSERT_EQ(containers.size(), 2u);
    // Milestone 3 has no reward to pay but still gets a container, ahead of milestone 7's.
    EXPECT_TRUE(containers[0].rewards.empty());
    EXPECT_EQ(containers[1].id, "LoginRewardsMilestone_7");
    EXPECT_THAT(containers[1].rewards, ElementsAre(RewardData("GemCurrency1", 15, "GemCurrency"),
                                                   RewardData("pack_1", 1, "StickerPack")));
}

TEST(LoginRewardsRepositoryTest, BadKeysAndNegativeAmountsFailNamingRowAndColumn) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // Rows are numbered from 1, so a bad second row is reported as row 2. The messages are
    // fragments of the full error text.
    const Case cases[] = {
        {"milestone not a number", R"([{"day":"1"},{"milestone":"seven"}])",
         "row 2: column 'milestone': Invalid milestone value in LoginRewardsRepository: 'seven'"},
        {"day not a number", R"([{"day":"1.5"}])", "row 1: column 'day': Invalid day value in LoginRewardsRepository: '1.5'"},
        {"not an array", R"({"day":"1"})", "not a JSON array"},
        {"negative amount", R"([{"day":"1","dayReward":"g","dayRewardType":"GemCurrency","dayRewardAmount":"-3"}])",
         "row 1: column 'dayRewardAmount': "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(testsupport::TableLoadError<LoginRewardsRepository>(c.text), HasSubstr(c.message));
    }
}

TEST(LoginRewardsRepositoryTest, ShippedTableHasAWeekOfDaysAndAFinalMilestone) {
    LoginRewardsRepository repository(std::make_unique<Orchardy::Scripts::Data::ResourcesFileProvider>(
        testsupport::SourceDir() / "Orchardy" / "Resources"));
    repository.Load("loginRewards");
    const LoginRewardsConfig& config = repository.loginRewardsConfig();
    ASSERT_GE(config.days.size(), 7u);
    for (const LoginRewardsDayData& day : config.days) EXPECT_FALSE(day.rewards.empty()) << "day " << day.day;
    ASSERT_FALSE(config.milestones.empty());
    // An empty container loads without error, as the first test shows, so the shipped data needs
    // this check of its own.
    for (const RewardContainerDefinition& container : repository.rewardContainers())
        EXPECT_FALSE(container.rewards.empty()) << container.id;
}

} // namespace
