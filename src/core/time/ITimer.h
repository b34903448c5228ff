#pragma once
#include "core/time/IReadOnlyTimer.h"

namespace Orchardy::Scripts::Core {

class ITimer : public IReadOnlyTimer {
public:
    // Counts down `dueTime` from now; restarting a running timer replaces its countdown.
    virtual void Start(TimeSpan dueTime) = 0;
    // Back to idle; `complete` fires the end event.
    virtual void Stop(bool complete) = 0;
    // Stops ticking and keeps the time left; no event fires.
    virtual void Pause() = 0;
};

} // namespace Orchardy::Scripts::Core
