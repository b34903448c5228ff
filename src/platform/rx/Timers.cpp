#include "platform/rx/Timers.h"

namespace rx {

namespace {
using detail::FrameClock;

// The shared engine of the timer sources: a due point, re-armed by `period`
// after each tick when periodic.
Observable<int64_t> Ticks(FrameClock::Unit unit, double first, std::optional<double> period, platform::FrameLoop* loop) {
    return Observable<int64_t>::Create([unit, first, period, loop](const Observer<int64_t>& down) {
        struct State {
            explicit State(FrameClock c) : clock(std::move(c)) {}
            FrameClock clock;
            double due = 0;
            int64_t count = 0;
            Disposable ticker;
        };
        auto state = std::make_shared<State>(FrameClock(loop, unit));
        state->due = state->clock.Now() + first;
        state->ticker = state->clock.EveryFrame([weak = std::weak_ptr<State>(state), period, down] {
            auto s = weak.lock();
            if (!s || !s->clock.Reached(s->due)) return;
            const int64_t value = s->count++;
            if (!period) {
                s->ticker.Dispose();
                down.OnNext(value);
                down.OnCompleted();
                return;
            }
            s->due += *period > 0 ? *period : 0;
            down.OnNext(value);
        });
        return Disposable::Create([state] { state->ticker.Dispose(); });
    });
}
} // namespace

Observable<int64_t> Timer(double seconds, TimeMode mode, platform::FrameLoop* loop) {
    return Ticks(FrameClock::UnitOf(mode), seconds, std::nullopt, loop);
}

Observable<int64_t> Interval(double period, TimeMode mode, platform::FrameLoop* loop) {
    return Ticks(FrameClock::UnitOf(mode), period, period, loop);
}

Observable<int64_t> TimerFrame(int frames, platform::FrameLoop* loop) {
    return Ticks(FrameClock::Unit::Frames, frames, std::nullopt, loop);
}

} // namespace rx
