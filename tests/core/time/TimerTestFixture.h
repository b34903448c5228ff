/*
 * Moves a game clock and a frame loop in step and records what a timer tells its observers.
 * SteppedTime makes its loop the current one for as long as it lives, while Suspend moves the
 * clock alone. TimerRecord subscribes on construction and only listens, so tests read its counters
 * after running frames.
 */
#pragma once
#include "TimeTestClock.h"

#include "core/time/IReadOnlyTimer.h"
#include "platform/core/FrameLoop.h"
#include "platform/rx/CompositeDisposable.h"

#include <chrono>
#include <vector>

namespace timetest {

using Orchardy::Scripts::Core::TimeSpan;

// A game clock and a frame loop that move together, four frames a second.
class SteppedTime {
public:
    explicit SteppedTime(DateTime start) : clocks(start) { platform::FrameLoop::SetCurrent(&loop); }
    ~SteppedTime() { platform::FrameLoop::SetCurrent(nullptr); }

    // Has to agree with the 250 ms by which Frames advances the clock.
    static constexpr double kFrame = 0.25;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The clock moves first, so callbacks in the frame already see the new time.
            clocks.clock.Advance(std::chrono::milliseconds(250));
            loop.RunFrame(kFrame);
        }
    }
    // Rounds to the nearest frame: 5 s gives 20 frames, 0.3 s gives one.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    // The app away: the device clocks run on, the frame loop stands still.
    void Suspend(std::chrono::nanoseconds away) { clocks.clock.Advance(away); }

    ClockScope clocks;
    platform::FrameLoop loop;
};

// What a timer told its observers.
struct TimerRecord {
    // The handlers keep the addresses of this record and of the timer, so the record must stay in
    // place and the timer must outlive its subscriptions.
    explicit TimerRecord(const Orchardy::Scripts::Core::IReadOnlyTimer& timer) {
        timer.onTimerStartRx().Subscribe([this](const rx::Unit&) { ++starts; }).AddTo(subs);
        timer.onTimerEndRx().Subscribe([this, &timer](const rx::Unit&) {
            ++ends;
            // Once false it stays false. It starts out true, so it says something only together
            // with a check of ends.
            endSawIdle = endSawIdle && !timer.isRunningRx().Value() && timer.leftTimeRx().Value() == TimeSpan::zero() &&
                         timer.endTime().IsZero() && timer.startTime().IsZero();
        }).AddTo(subs);
        timer.isRunningRx().Subscribe([this](bool v) { running.push_back(v); }).AddTo(subs);
        timer.leftTimeRx().Subscribe([this](TimeSpan v) { left.push_back(v); }).AddTo(subs);
    }
    int starts = 0;
    int ends = 0;
    bool endSawIdle = true;
    std::vector<bool> running;
    std::vector<TimeSpan> left;
    // Declared last and so destroyed first, while the fields the handlers write to still exist.
    rx::CompositeDisposable subs;
};

} // namespace timetest
