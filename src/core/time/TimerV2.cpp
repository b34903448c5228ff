/*
 * Counts down to a fixed end time by asking the game clock how much is left, not by adding up
 * ticks. Both starts fix the end time and queue the ticker; the first update comes a frame later
 * and the following ones at one-second intervals.
 */
#include "core/time/TimerV2.h"

#include "core/time/ServerTime.h"
#include "platform/rx/TimeMode.h"
#include "platform/rx/Timers.h"

namespace Orchardy::Scripts::Core {

TimerV2::TimerV2(platform::FrameLoop* loop) : TimerBase(loop) {}

void TimerV2::Start(TimeSpan dueTime) {
    if (!CheckUsable("Start")) return;
    Reset();
    _leftTimeRx.SetValue(dueTime);
    _startTime = ServerTime::UtcNow();
    _endTime = _startTime + dueTime;
    SetLeftFromClock();
    RunTicker();
}

void TimerV2::Start(DateTime newStartTime, DateTime newEndTime) {
    if (!CheckUsable("Start")) return;
    Reset();
    _startTime = newStartTime;
    _endTime = newEndTime;
    // An end time already past shows zero left here, but the end event waits for the first update,
    // so it is not raised from inside this call.
    SetLeftFromClock();
    RunTicker();
}

void TimerV2::Resume() {
    if (!CheckUsable("Resume")) return;
    // The end time is untouched by a pause: with 40 s left, a pause of 15 s resumes at 25 s.
    RunTicker();
}

void TimerV2::SetLeftFromClock() {
    const TimeSpan left = _endTime - ServerTime::UtcNow();
    _leftTimeRx.SetValue(left > TimeSpan::zero() ? left : TimeSpan::zero());
}

void TimerV2::BeginTicking() {
    // Taken before the update, because its events can restart or destroy this timer; the copied
    // token stays readable even then.
    const uint64_t run = runGeneration();
    const auto alive = aliveToken();
    Update();
    // Destroyed, ended or started again by one of that update's end subscribers.
    if (!*alive || run != runGeneration() || _leftTimeRx.Value() <= TimeSpan::zero()) return;
    _ticker = rx::Interval(kIntervalSeconds, rx::TimeMode::Unscaled, &loop()).Subscribe([this](int64_t) { Update(); });
    _onTimerStartRx.OnNext(rx::Unit{});
}

void TimerV2::Update() {
    const TimeSpan left = _endTime - ServerTime::UtcNow();
    if (left > TimeSpan::zero()) {
        _leftTimeRx.SetValue(left);
        return;
    }
    _leftTimeRx.SetValue(TimeSpan::zero());
    // Must stay the last step, since an end subscriber may destroy the timer.
    EndCountdown(true);
}

} // namespace Orchardy::Scripts::Core
