#include "platform/rx/Timers.h"

#include <memory>
#include <optional>

namespace rx {

namespace {
using detail::FrameClock;

// The shared engine of the timer sources: a due point, re-armed by `period`
// after each tick when periodic.
//
// The frame callback holds only a pointer to its state and reads the due point
// through it, so a frame in which a timer is not due takes no reference: the
// game keeps dozens of these waiting every frame. The pointer is good for as
// long as the callback can be called, since the state's end disposes its
// ticker first; a firing tick holds the state while it runs.
Observable<int64_t> Ticks(FrameClock::Unit unit, double first, std::optional<double> period, platform::FrameLoop* loop) {
    return Observable<int64_t>::Create([unit, first, period, loop](const Observer<int64_t>& down) {
        struct State {
            State(FrameClock c, std::optional<double> p, Observer<int64_t> o)
                : clock(std::move(c)), period(p), down(std::move(o)) {}
            FrameClock clock;
            std::optional<double> period;
            // Let go of once it has ended, as a callback holding it would be.
            std::optional<Observer<int64_t>> down;
            double due = 0;
            int64_t count = 0;
            std::weak_ptr<State> self;
            // Last, so it goes first: the frame callback ends before the rest.
            Disposable ticker;
        };
        auto state = std::make_shared<State>(FrameClock(loop, unit), period, down);
        state->self = state;
        state->due = state->clock.Now() + first;
        state->ticker = state->clock.EveryFrame([raw = state.get()] {
            if (!raw->clock.Reached(raw->due)) return;
            const std::shared_ptr<State> s = raw->self.lock();
            if (!s) return;
            const int64_t value = s->count++;
            if (!s->period) {
                s->ticker.Dispose();
                s->down->OnNext(value);
                s->down->OnCompleted();
                s->down.reset();
                return;
            }
            s->due += *s->period > 0 ? *s->period : 0;
            s->down->OnNext(value);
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
