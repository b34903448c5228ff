/*
 * Announces the turn of the UTC day and of the week in game time. The end of either timer runs a
 * handler that tells the subscribers and then starts that timer for its next boundary, so the
 * cycle keeps itself going until Dispose. The week number is worked out from the clock on request
 * and does not depend on the timers.
 */
#include "core/time/TimeService.h"

#include "core/save/PersistentRegistry.h"
#include "core/time/ServerTime.h"

namespace Orchardy::Scripts::Core {

DateTime TimeService::epoch() {
    static const DateTime value = *DateTime::FromParts(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    return value;
}

void TimeService::RegisterPersistence(PersistentRegistry& registry) { registry.Auto<TimeService>("TimeService"); }

TimeService::TimeService(platform::FrameLoop* loop) : _dailyTimer(loop), _weeklyTimer(loop) {
    _dailyTimerSub = _dailyTimer.onTimerEndRx().Subscribe([this](const rx::Unit&) { OnDayEnd(); });
    _weeklyTimerSub = _weeklyTimer.onTimerEndRx().Subscribe([this](const rx::Unit&) { OnWeekEnd(); });
    StartDailyTimer();
    StartWeeklyTimer();
}

TimeService::~TimeService() { Dispose(); }

int TimeService::DaysUntilNextMonday() const {
    // Sunday gives (7 - 0 + 1) % 7 = 1 and Wednesday 5. Monday gives 0, which becomes 7, because
    // this Monday's midnight has already begun.
    const int days = (_DAYS_IN_WEEK - DayOfWeek(ServerTime::UtcNow()) + 1) % _DAYS_IN_WEEK;
    return days == 0 ? _DAYS_IN_WEEK : days;
}

int TimeService::EvaluateWeekSinceEpoch() const {
    // 2024-01-08 00:00 is week 1; one tick before the epoch is week -1, not 0.
    const int64_t ticks = (ServerTime::UtcNow() - epoch()).count();
    const int64_t week = _DAYS_IN_WEEK * kDayTicks;
    // Rounded down, also before the epoch.
    return static_cast<int>(ticks >= 0 ? ticks / week : -((-ticks + week - 1) / week));
}

void TimeService::Dispose() {
    _dailyTimer.Dispose();
    _weeklyTimer.Dispose();
    _dailyTimerSub.Dispose();
    _weeklyTimerSub.Dispose();
}

void TimeService::StartDailyTimer() {
    const DateTime now = ServerTime::UtcNow();
    // At 18:00 this is six hours; at midnight exactly it is a full 24, never zero.
    _dailyTimer.Start(DateOf(now) + std::chrono::hours(24) - now);
}

void TimeService::StartWeeklyTimer() {
    const DateTime now = ServerTime::UtcNow();
    _weeklyTimer.Start(DateOf(now) + std::chrono::hours(24) * DaysUntilNextMonday() - now);
}

// A throwing subscriber must not stop the countdown: restart first, then let the failure go on.
void TimeService::OnDayEnd() {
    try {
        // The timer has already been reset here, so subscribers that read it find it idle with
        // nothing left.
        _onDayAdvanceRx.OnNext(rx::Unit{});
    } catch (...) {
        StartDailyTimer();
        throw;
    }
    StartDailyTimer();
}

void TimeService::OnWeekEnd() {
    try {
        _onWeekAdvanceRx.OnNext(rx::Unit{});
    } catch (...) {
        StartWeeklyTimer();
        throw;
    }
    StartWeeklyTimer();
}

} // namespace Orchardy::Scripts::Core
