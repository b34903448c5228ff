/*
 * Runs the daily and weekly countdowns on a stepped clock and checks when they fire, what they
 * restart to and how the calendar helpers count. Time moves in two ways: Seconds runs frames,
 * which let the timers notice an end, while Suspend jumps the clock as if the app had been away.
 * The fixture subscribes to both streams and counts their events, and CreateAt must come first
 * because it builds the clock, the service and those subscriptions.
 */
#include "TimerTestFixture.h"

#include "core/save/PersistentRegistry.h"
#include "core/time/IReadOnlyTimer.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeService.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace Orchardy::Scripts::Core;
using namespace std::chrono_literals;
using timetest::Utc;

namespace {

class TimeServiceTest : public ::testing::Test {
protected:
    void CreateAt(DateTime now) {
        time = std::make_unique<timetest::SteppedTime>(now);
        service = std::make_unique<TimeService>(&time->loop);
        service->onDayAdvanceRx().Subscribe([this](const rx::Unit&) { ++days; }).AddTo(subs);
        service->onWeekAdvanceRx().Subscribe([this](const rx::Unit&) { ++weeks; }).AddTo(subs);
    }
    TimeSpan DailyLeft() const { return service->dailyTimer().leftTimeRx().Value(); }
    TimeSpan WeeklyLeft() const { return service->weeklyTimer().leftTimeRx().Value(); }

    // Members are destroyed in reverse order: the subscriptions first, then the service, and last
    // the time object whose loop the service was given.
    std::unique_ptr<timetest::SteppedTime> time;
    std::unique_ptr<TimeService> service;
    rx::CompositeDisposable subs;
    int days = 0;
    int weeks = 0;
};

TEST_F(TimeServiceTest, SundayMidnightEndsTheDayAndTheWeek) {
    CreateAt(Utc(2024, 3, 10, 23, 59, 30)); // a Sunday
    EXPECT_EQ(DailyLeft(), 30s);
    EXPECT_EQ(WeeklyLeft(), 30s);
    // After 29 s one second is still left; two more carry the clock to 00:00:01 on Monday.
    time->Seconds(29);
    EXPECT_EQ(days, 0);
    time->Seconds(2);
    EXPECT_EQ(days, 1);
    EXPECT_EQ(weeks, 1);
    // Restarted at once for the following midnight and the Monday a week on.
    EXPECT_EQ(service->dailyTimer().endTime(), Utc(2024, 3, 12));
    EXPECT_EQ(service->weeklyTimer().endTime(), Utc(2024, 3, 18));
    EXPECT_GT(DailyLeft(), 23h);
    EXPECT_TRUE(service->dailyTimer().isRunningRx().Value());
}

TEST_F(TimeServiceTest, CreatedAtMondayMidnightCountsAFullDayAndWeek) {
    CreateAt(Utc(2024, 3, 11)); // a Monday
    // Exactly on the boundary the countdown aims at the next one, so it starts with a full span
    // and not at zero.
    EXPECT_EQ(DailyLeft(), 24h);
    EXPECT_EQ(WeeklyLeft(), 7 * 24h);
}

TEST_F(TimeServiceTest, EachMidnightFiresTheDayAndOnlyMondayTheWeek) {
    CreateAt(Utc(2024, 3, 8, 12, 0, 0)); // a Friday
    for (int day = 1; day <= 4; ++day) {
        // Skip to just before the next midnight, then run across it.
        time->Suspend(std::chrono::duration_cast<std::chrono::nanoseconds>(DailyLeft() - 2s));
        // Two seconds before midnight plus three seconds of frames ends one second past it, so
        // each round crosses exactly one midnight.
        time->Seconds(3);
        EXPECT_EQ(days, day);
    }
    EXPECT_EQ(weeks, 1) << "Sat, Sun, Mon, Tue midnights: only Monday's starts a week";
}

TEST_F(TimeServiceTest, ClockJumpOverSeveralMidnightsFiresEachStreamOnce) {
    CreateAt(Utc(2024, 3, 9, 10, 0, 0)); // a Saturday
    time->Frames(1);
    // The jump ends on Thursday 14 March at 10:00, past five midnights. Missed days are not
    // replayed: each stream fires once, and the next ends, 15 and 18 March, follow from the
    // present date.
    time->Suspend(5 * 24h); // away until Thursday, across two Mondays' worth of days
    time->Seconds(2);
    EXPECT_EQ(days, 1);
    EXPECT_EQ(weeks, 1);
    time->Seconds(10);
    EXPECT_EQ(days, 1);
    EXPECT_EQ(service->dailyTimer().endTime(), Utc(2024, 3, 15));
    EXPECT_EQ(service->weeklyTimer().endTime(), Utc(2024, 3, 18));
}

TEST_F(TimeServiceTest, ThrowingSubscriberDoesNotStopTheCountdown) {
    CreateAt(Utc(2024, 3, 12, 23, 59, 59));
    auto thrower = service->onDayAdvanceRx().Subscribe([](const rx::Unit&) { throw std::runtime_error("listener"); });
    int failures = 0;
    time->loop.SetExceptionHandler([&](std::exception_ptr) { ++failures; });
    time->Seconds(2);
    EXPECT_EQ(failures, 1); // the frame loop reports it and goes on
    EXPECT_TRUE(service->dailyTimer().isRunningRx().Value());
    // The next end is already set although a listener threw, so the exception must not prevent the
    // restart.
    EXPECT_EQ(service->dailyTimer().endTime(), Utc(2024, 3, 14));
    thrower.Dispose();
    time->Suspend(std::chrono::duration_cast<std::chrono::nanoseconds>(DailyLeft()));
    time->Seconds(2);
    // The fixture's own listener received both midnights, including the one where the other
    // listener threw.
    EXPECT_EQ(days, 2);
}

TEST_F(TimeServiceTest, DaysUntilNextMonday) {
    const struct {
        DateTime at;
        int expected;
    } cases[] = {
        {Utc(2024, 3, 11, 0, 0, 1), 7},  {Utc(2024, 3, 12), 6}, {Utc(2024, 3, 13), 5}, {Utc(2024, 3, 14), 4},
        {Utc(2024, 3, 15), 3},           {Utc(2024, 3, 16), 2}, {Utc(2024, 3, 17, 23, 59, 59), 1},
    };
    CreateAt(Utc(2024, 3, 11));
    for (const auto& c : cases) {
        // The clock is moved without running a frame, so the answer has to come from the current
        // time at the call.
        time->clocks.SetDevice(c.at);
        EXPECT_EQ(service->DaysUntilNextMonday(), c.expected) << c.at.ToIso8601();
    }
}

TEST_F(TimeServiceTest, WeeksSinceEpochRoundDown) {
    const struct {
        DateTime at;
        int expected;
    } cases[] = {
        {Utc(2024, 1, 1), 0},
        {Utc(2024, 1, 7, 23, 59, 59), 0},
        {Utc(2024, 1, 8), 1},
        {Utc(2024, 3, 11), 10},
        {Utc(2023, 12, 31, 23, 59, 59), -1},
        {Utc(2023, 12, 25), -1},
        {Utc(2023, 12, 24, 23, 59, 59), -2},
    };
    CreateAt(Utc(2024, 1, 1));
    for (const auto& c : cases) {
        time->clocks.SetDevice(c.at);
        EXPECT_EQ(service->EvaluateWeekSinceEpoch(), c.expected) << c.at.ToIso8601();
    }
}

TEST_F(TimeServiceTest, DisposeStopsBothCountdowns) {
    CreateAt(Utc(2024, 3, 10, 23, 59, 58));
    service->Dispose();
    // Five seconds of frames cross the midnight that was 2 s away, and neither count moves.
    time->Seconds(5);
    EXPECT_EQ(days, 0);
    EXPECT_EQ(weeks, 0);
}

TEST(TimeServiceRegistration, RegistersWithoutFields) {
    PersistentRegistry registry;
    TimeService::RegisterPersistence(registry);
    const PersistentType* type = registry.FindByName("TimeService");
    ASSERT_NE(type, nullptr);
}

} // namespace
