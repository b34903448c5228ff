/*
 * Runs MiniMergeProgressService over short tracks and compares its points, target and level
 * values, and the rewards handed to a recording sink, after gains and after seeding. AddPoints
 * spends points on one level after another and grants as it goes, while Seed only sets a position.
 */
#include "BoardFixture.h"

using namespace boardtest;

namespace {

// Reward ids count from 1, like the level numbers the sink receives, so the grant for level 2
// should carry reward_2.
std::vector<MiniMergeLevelConfig> Track(std::vector<int> targets) {
    std::vector<MiniMergeLevelConfig> levels;
    for (size_t i = 0; i < targets.size(); ++i) levels.push_back({targets[i], {{"reward_" + std::to_string(i + 1), 1, "General", false}}});
    return levels;
}

TEST(MiniMergeProgress, ALargeGainCompletesSeveralLevelsAndGrantsEachInTurn) {
    auto sink = std::make_shared<RecordingSink>();
    MiniMergeProgressService progress(Track({10, 20}), sink);
    progress.Seed(8, 0);
    std::vector<std::string> order;
    auto a = progress.pointsRx().AsObservable().Subscribe([&](int v) { order.push_back("points " + std::to_string(v)); });
    auto b = progress.pointsTargetRx().AsObservable().Subscribe([&](int v) { order.push_back("target " + std::to_string(v)); });
    auto c = progress.levelRx().AsObservable().Subscribe([&](int v) { order.push_back("level " + std::to_string(v)); });
    // Drops whatever subscribing itself delivered, so that the list holds only what AddPoints
    // emits.
    order.clear();
    progress.AddPoints(25);
    // 8 + 25 = 33 pays for 10 and then 20; the 3 left over are discarded because the track has
    // ended. Each value is emitted once, in its final form, and the level comes last, so a level
    // observer already finds the new points and target.
    EXPECT_EQ(order, (std::vector<std::string>{"points 0", "target 0", "level 2"}));
    ASSERT_EQ(sink->granted.size(), 2u);
    EXPECT_EQ(sink->granted[0].first, 1);
    EXPECT_EQ(sink->granted[0].second[0].id, "reward_1");
    EXPECT_EQ(sink->granted[1].first, 2);
    EXPECT_TRUE(progress.isMaxed());
    progress.AddPoints(100);
    EXPECT_EQ(sink->granted.size(), 2u);
}

TEST(MiniMergeProgress, PartialGainsCarryTheRest) {
    auto sink = std::make_shared<RecordingSink>();
    MiniMergeProgressService progress(Track({10, 20}), sink);
    EXPECT_EQ(progress.pointsTargetRx().Value(), 10);
    progress.AddPoints(13);
    EXPECT_EQ(progress.pointsRx().Value(), 3);
    EXPECT_EQ(progress.levelRx().Value(), 1);
    EXPECT_EQ(progress.pointsTargetRx().Value(), 20);
    EXPECT_EQ(sink->granted.size(), 1u);
}

TEST(MiniMergeProgress, ZeroTargetsNeedOnePointAndNonPositiveGainsDoNothing) {
    // No sink is passed, and completing a level further down must work without one.
    MiniMergeProgressService progress(Track({0, 5}));
    EXPECT_EQ(progress.pointsTargetRx().Value(), 1);
    progress.AddPoints(0);
    progress.AddPoints(-3);
    EXPECT_EQ(progress.levelRx().Value(), 0);
    EXPECT_EQ(progress.pointsRx().Value(), 0);
    progress.AddPoints(1);
    EXPECT_EQ(progress.levelRx().Value(), 1);
}

TEST(MiniMergeProgress, SeedClampsToTheTrackAndGrantsNothing) {
    auto sink = std::make_shared<RecordingSink>();
    MiniMergeProgressService progress(Track({10, 20}), sink);
    // 50 is cut to 9, one below the target of 10, so seeding cannot leave a level already paid
    // for.
    progress.Seed(50, 0);
    EXPECT_EQ(std::make_tuple(progress.pointsRx().Value(), progress.pointsTargetRx().Value(), progress.levelRx().Value()),
              std::make_tuple(9, 10, 0));
    // Level 7 is cut to 2, the length of the track, where both points and target read 0.
    progress.Seed(5, 7);
    EXPECT_EQ(std::make_tuple(progress.pointsRx().Value(), progress.pointsTargetRx().Value(), progress.levelRx().Value()),
              std::make_tuple(0, 0, 2));
    EXPECT_TRUE(progress.isMaxed());
    progress.Seed(-4, -1);
    EXPECT_EQ(std::make_tuple(progress.pointsRx().Value(), progress.levelRx().Value()), std::make_tuple(0, 0));
    EXPECT_TRUE(sink->granted.empty());
    MiniMergeProgressService empty({});
    EXPECT_TRUE(empty.isMaxed());
    EXPECT_EQ(empty.pointsTargetRx().Value(), 0);
}

} // namespace
