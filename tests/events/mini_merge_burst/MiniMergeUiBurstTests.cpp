#include "events/mini_merge/burst/MiniMergeUiBurst.h"

#include "platform/particles/ParticleSystem.h"

#include <gtest/gtest.h>

namespace {

using Orchardy::Scripts::SpecialEvents::MiniMerge::MiniMergeUiBurst;

TEST(MiniMergeUiBurst, ASystemEmitsTheSumOfItsBurstCounts) {
    platform::particles::ParticleSystem none;
    EXPECT_EQ(MiniMergeUiBurst::BurstCountOf(none), 0) << "a system without bursts emits nothing";
    platform::particles::ParticleSystem two;
    two.emission.bursts.push_back({0, 10, 10});
    two.emission.bursts.push_back({0.2f, 5, 5});
    EXPECT_EQ(MiniMergeUiBurst::BurstCountOf(two), 15);
}

TEST(MiniMergeUiBurst, AHostScaledToNothingOnOneAxisLeavesThatCoordinate) {
    const auto point = MiniMergeUiBurst::Unscale({100, 60, 8}, {2, 0, 4});
    EXPECT_FLOAT_EQ(point.x, 50);
    EXPECT_FLOAT_EQ(point.y, 60) << "no division by zero";
    EXPECT_FLOAT_EQ(point.z, 2);
}

} // namespace
