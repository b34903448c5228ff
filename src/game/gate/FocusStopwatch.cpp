/*
 * Adds up finished Start/Stop spans and counts the open one on reading, leaving out the gaps
 * between.
 */
#include "game/gate/FocusStopwatch.h"

#include "platform/core/Clock.h"

#include <chrono>

namespace Orchardy::Scripts::Core {

FocusStopwatch::FocusStopwatch(const platform::IMonotonicClock& clock) : _clock(clock) {}

void FocusStopwatch::Start() {
    // A repeated start would move the mark and lose the time already run.
    if (_running) return;
    _startedAtMs = NowMs();
    _running = true;
}

void FocusStopwatch::Stop() {
    if (!_running) return;
    _accumulatedMs += NowMs() - _startedAtMs;
    _running = false;
}

int64_t FocusStopwatch::elapsedMs() const {
    // With 300 ms banked and a start at 1000, a read at 1250 gives 550.
    return _running ? _accumulatedMs + (NowMs() - _startedAtMs) : _accumulatedMs;
}

int64_t FocusStopwatch::NowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(_clock.SinceBoot()).count();
}

} // namespace Orchardy::Scripts::Core
