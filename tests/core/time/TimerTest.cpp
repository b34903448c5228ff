/*
 * Drives TimerV2 and the older Timer through simulated frames and checks what their observers are
 * told. Each fixture joins a SteppedTime, a timer on its loop and a TimerRecord that counts the
 * events. A test calls the timer, lets frames or a suspension pass, then compares the record with
 * the timer's current values. TimerV2 is held to the game clock, so time spent paused or suspended
 * counts; the older Timer is held to one second per tick of the frame loop.
 */
#include "TimerTestFixture.h"

#include "core/time/ServerTime.h"
#include "core/time/Timer.h"
#include "core/time/TimerV2.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts::Core;
using namespace std::chrono_literals;
using timetest::TimerRecord;
using timetest::Utc;

namespace {

// The order of the members matters: the timer needs the loop, and the record subscribes to the
// timer. Destruction runs in reverse, so the record goes first and the loop last.
class TimerV2Test : public ::testing::Test {
protected:
    timetest::SteppedTime time{Utc(2024, 3, 5, 10, 0, 0)};
    TimerV2 timer{&time.loop};
    TimerRecord record{timer};
};

TEST_F(TimerV2Test, CountsDownOnTheClockAndEndsOnceIdle) {
    timer.Start(10s);
    EXPECT_TRUE(timer.isRunningRx().Value());
    EXPECT_EQ(timer.leftTimeRx().Value(), 10s);
    EXPECT_EQ(timer.endTime() - timer.startTime(), 10s);
    EXPECT_EQ(record.starts, 0) << "ticking begins one frame after Start";

    time.Frames(1);
    EXPECT_EQ(record.starts, 1);
    EXPECT_EQ(timer.leftTimeRx().Value(), 9750ms);

    time.Seconds(5);
    // 21 frames have run, 5.25 s since Start, so the exact remainder is 4.75 s. The range leaves
    // room for a value that is refreshed on ticks and not on every frame.
    EXPECT_LE(timer.leftTimeRx().Value(), 5s);
    EXPECT_GT(timer.leftTimeRx().Value(), 4s);
    EXPECT_EQ(record.ends, 0);

    time.Seconds(6);
    EXPECT_EQ(record.ends, 1);
    EXPECT_TRUE(record.endSawIdle);
    EXPECT_FALSE(timer.isRunningRx().Value());
    // Running on past the end shows that the ticker is gone and that nothing is raised twice.
    time.Seconds(5);
    EXPECT_EQ(record.ends, 1);
    EXPECT_EQ(record.starts, 1);
}

TEST_F(TimerV2Test, NothingLeftEndsAfterOneFrameWithoutStarting) {
    const auto now = ServerTime::UtcNow();
    const struct {
        const char* name;
        std::function<void()> start;
    } cases[] = {
        {"zero", [&] { timer.Start(0s); }},
        {"negative", [&] { timer.Start(-5s); }},
        {"end in the past", [&] { timer.Start(now - 1h, now - 1s); }},
    };
    // The cases share one timer and one record, so the ends add up: the count must be unchanged
    // right after the start call and one higher after the next frame.
    int expectedEnds = 0;
    for (const auto& c : cases) {
        c.start();
        // A negative span reads as zero, not as -5 s.
        EXPECT_EQ(timer.leftTimeRx().Value(), TimeSpan::zero()) << c.name;
        EXPECT_EQ(record.ends, expectedEnds) << c.name;
        time.Frames(1);
        EXPECT_EQ(record.ends, ++expectedEnds) << c.name;
        EXPECT_EQ(record.starts, 0) << c.name;
        EXPECT_FALSE(timer.isRunningRx().Value()) << c.name;
    }
}

TEST_F(TimerV2Test, RestartCancelsThePendingStartAndFlipsRunning) {
    timer.Start(10s);
    // Drops the values from the first Start, so that only the change made by the second one is
    // compared.
    record.running.clear();
    timer.Start(20s);
    EXPECT_EQ(record.running, (std::vector<bool>{false, true}));
    time.Frames(1);
    EXPECT_EQ(record.starts, 1);

    // Restarting while ticking replaces the old ticker: only the new countdown ends.
    timer.Start(3s);
    time.Seconds(4);
    EXPECT_EQ(record.starts, 2);
    EXPECT_EQ(record.ends, 1);
    // Runs beyond the replaced 10 s and 20 s countdowns, either of which would raise a second end
    // if it were still ticking.
    time.Seconds(20);
    EXPECT_EQ(record.ends, 1);
}

TEST_F(TimerV2Test, PauseDuringTheStartFrameKeepsRunningWithoutTicking) {
    timer.Start(10s);
    timer.Pause();
    // 15 s is longer than the countdown, so a start that survived the pause would have both
    // started and ended by now.
    time.Seconds(15);
    EXPECT_EQ(record.starts, 0);
    EXPECT_EQ(record.ends, 0);
    EXPECT_TRUE(timer.isRunningRx().Value());
    EXPECT_EQ(timer.leftTimeRx().Value(), 10s);
}

TEST_F(TimerV2Test, PausedSpanCountsAsElapsedAfterResume) {
    timer.Start(10min);
    time.Seconds(2);
    timer.Pause();
    const TimeSpan atPause = timer.leftTimeRx().Value();
    time.Seconds(5 * 60);
    EXPECT_EQ(timer.leftTimeRx().Value(), atPause);
    EXPECT_EQ(record.ends, 0);
    timer.Resume();
    time.Frames(1);
    // The reading drops by the 300 s pause plus the 0.25 s frame. The tolerance of 1 s is there
    // because atPause dates from the last tick before the pause, not from the pause itself.
    EXPECT_NEAR(std::chrono::duration<double>(atPause - timer.leftTimeRx().Value()).count(), 300.25, 1.0);
    // Resuming raises the start event again, so the count is one for Start and one for Resume.
    EXPECT_EQ(record.starts, 2);
}

// An idle timer has nothing left, so Resume takes the same path as a start with a zero span: an
// end, but no start.
TEST_F(TimerV2Test, ResumeOfAnIdleTimerEndsOneFrameLater) {
    timer.Resume();
    time.Frames(1);
    EXPECT_EQ(record.ends, 1);
    EXPECT_EQ(record.starts, 0);
}

TEST_F(TimerV2Test, StopCompletesOnlyWhenAsked) {
    timer.Start(10s);
    time.Frames(1);
    timer.Stop(false);
    EXPECT_FALSE(timer.isRunningRx().Value());
    EXPECT_EQ(timer.leftTimeRx().Value(), TimeSpan::zero());
    // 12 s outlasts the stopped countdown, which would show an end that was merely delayed.
    time.Seconds(12);
    EXPECT_EQ(record.ends, 0);

    timer.Start(10s);
    time.Frames(1);
    timer.Stop(true);
    time.Seconds(12);
    // The count is still one in total: the silent stop above added nothing, and the completed stop
    // added a single end with no second one when the 10 s ran out.
    EXPECT_EQ(record.ends, 1);
    EXPECT_TRUE(record.endSawIdle);
}

TEST_F(TimerV2Test, CountdownThatRanOutWhileSuspendedEndsOnceOnReturn) {
    timer.Start(10min);
    time.Frames(1);
    // The clock jumps 3 h while no frame runs, so the first frame afterwards finds the 10 min long
    // gone. The overrun must not produce more than one end.
    time.Suspend(3h);
    time.Seconds(1);
    EXPECT_EQ(record.ends, 1);
    time.Seconds(5);
    EXPECT_EQ(record.ends, 1);
}

TEST_F(TimerV2Test, AnchoredCountdownIgnoresDeviceClockChanges) {
    // The anchor has to be in place before Start, so that the start and end times are taken from
    // the anchored clock and not from the device's date.
    ServerTime::Anchor(Utc(2024, 3, 5, 12, 0, 0), ServerTime::MonotonicMs());
    timer.Start(10s);
    time.clocks.SetDevice(Utc(2030, 1, 1));
    time.Seconds(4);
    EXPECT_EQ(record.ends, 0);
    // Updated on the last whole-second tick, from game time only.
    EXPECT_GT(timer.leftTimeRx().Value(), 6s);
    EXPECT_LE(timer.leftTimeRx().Value(), 7s);
    time.clocks.SetDevice(Utc(2001, 1, 1));
    // Brings the total to 11 s, just past the countdown, although the device's date has now gone
    // back by decades.
    time.Seconds(7);
    EXPECT_EQ(record.ends, 1);
}

// An end subscriber may destroy the timer that raised the end (a bubble's item
// goes with its own bubble timer): due at the first tick, after a long stall,
// or on the regular tick. The timer must not touch itself afterwards, which the
// sanitizer build sees as a read of freed memory.
TEST(TimerV2Ownership, AnEndSubscriberMayDestroyTheTimer) {
    const struct {
        const char* name;
        TimeSpan due;
        double stallSeconds; // the loop stands still this long before its next frame
        double runSeconds;
    } cases[] = {
        {"due at the first tick", TimeSpan::zero(), 0, 1},
        {"a frame stall longer than the countdown", std::chrono::seconds(2), 5, 1},
        {"on the regular tick", std::chrono::seconds(2), 0, 4},
    };
    for (const auto& c : cases) {
        timetest::SteppedTime time{Utc(2024, 3, 5, 10, 0, 0)};
        auto timer = std::make_unique<TimerV2>(&time.loop);
        int ends = 0;
        rx::CompositeDisposable subs;
        timer->onTimerEndRx().Subscribe([&](const rx::Unit&) {
            // Counted before the reset, because destroying the timer may destroy this handler and
            // its captures too.
            ++ends;
            timer.reset();
        }).AddTo(subs);
        timer->Start(c.due);
        // The stall has to come after Start and before the first frame: with 2 s due and 5 s away,
        // the countdown is already over when ticking would begin.
        if (c.stallSeconds > 0) time.Suspend(std::chrono::milliseconds(static_cast<int>(c.stallSeconds * 1000)));
        time.Seconds(c.runSeconds);
        EXPECT_EQ(ends, 1) << c.name;
        EXPECT_EQ(timer, nullptr) << c.name;
    }
}

TEST_F(TimerV2Test, DisposedTimerIgnoresALateStart) {
    timer.Start(1s);
    // Dispose comes while the start is still waiting for its frame, so that start has to be
    // cancelled as well.
    timer.Dispose();
    time.Seconds(3);
    EXPECT_EQ(record.starts, 0);
    EXPECT_EQ(record.ends, 0);
    timer.Start(1s);
    time.Seconds(3);
    EXPECT_EQ(record.starts, 0);
    EXPECT_EQ(record.ends, 0);
}

// The members are ordered as in TimerV2Test, for the same reason.
class OlderTimerTest : public ::testing::Test {
protected:
    timetest::SteppedTime time{Utc(2024, 3, 5, 10, 0, 0)};
    Timer timer{&time.loop};
    TimerRecord record{timer};
};

TEST_F(OlderTimerTest, TakesOneSecondPerTickAndEndsAfterTheSpan) {
    timer.Start(10s);
    time.Frames(1);
    EXPECT_EQ(record.starts, 1);
    record.left.clear();
    time.Seconds(10);
    // Ten ticks give 9, 8 and so on down to 0. Reaching 0 is not yet the end, which follows within
    // the next second.
    std::vector<TimeSpan> expected;
    for (int s = 9; s >= 0; --s) expected.push_back(std::chrono::seconds(s));
    EXPECT_EQ(record.left, expected);
    EXPECT_EQ(record.ends, 0);
    time.Seconds(1);
    EXPECT_EQ(record.ends, 1);
    EXPECT_TRUE(record.endSawIdle);
    time.Seconds(3);
    EXPECT_EQ(record.ends, 1);
}

TEST_F(OlderTimerTest, DoesNotFollowTheClock) {
    timer.Start(10s);
    time.Frames(1);
    time.Suspend(1h); // the wall clock leaps, the frame clock does not
    time.Seconds(2);
    EXPECT_EQ(timer.leftTimeRx().Value(), 8s);
}

// The energy refill counts one unit per end: stopping in the frame after
// Start must not let the cancelled start tick on and end a second time.
TEST_F(OlderTimerTest, StopInTheFrameAfterStartCancelsThePendingStart) {
    for (const bool complete : {false, true}) {
        TimerRecord refill{timer};
        timer.Start(10s);
        // The stop runs from a callback in the Early phase, so it falls inside the very frame in
        // which the pending start is due.
        auto stopper = time.loop.Add(platform::FramePhase::Early, [&] { timer.Stop(complete); });
        time.Frames(1);
        stopper.Reset();
        // Cleared after the stop, so that an empty list proves the running state did not change
        // again.
        refill.running.clear();
        time.Seconds(15);
        EXPECT_EQ(refill.starts, 0) << complete;
        EXPECT_EQ(refill.ends, complete ? 1 : 0) << complete;
        EXPECT_TRUE(refill.running.empty()) << "stays idle after the stop";
        EXPECT_FALSE(timer.isRunningRx().Value());
    }
}

TEST_F(OlderTimerTest, PauseStopsTheSpanToo) {
    timer.Start(3s);
    time.Frames(1);
    timer.Pause();
    time.Seconds(10);
    EXPECT_EQ(record.ends, 0);
    // A pause is not a stop: the timer still reports that it is running.
    EXPECT_TRUE(timer.isRunningRx().Value());
}

} // namespace
