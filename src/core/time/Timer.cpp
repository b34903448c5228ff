#include "core/time/Timer.h"

#include "core/time/ServerTime.h"
#include "platform/rx/TimeMode.h"
#include "platform/rx/Timers.h"

#include <chrono>

namespace Orchardy::Scripts::Core {

namespace {
// Frame clocks accumulate 1/60 s steps; sixty of them are one second.
constexpr double kEpsilon = 1e-9;
} // namespace

Timer::Timer(platform::FrameLoop* loop) : TimerBase(loop) {}

void Timer::Start(TimeSpan dueTime) {
    if (!CheckUsable("Start")) return;
    Reset();
    _leftTimeRx.SetValue(dueTime);
    _startTime = ServerTime::UtcNow();
    _endTime = _startTime + dueTime;
    RunTicker();
}

void Timer::Start(DateTime newStartTime, DateTime newEndTime) {
    if (!CheckUsable("Start")) return;
    Reset();
    _startTime = newStartTime;
    _endTime = newEndTime;
    _leftTimeRx.SetValue(newEndTime - ServerTime::UtcNow());
    RunTicker();
}

void Timer::BeginTicking() {
    _tickingSince = loop().unscaledTime();
    _spanSeconds = TotalSeconds(_leftTimeRx.Value()) + kIntervalSeconds;
    _ticker = rx::Interval(kIntervalSeconds, rx::TimeMode::Unscaled, &loop()).Subscribe([this](int64_t) { Tick(); });
    _tickerSpan = rx::Timer(_spanSeconds, rx::TimeMode::Unscaled, &loop()).Subscribe([this](int64_t) {
        EndCountdown(true);
    });
    _onTimerStartRx.OnNext(rx::Unit{});
}

void Timer::Tick() {
    // The tick that coincides with the end of the span is the span's: it ends
    // the countdown rather than taking the time left below zero.
    if (loop().unscaledTime() - _tickingSince + kEpsilon >= _spanSeconds) return;
    _leftTimeRx.SetValue(_leftTimeRx.Value() - std::chrono::seconds(1));
}

} // namespace Orchardy::Scripts::Core
