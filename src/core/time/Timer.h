#pragma once
#include "core/time/TimerBase.h"

namespace Orchardy::Scripts::Core {

// The older countdown: it takes one second off the time left per tick
// instead of reading the clock, and ends once the time left plus one second
// has passed on the unscaled frame clock. Kept for the energy refill and the
// bubbles of field items, whose pacing depends on exactly that.
class Timer final : public TimerBase {
public:
    explicit Timer(platform::FrameLoop* loop = nullptr);

    void Start(TimeSpan dueTime) override;
    // The time left may start negative here; it is not clamped.
    void Start(DateTime newStartTime, DateTime newEndTime);

private:
    void BeginTicking() override;
    void Tick();

    double _tickingSince = 0;
    double _spanSeconds = 0;
};

} // namespace Orchardy::Scripts::Core
