#pragma once
#include "core/save/IAutoPersistent.h"
#include "core/time/ITimeService.h"
#include "core/time/TimerV2.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Interfaces.h"
#include "platform/rx/Subject.h"

#include <memory>

namespace platform {
class FrameLoop;
}

namespace Orchardy::Scripts::Core {

class PersistentRegistry;

// Two countdowns, to the next UTC midnight and to the next Monday 00:00 UTC,
// each restarted the moment it ends. They run from construction on. The
// service is known to the save service but keeps nothing in the save.
class TimeService final : public ITimeService, public IAutoPersistent, public di::IDisposable {
public:
    using Interfaces = di::Interfaces<ITimeService>;

    static constexpr int _DAYS_IN_WEEK = 7;
    // Monday 2024-01-01 00:00 UTC.
    static DateTime epoch();

    static void RegisterPersistence(PersistentRegistry& registry);

    // Counts on `loop`, the current frame loop when null.
    explicit TimeService(platform::FrameLoop* loop = nullptr);
    ~TimeService() override;

    rx::Observable<rx::Unit> onDayAdvanceRx() const override { return _onDayAdvanceRx.AsObservable(); }
    rx::Observable<rx::Unit> onWeekAdvanceRx() const override { return _onWeekAdvanceRx.AsObservable(); }
    const IReadOnlyTimer& dailyTimer() const override { return _dailyTimer; }
    const IReadOnlyTimer& weeklyTimer() const override { return _weeklyTimer; }
    int DaysUntilNextMonday() const override;
    int EvaluateWeekSinceEpoch() const override;

    void OnLoaded(int saveVersion) override { (void)saveVersion; }
    void Dispose() override;

private:
    void StartDailyTimer();
    void StartWeeklyTimer();
    void OnDayEnd();
    void OnWeekEnd();

    rx::Subject<rx::Unit> _onDayAdvanceRx;
    rx::Subject<rx::Unit> _onWeekAdvanceRx;
    TimerV2 _dailyTimer;
    TimerV2 _weeklyTimer;
    rx::Disposable _dailyTimerSub;
    rx::Disposable _weeklyTimerSub;
};

} // namespace Orchardy::Scripts::Core
