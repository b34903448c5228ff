#include "progress/tables/LevelConfigRepository.h"
#include "progress/tables/PlayerProgressConfigRepository.h"
#include "progress/tables/ShippedFiles.h"
#include "rewards/records/ERewardType.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Orchardy::Scripts::Progress;

// The shipped chain must run from the first day to a self-linked last day,
// every day with chores the service can offer.
TEST(ShippedDays, ChainRunsFromTheFirstDayToTheLastStoryDay) {
    auto repository = LoadShippedAsset<PlayerProgressConfigRepository>("PlayerProgressConfig");
    const auto& days = repository->daysProgressData();
    std::set<std::string> seen;
    std::string id = "day_1";
    int previousPrice = 0;
    while (true) {
        ASSERT_TRUE(days.count(id)) << "the chain names a missing day " << id;
        ASSERT_TRUE(seen.insert(id).second) << "the chain loops back to " << id;
        const auto& day = days.at(id);
        ASSERT_FALSE(day.chores.empty()) << id;
        for (const auto& chore : day.chores) {
            if (chore.type == EChoreType::FeedFlask) {
                EXPECT_GE(chore.price, 1) << id << " " << chore.title;
                EXPECT_LE(chore.price, 3) << id << " " << chore.title << ": the flask has stages 0 to 3";
            } else {
                EXPECT_GE(chore.price, previousPrice) << id << " " << chore.title << ": coin chores only get dearer";
                previousPrice = chore.price;
            }
        }
        if (day.isLastStoryDay()) break;
        ASSERT_FALSE(day.nextDayId.empty()) << id << " ends the chain without the coming-soon switch";
        id = day.nextDayId;
    }
    EXPECT_GE(seen.size(), 7u);
    EXPECT_EQ(seen.size(), days.size()) << "every shipped day is on the chain";
}

// A chore asks only for what its day can reach: chores run one after another,
// so no flask chore may come before the chore whose reward brings the flask.
TEST(ShippedDays, NoFlaskChoreComesBeforeTheChoreThatBringsTheFlask) {
    auto repository = LoadShippedAsset<PlayerProgressConfigRepository>("PlayerProgressConfig");
    const auto& days = repository->daysProgressData();
    bool hasFlask = false;
    int flaskDay = 0;
    for (std::string id = "day_1"; days.count(id);) {
        const auto& day = days.at(id);
        for (const auto& chore : day.chores) {
            if (chore.type == EChoreType::FeedFlask) {
                EXPECT_TRUE(hasFlask) << id << " " << chore.title << " asks for the flask before any chore brings it";
            }
            for (const auto& reward : chore.rewards) {
                if (reward.type != Orchardy::Scripts::Rewards::ERewardType::FlaskTool || hasFlask) continue;
                hasFlask = true;
                flaskDay = day.day;
            }
        }
        if (day.isLastStoryDay()) break;
        id = day.nextDayId;
    }
    EXPECT_TRUE(hasFlask) << "some chore brings the flask its chores need";
    EXPECT_GT(flaskDay, 1) << "the first day stays with the field and the coins";
}

TEST(ShippedLevels, EachLevelCostsAtLeastTheOneBefore) {
    auto repository = LoadShippedTable<LevelConfigRepository>("levelConfig");
    const auto& levels = repository->levels();
    ASSERT_GE(levels.size(), 21u) << "levels 0 to 20";
    for (size_t level = 0; level < levels.size(); ++level) EXPECT_EQ(levels[level].level, static_cast<int>(level));
    for (size_t level = 3; level < levels.size(); ++level)
        EXPECT_GE(levels[level].xpPerLvl, levels[level - 1].xpPerLvl) << "level " << level;
}

} // namespace
