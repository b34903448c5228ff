#pragma once
#include "core/time/ITimer.h"
#include "platform/core/FrameLoop.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

#include <cstdint>
#include <memory>

namespace Orchardy::Scripts::Core {

// What both countdowns share: the observable state, reset and end, and the
// one-frame wait before ticking begins. Ticking itself is the subclass's.
class TimerBase : public ITimer {
public:
    // Ticks on `loop`, the current frame loop when null.
    explicit TimerBase(platform::FrameLoop* loop);
    ~TimerBase() override;
    TimerBase(const TimerBase&) = delete;
    TimerBase& operator=(const TimerBase&) = delete;

    // Cancels a pending start first, so a stop right after Start never lets
    // that start fire later (no late start event, no second end).
    void Stop(bool complete) override;
    void Pause() override;

    const rx::IReadOnlyReactiveProperty<TimeSpan>& leftTimeRx() const override { return _leftTimeRx; }
    DateTime startTime() const override { return _startTime; }
    DateTime endTime() const override { return _endTime; }
    const rx::IReadOnlyReactiveProperty<bool>& isRunningRx() const override { return _isRunningRx; }
    rx::Observable<rx::Unit> onTimerStartRx() const override { return _onTimerStartRx.AsObservable(); }
    rx::Observable<rx::Unit> onTimerEndRx() const override { return _onTimerEndRx.AsObservable(); }

    void Dispose() override;
    bool IsDisposed() const override { return _disposed; }

    static constexpr double kIntervalSeconds = 1.0;

protected:
    // Idle: no ticker, nothing left, not running, zero times.
    void Reset();
    // Reset, then the end event when `complete`.
    void EndCountdown(bool complete);
    // Running at once; BeginTicking after one frame unless cancelled or superseded.
    void RunTicker();
    void CancelPendingStart() { _timerStarter.Reset(); }
    virtual void BeginTicking() = 0;
    // False (with a log) once disposed.
    bool CheckUsable(const char* operation) const;

    platform::FrameLoop& loop() const { return *_loop; }
    // Changes with every run of the ticker, so a step that raised events can
    // tell whether a subscriber started the timer again meanwhile.
    uint64_t runGeneration() const { return _runGeneration; }
    // False once the timer is destroyed. An end subscriber may destroy the
    // timer that raised the end (a bubble's item goes with its bubble), so a
    // step that goes on after raising events holds a copy and checks it first.
    std::shared_ptr<const bool> aliveToken() const { return _alive; }

    DateTime _startTime{};
    DateTime _endTime{};
    rx::ReactiveProperty<TimeSpan> _leftTimeRx{TimeSpan::zero()};
    rx::ReactiveProperty<bool> _isRunningRx{false};
    rx::Subject<rx::Unit> _onTimerStartRx;
    rx::Subject<rx::Unit> _onTimerEndRx;
    rx::Disposable _ticker;
    // What else ends with the ticker (the older timer's total span).
    rx::Disposable _tickerSpan;

private:
    platform::FrameLoop* _loop;
    platform::FrameLoop::Handle _timerStarter;
    uint64_t _runGeneration = 0;
    bool _disposed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::Core
