#pragma once
#include "flow/calendar/CalendarEventData.h"

#include "core/time/TimeSpan.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"

#include <functional>
#include <memory>

namespace platform {
class FrameLoop;
}
namespace Orchardy::Scripts::Core {
class TimerV2;
}

namespace Orchardy::Scripts::Events {

class CalendarEventRun;

// A run's countdown to its end, made on its first start. The end calls back
// once per start; a stop or a disarm before then calls nothing.
class CalendarRunTimer {
public:
    CalendarRunTimer(platform::FrameLoop* loop, std::function<void()> onEnd);
    ~CalendarRunTimer();
    CalendarRunTimer(const CalendarRunTimer&) = delete;
    CalendarRunTimer& operator=(const CalendarRunTimer&) = delete;

    // None before the first start.
    Core::TimerV2* get() const { return _timer.get(); }
    void Start(Core::TimeSpan left);
    void Disarm() { _isArmed = false; }
    // Disarms and stops a countdown still running.
    void Stop();
    void Dispose();

private:
    platform::FrameLoop* _loop;
    std::function<void()> _onEnd;
    std::unique_ptr<Core::TimerV2> _timer;
    rx::Disposable _end;
    bool _isArmed = false;
};

// The wait between a run's announcement and its start date: the run is held
// as the event's pending run and handed back when its start comes.
class CalendarComingSoon {
public:
    explicit CalendarComingSoon(platform::FrameLoop* loop);
    ~CalendarComingSoon();
    CalendarComingSoon(const CalendarComingSoon&) = delete;
    CalendarComingSoon& operator=(const CalendarComingSoon&) = delete;

    const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const { return _isActiveRx; }
    // None before the first announcement.
    Core::TimerV2* timer() const { return _timer.get(); }

    // Holds `eventData` pending in `run` and counts down to its start, when
    // `retry` gets the run that is pending then.
    void Announce(CalendarEventRun& run, const Flow::Calendar::CalendarEventData& eventData,
                  std::function<void(const Flow::Calendar::CalendarEventData*)> retry);
    // Ends the wait; the pending run is the caller's to drop.
    void Drop();
    void Dispose();

private:
    platform::FrameLoop* _loop;
    std::unique_ptr<Core::TimerV2> _timer;
    rx::Disposable _end;
    bool _isArmed = false;
    rx::ReactiveProperty<bool> _isActiveRx{false};
};

} // namespace Orchardy::Scripts::Events
