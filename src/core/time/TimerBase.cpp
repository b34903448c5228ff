/*
 * Holds the life cycle that the countdowns share. A start marks the timer as running and queues
 * BeginTicking on the frame loop; the subclass then ticks and calls EndCountdown when time is up.
 */
#include "core/time/TimerBase.h"

#include "platform/core/Log.h"

#include <stdexcept>

namespace Orchardy::Scripts::Core {

TimerBase::TimerBase(platform::FrameLoop* loop) : _loop(loop ? loop : platform::FrameLoop::Current()) {
    if (!_loop) throw std::logic_error("a timer needs a frame loop to tick on");
}

// Copies of the token outlive the timer, so a step still on the stack can read the flag after
// this.
TimerBase::~TimerBase() { *_alive = false; }

void TimerBase::Stop(bool complete) {
    CancelPendingStart();
    EndCountdown(complete);
}

void TimerBase::Pause() {
    CancelPendingStart();
    // The times and the time left stay as they are, which lets a subclass continue from them.
    _ticker.Dispose();
    _tickerSpan.Dispose();
}

void TimerBase::Dispose() {
    // A start still waiting for its frame would find the timer gone; drop it too.
    CancelPendingStart();
    _ticker.Dispose();
    _tickerSpan.Dispose();
    _disposed = true;
}

void TimerBase::Reset() {
    _ticker.Dispose();
    _tickerSpan.Dispose();
    _leftTimeRx.SetValue(TimeSpan::zero());
    _isRunningRx.SetValue(false);
    _startTime = {};
    _endTime = {};
}

void TimerBase::EndCountdown(bool complete) {
    Reset();
    // The reset comes first so that a subscriber may start the timer again; resetting afterwards
    // would wipe out that new run. Nothing may touch the timer after the event, as a subscriber
    // may have destroyed it.
    if (complete) _onTimerEndRx.OnNext(rx::Unit{});
}

void TimerBase::RunTicker() {
    _isRunningRx.SetValue(true);
    CancelPendingStart();
    ++_runGeneration;
    _timerStarter = _loop->Add(platform::FramePhase::Update, [this] {
        // Let go of the handle before ticking begins: a restart made inside BeginTicking stores a
        // new one, which a later reset would cancel.
        _timerStarter.Reset();
        BeginTicking();
    });
}

bool TimerBase::CheckUsable(const char* operation) const {
    if (!_disposed) return true;
    platform::Log::Warning("[Timer] {} on a disposed timer ignored", operation);
    return false;
}

} // namespace Orchardy::Scripts::Core
