#pragma once
#include "core/time/DateTime.h"
#include "core/time/TimeSpan.h"
#include "platform/rx/IDisposable.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"

namespace Orchardy::Scripts::Core {

// A countdown on the game clock as its observers see it.
class IReadOnlyTimer : public rx::IDisposable {
public:
    // Time left; zero when idle.
    virtual const rx::IReadOnlyReactiveProperty<TimeSpan>& leftTimeRx() const = 0;
    // When the countdown started and ends; the zero date-time when idle.
    virtual DateTime startTime() const = 0;
    virtual DateTime endTime() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isRunningRx() const = 0;
    // When ticking begins, one frame after a start that still has time left.
    virtual rx::Observable<rx::Unit> onTimerStartRx() const = 0;
    // When the countdown completes; subscribers see the timer already idle.
    virtual rx::Observable<rx::Unit> onTimerEndRx() const = 0;
};

} // namespace Orchardy::Scripts::Core
