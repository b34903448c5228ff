#pragma once
#include "core/time/TimerBase.h"

namespace Orchardy::Scripts::Core {

// The game's countdown. Once a second it recomputes the time left from the
// game clock, so a suspended app never drifts and, once the clock is
// anchored, changing the device clock does not either. However long the app
// was away, a countdown that ran out meanwhile ends once, at the next tick.
class TimerV2 final : public TimerBase {
public:
    explicit TimerV2(platform::FrameLoop* loop = nullptr);

    void Start(TimeSpan dueTime) override;
    // A countdown between given instants (restored from a save, say).
    void Start(DateTime newStartTime, DateTime newEndTime);
    // Ticks again after Pause; the paused span counts as elapsed.
    void Resume();

private:
    void BeginTicking() override;
    void Update();
    void SetLeftFromClock();
};

} // namespace Orchardy::Scripts::Core
