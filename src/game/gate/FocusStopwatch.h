#pragma once
#include <cstdint>

namespace platform {
class IMonotonicClock;
}

namespace Orchardy::Scripts::Core {

// A steady stopwatch that the boot gate runs only while the app has focus,
// so a player who switches away is not counted against any boot budget.
class FocusStopwatch {
public:
    explicit FocusStopwatch(const platform::IMonotonicClock& clock);

    void Start();
    void Stop();
    bool isRunning() const { return _running; }
    int64_t elapsedMs() const;

private:
    int64_t NowMs() const;

    const platform::IMonotonicClock& _clock;
    int64_t _accumulatedMs = 0;
    int64_t _startedAtMs = 0;
    bool _running = false;
};

} // namespace Orchardy::Scripts::Core
