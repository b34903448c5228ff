/*
 * Checks that wall time and time since boot are separate readings, and that a frame loop given a
 * clock takes its real time from it.
 */
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(Clock, ManualClockMovesBothClocksOrOnlyTheWallClock) {
    platform::ManualClock clock(platform::UtcTime{} + 1000s, 5s);
    // Both clocks move by 1.5 s: the wall clock from 1000 to 1001.5, boot time from 5 to 6.5.
    clock.Advance(1500ms);
    EXPECT_EQ(clock.UtcNow(), platform::UtcTime{} + 1001500ms);
    EXPECT_EQ(clock.SinceBoot(), 6500ms);
    clock.SetUtc(platform::UtcTime{} + 10s); // the user turns the date back
    EXPECT_EQ(clock.SinceBoot(), 6500ms);
}

TEST(Clock, BootTimeIsMonotonicAndSystemClockIsRecent) {
    platform::BootTimeClock boot;
    const auto a = boot.SinceBoot();
    const auto b = boot.SinceBoot();
    EXPECT_GT(a.count(), 0);
    EXPECT_GE(b, a);
    platform::SystemUtcClock utc;
    EXPECT_GT(utc.UtcNow().time_since_epoch(), std::chrono::hours(24 * 365 * 50));
}

TEST(Clock, FrameLoopRealtimeFollowsInjectedMonotonicClock) {
    platform::ManualClock clock;
    platform::FrameLoop loop(&clock);
    clock.Advance(2500ms);
    // One step is a sixtieth of a second, yet the reading is 2.5.
    loop.Step(1);
    EXPECT_NEAR(loop.realtimeSinceStartup(), 2.5, 1e-9);
}
