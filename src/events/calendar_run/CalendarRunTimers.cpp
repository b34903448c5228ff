/*
 * Two countdowns, one to a run's end and one to its start, each on a timer made at first use. An
 * armed flag guards the end signal: it goes up before the timer starts and down before the
 * callback, so a callback may start the countdown again and keep the new arming.
 */
#include "events/calendar_run/CalendarRunTimers.h"

#include "events/calendar_run/CalendarEventRun.h"

#include "core/time/ServerTime.h"
#include "core/time/TimerV2.h"

namespace Orchardy::Scripts::Events {

CalendarRunTimer::CalendarRunTimer(platform::FrameLoop* loop, std::function<void()> onEnd)
    : _loop(loop), _onEnd(std::move(onEnd)) {}

CalendarRunTimer::~CalendarRunTimer() = default;

void CalendarRunTimer::Start(Core::TimeSpan left) {
    if (!_timer) {
        _timer = std::make_unique<Core::TimerV2>(_loop);
        _end = _timer->onTimerEndRx().Subscribe([this](const rx::Unit&) {
            if (!_isArmed) return;
            _isArmed = false;
            _onEnd();
        });
    }
    _isArmed = true;
    _timer->Start(left);
}

void CalendarRunTimer::Stop() {
    // Disarmed first, so an end signal sent during the stop calls nothing.
    _isArmed = false;
    if (_timer && _timer->isRunningRx().Value()) _timer->Stop(false);
}

void CalendarRunTimer::Dispose() {
    _end.Dispose();
    _isArmed = false;
    if (_timer && !_timer->IsDisposed()) _timer->Dispose();
}

CalendarComingSoon::CalendarComingSoon(platform::FrameLoop* loop) : _loop(loop) {}

CalendarComingSoon::~CalendarComingSoon() = default;

void CalendarComingSoon::Announce(CalendarEventRun& run, const Flow::Calendar::CalendarEventData& eventData,
                                  std::function<void(const Flow::Calendar::CalendarEventData*)> retry) {
    if (!_timer) _timer = std::make_unique<Core::TimerV2>(_loop);
    run.SetPending(&eventData);
    _isActiveRx.SetValue(true);
    // The old subscription still holds the previous announcement's retry.
    _end.Dispose();
    _isArmed = true;
    // `run` is held by reference and must outlive the wait.
    _end = _timer->onTimerEndRx().Subscribe([this, &run, retry = std::move(retry)](const rx::Unit&) {
        if (!_isArmed) return;
        _isArmed = false;
        // The retry drops this subscription first thing; keep the handler alive past that.
        const auto handler = retry;
        // A run that replaced the announced one is handed over instead; with none pending the
        // retry is not called.
        if (auto pending = run.TakePending()) handler(&*pending);
    });
    _timer->Start(eventData.startDate - Core::ServerTime::UtcNow());
}

void CalendarComingSoon::Drop() {
    _end.Dispose();
    _isArmed = false;
    if (_timer && _timer->isRunningRx().Value()) _timer->Stop(false);
    // The countdown's end leaves the active flag up; only this lowers it.
    _isActiveRx.SetValue(false);
}

void CalendarComingSoon::Dispose() {
    _end.Dispose();
    _isArmed = false;
    if (_timer && !_timer->IsDisposed()) _timer->Dispose();
}

} // namespace Orchardy::Scripts::Events
