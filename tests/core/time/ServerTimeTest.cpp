#include "TimeTestClock.h"

#include "core/time/GameTime.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using namespace Orchardy::Scripts::Core;
using namespace std::chrono_literals;
using timetest::Utc;

namespace {

class ServerTimeTest : public ::testing::Test {
protected:
    timetest::ClockScope scope{Utc(2024, 3, 5, 10, 0, 0)};
    void SetMonotonicMs(int64_t ms) { scope.clock.SetSinceBoot(std::chrono::milliseconds(ms)); }
};

TEST_F(ServerTimeTest, FollowsTheDeviceClockUntilAnchored) {
    EXPECT_FALSE(ServerTime::isAnchored());
    EXPECT_EQ(ServerTime::UtcNow(), Utc(2024, 3, 5, 10, 0, 0));
    scope.SetDevice(Utc(2030, 1, 1));
    EXPECT_EQ(ServerTime::UtcNow(), Utc(2030, 1, 1));
    EXPECT_EQ(ServerTime::UtcNow().kind, DateTimeKind::Utc);
}

TEST_F(ServerTimeTest, AnchoredClockIgnoresDeviceDateAndCountsMonotonicTime) {
    SetMonotonicMs(1000);
    ServerTime::Anchor(Utc(2024, 3, 5, 12, 0, 0), 1000);
    scope.SetDevice(Utc(2031, 6, 1));
    EXPECT_EQ(ServerTime::UtcNow(), Utc(2024, 3, 5, 12, 0, 0));
    // Sleep counts: the monotonic source keeps going while the wall clock is left alone.
    SetMonotonicMs(1000 + 90'000);
    EXPECT_EQ(ServerTime::UtcNow(), Utc(2024, 3, 5, 12, 1, 30));
}

TEST_F(ServerTimeTest, LaterAnchorReplacesAndEarlierOneIsIgnored) {
    ServerTime::Anchor(Utc(2024, 3, 5, 12, 0, 0), 1000);
    const auto firstSkew = ServerTime::skewAtFirstAnchor();
    ASSERT_TRUE(firstSkew.has_value());
    EXPECT_EQ(*firstSkew, 2h);

    // Estimate at 4000 ms is 12:00:03; 12:00:02 would move time back.
    ServerTime::Anchor(Utc(2024, 3, 5, 12, 0, 2), 4000);
    SetMonotonicMs(4000);
    EXPECT_EQ(ServerTime::UtcNow(), Utc(2024, 3, 5, 12, 0, 3));

    ServerTime::Anchor(Utc(2024, 3, 5, 12, 0, 5), 4000);
    EXPECT_EQ(ServerTime::UtcNow(), Utc(2024, 3, 5, 12, 0, 5));
    EXPECT_EQ(ServerTime::skewAtFirstAnchor(), firstSkew);

    // An anchor equal to the estimate is accepted (and changes nothing visible).
    SetMonotonicMs(5000);
    ServerTime::Anchor(Utc(2024, 3, 5, 12, 0, 6), 5000);
    EXPECT_EQ(ServerTime::UtcNow(), Utc(2024, 3, 5, 12, 0, 6));
}

TEST_F(ServerTimeTest, NonUtcAnchorThrowsAndChangesNothing) {
    DateTime local = Utc(2024, 3, 5, 12, 0, 0);
    local.kind = DateTimeKind::Local;
    EXPECT_THROW(ServerTime::Anchor(local, 1000), std::invalid_argument);
    local.kind = DateTimeKind::Unspecified;
    EXPECT_THROW(ServerTime::Anchor(local, 1000), std::invalid_argument);
    EXPECT_FALSE(ServerTime::isAnchored());
    EXPECT_FALSE(ServerTime::skewAtFirstAnchor().has_value());
}

TEST_F(ServerTimeTest, MonotonicTimeBeforeTheAnchorCountsAsZero) {
    EXPECT_EQ(ServerTime::Elapsed(5000, 3000), TimeSpan::zero());
    EXPECT_EQ(ServerTime::Elapsed(3000, 5000), 2s);
    SetMonotonicMs(500);
    ServerTime::Anchor(Utc(2024, 3, 5, 12, 0, 0), 1000);
    EXPECT_EQ(ServerTime::UtcNow(), Utc(2024, 3, 5, 12, 0, 0));
}

TEST_F(ServerTimeTest, DebugOffsetAppliesBeforeAndAfterAnchoring) {
    ServerTime::setDebugOffset(30min);
    EXPECT_EQ(ServerTime::UtcNow(), Utc(2024, 3, 5, 10, 30, 0));
    SetMonotonicMs(0);
    ServerTime::Anchor(Utc(2024, 3, 5, 12, 0, 0), 0);
    EXPECT_EQ(ServerTime::UtcNow(), Utc(2024, 3, 5, 12, 30, 0));
}

TEST_F(ServerTimeTest, SkewWhenDeviceIsAheadIsNegative) {
    ServerTime::Anchor(Utc(2024, 3, 5, 9, 59, 0), 0);
    EXPECT_EQ(ServerTime::skewAtFirstAnchor(), -1min);
}

// Each game keeps its own anchor and offset: a game made while another lives
// reads only its own clocks, the earlier one resumes where it stood once the
// later one is gone, and outside any game the process's clock knows neither.
TEST_F(ServerTimeTest, EachGameOwnsItsAnchorAndOffsetAndTheProcessKeepsNeither) {
    platform::ManualClock firstClock(timetest::ToSystem(Utc(2025, 1, 1)));
    platform::ManualClock secondClock(timetest::ToSystem(Utc(2026, 6, 1)));
    std::optional<GameTime> first(std::in_place, &firstClock, &firstClock);
    EXPECT_EQ(&GameTime::Current(), &*first);
    EXPECT_EQ(ServerTime::UtcNow(), Utc(2025, 1, 1));
    ServerTime::Anchor(Utc(2025, 1, 1, 8, 0, 0), 0);
    ServerTime::setDebugOffset(1h);
    {
        GameTime second(&secondClock, &secondClock);
        EXPECT_FALSE(ServerTime::isAnchored());
        EXPECT_EQ(ServerTime::debugOffset(), TimeSpan::zero());
        EXPECT_EQ(ServerTime::UtcNow(), Utc(2026, 6, 1));
        // Its own sign-in and offset stay its own.
        ServerTime::Anchor(Utc(2026, 6, 1, 3, 0, 0), 0);
        ServerTime::setDebugOffset(5min);
        secondClock.SetSinceBoot(10s);
        EXPECT_EQ(ServerTime::UtcNow(), Utc(2026, 6, 1, 3, 5, 10));
        // A reset goes back to the clocks the game was made with, not the system's.
        ServerTime::SetClocks(nullptr, nullptr);
        ServerTime::ResetForTests();
        EXPECT_EQ(ServerTime::UtcNow(), Utc(2026, 6, 1));
    }
    firstClock.SetSinceBoot(30s);
    EXPECT_TRUE(ServerTime::isAnchored());
    EXPECT_EQ(ServerTime::UtcNow(), Utc(2025, 1, 1, 9, 0, 30));
    EXPECT_EQ(ServerTime::skewAtFirstAnchor(), 8h);
    first.reset();
    // The fixture's clock, on the process's own game time, which no game anchored.
    EXPECT_FALSE(ServerTime::isAnchored());
    EXPECT_EQ(ServerTime::debugOffset(), TimeSpan::zero());
    EXPECT_EQ(ServerTime::UtcNow(), Utc(2024, 3, 5, 10, 0, 0));
}

TEST(ServerTimeSkewBucket, BoundariesFallInTheLowerBucket) {
    const struct {
        TimeSpan skew;
        const char* label;
    } cases[] = {
        {0s, "within_1m"},
        {1min, "within_1m"},
        {-1min, "within_1m"},
        {-61s, "neg_1m_1h"},
        {1h, "pos_1m_1h"},
        {1h + 1s, "pos_1h_1d"},
        {24h, "pos_1h_1d"},
        {-24h, "neg_1h_1d"},
        {24h + 1s, "pos_over_1d"},
        {-(24h + 1s), "neg_over_1d"},
    };
    for (const auto& c : cases) EXPECT_EQ(ServerTime::SkewBucket(c.skew), c.label) << c.skew.count();
}

TEST(ServerTimeToUtc, ZeroDateStaysZeroInAnyZone) {
    for (const char* zone : {"UTC", "Asia/Tokyo", "America/New_York"}) {
        setenv("TZ", zone, 1);
        tzset();
        const DateTime zeroLocal{0, DateTimeKind::Local};
        EXPECT_EQ(ServerTime::ToUtc(zeroLocal), zeroLocal) << zone;
    }
    unsetenv("TZ");
    tzset();
}

TEST(ServerTimeCalendar, DayOfWeekAndDateOf) {
    EXPECT_EQ(DayOfWeek(Utc(2024, 1, 1)), 1);           // a Monday
    EXPECT_EQ(DayOfWeek(Utc(2024, 1, 7, 23, 59, 59)), 0); // a Sunday
    EXPECT_EQ(DayOfWeek(Utc(2024, 3, 9)), 6);           // a Saturday
    EXPECT_EQ(DateOf(Utc(2024, 3, 9, 17, 4, 5)), Utc(2024, 3, 9));
}

} // namespace
