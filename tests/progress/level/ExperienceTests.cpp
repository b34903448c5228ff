/*
 * Checks how promised and landed XP move a player's total, level and level XP, and what a level-up
 * sets off. A promise raises the total at once, an increment moves promised XP into the level, and
 * validation works out level and level XP again from the total. A level-up by increment also
 * promises rewards and queues a window, and the level is announced once that window has closed or
 * been let go. Each test drives its own ProgressWorld, where queued windows wait until Frame steps
 * the loop.
 */
#include "progress/level/ProgressWorld.h"

#include "progress/level/LevelCompleteWindowData.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

namespace progresstest {
namespace {

using Progress::LevelCompleteWindowData;

TEST(Experience, PromisedXpAddsToTheTotalAtOnceAndToTheLevelAsItLands) {
    ProgressWorld world;
    world.progress->PromiseXp(60);
    EXPECT_EQ(world.progress->playerTotalXpProgressRx().Value(), 60);
    EXPECT_EQ(world.levelXp(), 0);
    EXPECT_EQ(world.progress->promisedXp(), 60);

    world.progress->IncrementXp(25);
    world.progress->IncrementXp(35);
    EXPECT_EQ(world.level(), 1);
    EXPECT_EQ(world.levelXp(), 60);
    EXPECT_EQ(world.progress->promisedXp(), 0);
    EXPECT_TRUE(world.windows->opens.empty());
}

// Starting at 90 of the 100 XP that level 2 needs, 30 more gives 120: level 2 with 20 left over.
// The promised gems come from the table row of the level reached, not the one left.
TEST(Experience, LevelUpPromisesTheLevelsRewardsAndAnnouncesItAfterItsWindow) {
    ProgressWorld world;
    world.Start(Record(1, 90, 90));
    world.progress->PromiseXp(30);
    world.progress->IncrementXp(30);

    EXPECT_EQ(world.level(), 2);
    EXPECT_EQ(world.levelXp(), 20);
    ASSERT_EQ(world.grants->promised.size(), 1u);
    EXPECT_EQ(world.grants->promised[0], (std::vector<PendingRewardData>{{"GemCurrency1", 5, ERewardType::GemCurrency}}));

    world.Frame(2);
    auto opened = world.windows->Opened<LevelCompleteWindowData>();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->newLevelConfig.level, 2);
    EXPECT_TRUE(world.lateLevels.empty()) << "announced while the window is still open";

    world.windows->CloseFor<LevelCompleteWindowData>();
    world.Frame(2);
    EXPECT_EQ(world.lateLevels, std::vector<int>{2});
}

// At a quit the presentation queue is disposed with the level-up window still
// waiting its turn: the level is announced all the same, and a let-go window is
// no error to report (a report captures and names the whole stack).
TEST(Experience, ALevelUpWhoseWindowTheQueueLetsGoIsAnnouncedWithoutAnErrorReport) {
    ProgressWorld world;
    world.Start(Record(1, 90, 90));
    world.progress->PromiseXp(30);
    world.progress->IncrementXp(30);
    ASSERT_EQ(world.level(), 2);
    ASSERT_TRUE(world.windows->opens.empty()) << "the window was to wait in the queue";
    // The log may already hold such lines from earlier tests, so only the change in the count
    // means anything.
    const int reportsBefore = testsupport::LogLinesWith("OperationCanceledException");

    world.queue->Dispose();
    world.Frame(2);
    EXPECT_TRUE(world.windows->opens.empty());
    EXPECT_EQ(world.lateLevels, std::vector<int>{2});
    EXPECT_EQ(testsupport::LogLinesWith("OperationCanceledException"), reportsBefore);
}

// An increment covering two levels raises one; what follows decides the second.
TEST(Experience, AnIncrementCoveringTwoLevelsRaisesOnlyOne) {
    struct Case {
        const char* name;
        bool anotherIncrement;
        int level;
        int levelXp;
        size_t promisedRewardLists;
        size_t windows;
        std::vector<int> late;
    };
    // The first increment spends 100 of the 160 and leaves 60 at level 2, already past the 50
    // needed for level 3. One more XP makes 61, so the next increment raises level 3 with 11 left;
    // validation instead takes 100 and 50 from the total of 160 and leaves 10. The late values are
    // 3 even for the level 2 window, because the level has moved on before a frame runs.
    const Case cases[] = {
        {"next increment raises the following level with its rewards and window", true, 3, 11, 2, 2, {3, 3}},
        {"validation at the end of the flights raises it silently", false, 3, 10, 1, 1, {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressWorld world;
        world.progress->PromiseXp(160);
        world.progress->IncrementXp(160);
        EXPECT_EQ(world.level(), 2);
        EXPECT_EQ(world.levelXp(), 60) << "the surplus stays as level XP beyond the next need";

        if (c.anotherIncrement) {
            world.progress->PromiseXp(1);
            world.progress->IncrementXp(1);
        }
        world.progress->ValidateXp(false);
        EXPECT_EQ(world.level(), c.level);
        EXPECT_EQ(world.levelXp(), c.levelXp);
        EXPECT_EQ(world.grants->promised.size(), c.promisedRewardLists);

        // The windows run one after the other; each announcement follows its own.
        for (int i = 0; i < 4; ++i) {
            // Four rounds are more than the two windows need; closing when nothing is open just
            // returns false.
            world.Frame(2);
            world.windows->CloseFor<LevelCompleteWindowData>();
        }
        world.Frame(2);
        EXPECT_EQ(world.windows->Opened<LevelCompleteWindowData>().size(), c.windows);
        EXPECT_EQ(world.lateLevels, c.late);
    }
}

// Promising without incrementing leaves level and level XP behind the total, so validation alone
// has to move them. A total of 231 pays 100, 50 and 80 to reach level 4 and keeps 1; a negative
// total gives level 1 with 0. Levels gained this way bring no rewards, window or announcement.
TEST(Experience, ValidationRecomputesLevelAndLevelXpFromTheTotal) {
    struct Case {
        int total;
        int level;
        int levelXp;
    };
    // Needs: 100 to level 2, 50 to 3, 80 to 4, 120 to 5 (the highest).
    const Case cases[] = {{0, 1, 0}, {-5, 1, 0}, {99, 1, 99}, {100, 2, 0}, {230, 4, 0}, {231, 4, 1}, {350, 5, 0}, {400, 5, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        ProgressWorld world;
        world.progress->PromiseXp(c.total);
        world.progress->ValidateXp(false);
        EXPECT_EQ(world.level(), c.level);
        EXPECT_EQ(world.levelXp(), c.levelXp);
        EXPECT_TRUE(world.grants->promised.empty());
        world.Frame(3);
        EXPECT_TRUE(world.windows->opens.empty());
        EXPECT_TRUE(world.lateLevels.empty());
    }
}

// The table's needs add up to 350, so a total of 400 reaches level 5 and leaves 50 with no row for
// level 6 to spend it on.
TEST(Experience, ValidationPastTheTableLogsAndKeepsTheRestAsLevelXp) {
    ProgressWorld world;
    world.progress->PromiseXp(400);
    const int before = testsupport::LogLinesWith("Player level 6 is out of bounds for levels list.");
    world.progress->ValidateXp(false);
    EXPECT_EQ(testsupport::LogLinesWith("Player level 6 is out of bounds for levels list."), before + 1);
    EXPECT_GE(testsupport::LogLinesWith("Player XP lvl:1/xp:0 is out of sync. promised_total:400-lvl:5/xp:50"), 1);
}

TEST(Experience, AtTheHighestLevelXpKeepsAddingUpWithoutLevelUp) {
    ProgressWorld world;
    // 350 is the exact cost of level 5, so level XP starts at 0.
    world.Start(Record(5, 0, 350));
    world.progress->PromiseXp(40);
    const int before = testsupport::LogLinesWith("Player level 6 is out of bounds. Max level is 6");
    world.progress->IncrementXp(40);

    EXPECT_EQ(world.level(), 5);
    EXPECT_EQ(world.levelXp(), 40);
    EXPECT_EQ(testsupport::LogLinesWith("Player level 6 is out of bounds. Max level is 6"), before + 1);
    world.Frame(3);
    EXPECT_TRUE(world.windows->opens.empty());
}

// The promise is the ceiling: of 50 incremented only the promised 20 lands, and the promise then
// stands at 0, so the later 5 adds nothing.
TEST(Experience, IncrementBeyondThePromiseAppliesOnlyWhatWasPromised) {
    ProgressWorld world;
    world.progress->PromiseXp(20);
    const int before = testsupport::LogLinesWith("IncrementXp: promised xp 20 is less than incremented xp 50");
    world.progress->IncrementXp(50);
    EXPECT_EQ(testsupport::LogLinesWith("IncrementXp: promised xp 20 is less than incremented xp 50"), before + 1);
    EXPECT_EQ(world.levelXp(), 20);
    EXPECT_EQ(world.progress->promisedXp(), 0);

    world.progress->IncrementXp(5);
    EXPECT_EQ(world.levelXp(), 20) << "nothing promised, nothing applied";
}

} // namespace
} // namespace progresstest
