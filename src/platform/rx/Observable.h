/*
 * Builds push streams out of stored subscribe functions: an operator returns a new Observable
 * whose function subscribes to the source with handlers that pass results to the observer below.
 * Subscribing thus travels up the chain, while values, errors and the end travel back down,
 * synchronously unless a timed operator holds them for a later frame. Counters, last values and
 * pending items are made inside the subscribe function, so two subscriptions to one Observable do
 * not share them. Functions given to operators run through Guarded, but delivery happens outside
 * it.
 */
#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/FrameClock.h"
#include "platform/rx/Observer.h"
#include "platform/rx/Pair.h"
#include "platform/rx/TimeMode.h"
#include "platform/rx/Unit.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {
class FrameLoop;
}

namespace rx {

template <class T>
class ReadOnlyReactiveProperty;

// A stream of values. Copies are cheap and share one subscribe function; each
// Subscribe starts an independent subscription, ended by disposing (or
// dropping) the returned handle, or by the stream's completion or error.
//
// Errors: an exception thrown by an operator's own function (a Where
// predicate, a Select selector, a Do action) becomes the stream's error and
// ends the subscription. An exception thrown by the final subscriber's onNext
// is not caught: it propagates to the code that emitted the value (a
// subject's OnNext, a property's SetValue, or the frame loop for timed
// operators). A subscriber without an error handler gets errors logged.
//
// Timed operators count on a platform::FrameLoop (the current one at
// subscription time when none is given) and deliver in its Early phase.
template <class T>
class Observable {
public:
    using value_type = T;
    using SubscribeFunction = std::function<Disposable(const Observer<T>&)>;

    // A stream that never emits and never ends.
    Observable() = default;

    // `subscribe` is run once per subscriber and returns what ends that
    // subscriber's feed; the observer it gets ignores everything after its end.
    static Observable Create(SubscribeFunction subscribe);
    static Observable Return(T value);
    static Observable Empty();
    static Observable Never() { return Observable(); }
    // Every value of every source; ends when all sources have ended.
    static Observable Merge(std::vector<Observable> sources);

    [[nodiscard]] Disposable Subscribe(std::function<void(const T&)> onNext) const;
    [[nodiscard]] Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError,
                                       std::function<void()> onCompleted) const;

    Observable Where(std::function<bool(const T&)> predicate) const;
    template <class F>
    auto Select(F selector) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>>;
    Observable Skip(int64_t count) const;
    // Ends after `count` values; Take(0) ends at once without subscribing.
    Observable Take(int64_t count) const;
    // The first value (matching `predicate`), then the end; an error when the
    // source ends without one.
    Observable First() const;
    Observable First(std::function<bool(const T&)> predicate) const;
    // Drops values equal (operator==) to the one before.
    Observable DistinctUntilChanged() const;
    // Emits selector(latest of each) on every value once each source has one;
    // ends when all have ended, or when one ends without ever emitting.
    template <class B, class F>
    auto CombineLatest(const Observable<B>& b, F selector) const
        -> Observable<std::decay_t<std::invoke_result_t<F&, const T&, const B&>>>;
    template <class B, class C, class F>
    auto CombineLatest(const Observable<B>& b, const Observable<C>& c, F selector) const
        -> Observable<std::decay_t<std::invoke_result_t<F&, const T&, const B&, const C&>>>;
    Observable Merge(const Observable& other) const;
    // (previous, current) for every value after the first.
    Observable<Pair<T>> Pairwise() const;
    Observable StartWith(T value) const;
    Observable<Unit> AsUnitObservable() const;
    Observable Do(std::function<void(const T&)> onNext) const;
    Observable Do(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError,
                  std::function<void()> onCompleted) const;

    // The last value once `seconds` passed without a newer one; a pending value
    // is still delivered when the source ends.
    Observable Throttle(double seconds, TimeMode mode = TimeMode::Scaled, platform::FrameLoop* loop = nullptr) const;
    // The first value, then nothing until `seconds` have passed since it.
    Observable ThrottleFirst(double seconds, TimeMode mode = TimeMode::Scaled, platform::FrameLoop* loop = nullptr) const;
    // Every value and the end, `seconds` later, in order; errors at once.
    Observable Delay(double seconds, TimeMode mode = TimeMode::Scaled, platform::FrameLoop* loop = nullptr) const;
    // Every value and the end, `frames` frames later (at least one frame).
    Observable DelayFrame(int frames, platform::FrameLoop* loop = nullptr) const;

    // Defined in ReadOnlyReactiveProperty.h; include it to use these.
    ReadOnlyReactiveProperty<T> ToReadOnlyReactiveProperty() const;
    ReadOnlyReactiveProperty<T> ToReadOnlyReactiveProperty(T initial) const;

private:
    template <class U>
    Observable<U> SelectAs(std::function<U(const T&)> selector) const;
    Observable DelayBy(detail::FrameClock::Unit unit, double amount, platform::FrameLoop* loop) const;

    // Null in a default-made Observable, which is how Never stays silent. Copies and all their
    // subscriptions run this one const function, so anything that changes during a subscription
    // must be created inside the call, not captured from outside.
    std::shared_ptr<const SubscribeFunction> subscribe_;
};

namespace detail {

// Runs an operator's own function; its exception becomes `down`'s error.
template <class R, class F>
bool Guarded(const Observer<R>& down, F&& f) {
    // Only f runs under the try. Callers send the result down after this returns true, because a
    // delivery made in here would turn a subscriber's exception into a stream error.
    try {
        f();
        return true;
    } catch (...) {
        down.OnError(std::current_exception());
        return false;
    }
}

template <class R>
std::function<void(std::exception_ptr)> ForwardError(const Observer<R>& down) {
    return [down](std::exception_ptr e) { down.OnError(e); };
}

template <class R>
std::function<void()> ForwardCompleted(const Observer<R>& down) {
    return [down] { down.OnCompleted(); };
}

template <class R, class... Ts>
struct CombineLatestState {
    std::function<R(const Ts&...)> selector;
    std::tuple<std::optional<Ts>...> latest;
    size_t withValue = 0;
    // Counts the sources that ended after giving a value; one that ended without any finishes the
    // stream directly and is not counted.
    size_t completed = 0;
    CompositeDisposable subscriptions;
};

template <size_t I, class R, class... Ts, class V>
void SubscribeCombineSlot(const std::shared_ptr<CombineLatestState<R, Ts...>>& state, const Observer<R>& down,
                          const Observable<V>& source) {
    constexpr size_t kSources = sizeof...(Ts);
    auto onNext = [state, down](const V& value) {
        auto& slot = std::get<I>(state->latest);
        if (!slot) ++state->withValue;
        slot = value;
        if (state->withValue < kSources) return;
        std::optional<R> result;
        if (!Guarded(down, [&] {
                result.emplace(std::apply([&](const auto&... v) { return state->selector(*v...); }, state->latest));
            }))
            return;
        down.OnNext(*result);
    };
    auto onCompleted = [state, down] {
        // A source that ended without a value leaves its slot empty for good, so no further result
        // is possible and the stream ends now. The || skips the increment in that case.
        if (!std::get<I>(state->latest) || ++state->completed == kSources) down.OnCompleted();
    };
    source.Subscribe(std::move(onNext), ForwardError(down), std::move(onCompleted)).AddTo(state->subscriptions);
}

template <class R, class... Ts, size_t... I>
Observable<R> CombineLatestOf(std::function<R(const Ts&...)> selector, std::tuple<Observable<Ts>...> sources,
                              std::index_sequence<I...>) {
    return Observable<R>::Create([selector = std::move(selector), sources = std::move(sources)](const Observer<R>& down) {
        auto state = std::make_shared<CombineLatestState<R, Ts...>>();
        // The fold below subscribes left to right, and what a source emits during its Subscribe is
        // handled before the next one is attached. If a gives 1, 2, 3 at once and b then gives 10
        // at once, only selector(3, 10) comes out.
        state->selector = selector;
        (SubscribeCombineSlot<I>(state, down, std::get<I>(sources)), ...);
        return Disposable::Create([state] { state->subscriptions.Dispose(); });
    });
}

} // namespace detail

template <class T>
Observable<T> Observable<T>::Create(SubscribeFunction subscribe) {
    Observable result;
    result.subscribe_ = std::make_shared<const SubscribeFunction>(std::move(subscribe));
    return result;
}

template <class T>
Observable<T> Observable<T>::Return(T value) {
    // Both calls happen inside Subscribe, before the caller has its handle. Nothing is left to
    // stop afterwards, so the feed's own handle is empty.
    return Create([value = std::move(value)](const Observer<T>& o) {
        o.OnNext(value);
        o.OnCompleted();
        return Disposable();
    });
}

template <class T>
Observable<T> Observable<T>::Empty() {
    return Create([](const Observer<T>& o) {
        o.OnCompleted();
        return Disposable();
    });
}

template <class T>
Disposable Observable<T>::Subscribe(std::function<void(const T&)> onNext) const {
    return Subscribe(std::move(onNext), {}, {});
}

template <class T>
Disposable Observable<T>::Subscribe(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError,
                                    std::function<void()> onCompleted) const {
    Observer<T> observer(std::move(onNext), std::move(onError), std::move(onCompleted));
    // The function may emit, or even end the stream, before it returns its handle. Attach then
    // gives that handle to the observer's core, and the caller's subscription is made from the
    // same core. With no function stored, the observer simply never hears anything.
    if (subscribe_) observer.core()->Attach((*subscribe_)(observer));
    return detail::ObserverCore::SubscriptionOf(observer.core());
}

template <class T>
Observable<T> Observable<T>::Merge(std::vector<Observable> sources) {
    return Create([sources = std::move(sources)](const Observer<T>& down) {
        struct State {
            size_t remaining = 0;
            CompositeDisposable subscriptions;
        };
        auto state = std::make_shared<State>();
        // Set to the full number before the first Subscribe: two sources that complete at once
        // take it through 2, 1, 0. Counting up while subscribing would reach 0 after the first
        // source and end the stream early.
        state->remaining = sources.size();
        if (sources.empty()) down.OnCompleted();
        for (const auto& source : sources) {
            auto onCompleted = [state, down] {
                if (--state->remaining == 0) down.OnCompleted();
            };
            source.Subscribe([down](const T& v) { down.OnNext(v); }, detail::ForwardError(down), std::move(onCompleted))
                .AddTo(state->subscriptions);
        }
        return Disposable::Create([state] { state->subscriptions.Dispose(); });
    });
}

template <class T>
Observable<T> Observable<T>::Merge(const Observable& other) const {
    return Merge(std::vector<Observable>{*this, other});
}

template <class T>
Observable<T> Observable<T>::Where(std::function<bool(const T&)> predicate) const {
    return Create([src = *this, predicate = std::move(predicate)](const Observer<T>& down) {
        return src.Subscribe(
            [down, predicate](const T& v) {
                bool pass = false;
                if (detail::Guarded(down, [&] { pass = predicate(v); }) && pass) down.OnNext(v);
            },
            detail::ForwardError(down), detail::ForwardCompleted(down));
    });
}

template <class T>
template <class F>
auto Observable<T>::Select(F selector) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
    // The wrapper fixes the result to the decayed U: a selector that returns const std::string&
    // gives a stream of std::string, which holds copies and not references.
    return SelectAs<U>(std::function<U(const T&)>(std::move(selector)));
}

template <class T>
template <class U>
Observable<U> Observable<T>::SelectAs(std::function<U(const T&)> selector) const {
    return Observable<U>::Create([src = *this, selector = std::move(selector)](const Observer<U>& down) {
        return src.Subscribe(
            [down, selector](const T& v) {
                std::optional<U> mapped;
                if (detail::Guarded(down, [&] { mapped.emplace(selector(v)); })) down.OnNext(*mapped);
            },
            detail::ForwardError(down), detail::ForwardCompleted(down));
    });
}

template <class T>
Observable<T> Observable<T>::Skip(int64_t count) const {
    return Create([src = *this, count](const Observer<T>& down) {
        // Skip(2) over 5, 6, 7 counts 5 and 6 and passes 7. The counter stops at `count`, and a
        // count of zero or less lets everything through.
        auto skipped = std::make_shared<int64_t>(0);
        return src.Subscribe(
            [down, skipped, count](const T& v) {
                if (*skipped < count) {
                    ++*skipped;
                    return;
                }
                down.OnNext(v);
            },
            detail::ForwardError(down), detail::ForwardCompleted(down));
    });
}

template <class T>
Observable<T> Observable<T>::Take(int64_t count) const {
    return Create([src = *this, count](const Observer<T>& down) {
        if (count <= 0) {
            down.OnCompleted();
            return Disposable();
        }
        auto taken = std::make_shared<int64_t>(0);
        return src.Subscribe(
            [down, taken, count](const T& v) {
                if (*taken >= count) return;
                // Counted before delivery so that nested values see it. With Take(2), a second
                // value emitted while the first is being delivered ends the stream; back in the
                // outer call the count is 2 as well, and the repeated OnCompleted is ignored by
                // the ended observer.
                ++*taken;
                down.OnNext(v);
                if (*taken == count) down.OnCompleted();
            },
            detail::ForwardError(down), detail::ForwardCompleted(down));
    });
}

template <class T>
Observable<T> Observable<T>::First() const {
    return Create([src = *this](const Observer<T>& down) {
        // A source that completes right after its value, as Return does, may still reach the
        // completion handler below. The observer has ended by then and ignores the error.
        return src.Subscribe(
            [down](const T& v) {
                down.OnNext(v);
                down.OnCompleted();
            },
            detail::ForwardError(down),
            [down] { down.OnError(std::make_exception_ptr(std::logic_error("First: the stream ended without a value"))); });
    });
}

template <class T>
Observable<T> Observable<T>::First(std::function<bool(const T&)> predicate) const {
    return Where(std::move(predicate)).First();
}

template <class T>
Observable<T> Observable<T>::DistinctUntilChanged() const {
    return Create([src = *this](const Observer<T>& down) {
        auto last = std::make_shared<std::optional<T>>();
        return src.Subscribe(
            [down, last](const T& v) {
                // An empty `last` means nothing has come yet, so the first value passes without a
                // comparison; 3, 3, 4, 3 gives 3, 4, 3. It is replaced before delivery so that a
                // value emitted from inside OnNext is compared with the one being delivered.
                if (*last && **last == v) return;
                *last = v;
                down.OnNext(v);
            },
            detail::ForwardError(down), detail::ForwardCompleted(down));
    });
}

template <class T>
template <class B, class F>
auto Observable<T>::CombineLatest(const Observable<B>& b, F selector) const
    -> Observable<std::decay_t<std::invoke_result_t<F&, const T&, const B&>>> {
    using R = std::decay_t<std::invoke_result_t<F&, const T&, const B&>>;
    return detail::CombineLatestOf<R, T, B>(std::function<R(const T&, const B&)>(std::move(selector)),
                                            std::make_tuple(*this, b), std::index_sequence_for<T, B>{});
}

template <class T>
template <class B, class C, class F>
auto Observable<T>::CombineLatest(const Observable<B>& b, const Observable<C>& c, F selector) const
    -> Observable<std::decay_t<std::invoke_result_t<F&, const T&, const B&, const C&>>> {
    using R = std::decay_t<std::invoke_result_t<F&, const T&, const B&, const C&>>;
    return detail::CombineLatestOf<R, T, B, C>(std::function<R(const T&, const B&, const C&)>(std::move(selector)),
                                               std::make_tuple(*this, b, c), std::index_sequence_for<T, B, C>{});
}

template <class T>
Observable<Pair<T>> Observable<T>::Pairwise() const {
    return Observable<Pair<T>>::Create([src = *this](const Observer<Pair<T>>& down) {
        auto previous = std::make_shared<std::optional<T>>();
        return src.Subscribe(
            [down, previous](const T& v) {
                // The first value only fills `previous`: 1, 2, 3 gives (1, 2) and (2, 3), and a
                // stream of one value ends without a pair.
                if (!*previous) {
                    *previous = v;
                    return;
                }
                // The old value can be moved out because the next statement overwrites `previous`.
                // Delivery comes last, so a value emitted during it is paired with `v`.
                Pair<T> pair{std::move(**previous), v};
                *previous = v;
                down.OnNext(pair);
            },
            detail::ForwardError(down), detail::ForwardCompleted(down));
    });
}

template <class T>
Observable<T> Observable<T>::StartWith(T value) const {
    return Create([src = *this, value = std::move(value)](const Observer<T>& down) {
        // Sent before the source is subscribed, so it precedes even values the source gives during
        // Subscribe. On a source that replays its current value, the subscriber gets `value` first
        // and the current one second.
        down.OnNext(value);
        return src.Subscribe([down](const T& v) { down.OnNext(v); }, detail::ForwardError(down),
                             detail::ForwardCompleted(down));
    });
}

template <class T>
Observable<Unit> Observable<T>::AsUnitObservable() const {
    return Select([](const T&) { return Unit{}; });
}

template <class T>
Observable<T> Observable<T>::Do(std::function<void(const T&)> onNext) const {
    return Do(std::move(onNext), {}, {});
}

template <class T>
Observable<T> Observable<T>::Do(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError,
                                std::function<void()> onCompleted) const {
    return Create([src = *this, onNext = std::move(onNext), onError = std::move(onError),
                   onCompleted = std::move(onCompleted)](const Observer<T>& down) {
        return src.Subscribe(
            [down, onNext](const T& v) {
                if (!onNext || detail::Guarded(down, [&] { onNext(v); })) down.OnNext(v);
            },
            [down, onError](std::exception_ptr e) {
                // A throwing onError replaces the error: Guarded sends the new exception down and
                // `e` is not forwarded. In the same way a throwing onCompleted below turns the end
                // into an error.
                if (!onError || detail::Guarded(down, [&] { onError(e); })) down.OnError(e);
            },
            [down, onCompleted] {
                if (!onCompleted || detail::Guarded(down, [&] { onCompleted(); })) down.OnCompleted();
            });
    });
}

template <class T>
Observable<T> Observable<T>::Throttle(double seconds, TimeMode mode, platform::FrameLoop* loop) const {
    return Create([src = *this, seconds, mode, loop](const Observer<T>& down) {
        struct State {
            explicit State(detail::FrameClock c) : clock(std::move(c)) {}
            detail::FrameClock clock;
            std::optional<T> pending;
            double due = 0;
            Disposable ticker;
            Disposable source;
        };
        // Built per subscription, so a null `loop` resolves to the frame loop that is current now,
        // not the one at the time the operator was applied.
        auto state = std::make_shared<State>(detail::FrameClock(loop, mode));
        // Empties `pending` before the value is delivered; a value that arrives during the
        // delivery is then kept for its own wait instead of being wiped afterwards.
        auto takePending = [](State& s) {
            T value = std::move(*s.pending);
            s.pending.reset();
            return value;
        };
        // Holds the state weakly, because the state owns the ticker that runs this closure; a
        // strong pointer would let the callback keep its own owner alive.
        auto tick = [weak = std::weak_ptr<State>(state), down, takePending] {
            auto s = weak.lock();
            if (!s || !s->pending || !s->clock.Reached(s->due)) return;
            // Stopped before delivery: a value arriving inside OnNext finds the ticker disposed
            // and starts a new one, which a Dispose after the delivery would cancel.
            s->ticker.Dispose();
            down.OnNext(takePending(*s));
        };
        state->source = src.Subscribe(
            [state, seconds, tick](const T& v) {
                state->pending = v;
                // Each value moves the deadline: with 0.5 seconds, values at 0 and 0.3 leave only
                // the second pending, due at 0.8. A running ticker is kept and just reads the new
                // `due`. With no live loop there are no ticks, and a pending value waits for the
                // source to end.
                state->due = state->clock.Now() + seconds;
                if (state->ticker.IsDisposed()) state->ticker = state->clock.EveryFrame(tick);
            },
            [state, down](std::exception_ptr e) {
                state->ticker.Dispose();
                state->pending.reset();
                down.OnError(e);
            },
            [state, down, takePending] {
                state->ticker.Dispose();
                if (state->pending) down.OnNext(takePending(*state));
                down.OnCompleted();
            });
        return Disposable::Create([state] {
            state->ticker.Dispose();
            state->source.Dispose();
        });
    });
}

template <class T>
Observable<T> Observable<T>::ThrottleFirst(double seconds, TimeMode mode, platform::FrameLoop* loop) const {
    return Create([src = *this, seconds, mode, loop](const Observer<T>& down) {
        struct State {
            explicit State(detail::FrameClock c) : clock(std::move(c)) {}
            detail::FrameClock clock;
            std::optional<double> windowEnd;
        };
        auto state = std::make_shared<State>(detail::FrameClock(loop, mode));
        return src.Subscribe(
            [state, seconds, down](const T& v) {
                // Time is compared only when a value comes, so no ticker is needed. With 0.5
                // seconds and values at 0, 0.3 and 0.6, the first and the third pass, and the
                // window then ends at 1.1.
                if (state->windowEnd && !state->clock.Reached(*state->windowEnd)) return;
                // Set before delivery, so a value emitted from inside OnNext already meets the new
                // window. With no loop from the start, Now() stays 0 and, for a positive
                // `seconds`, nothing after the first value passes.
                state->windowEnd = state->clock.Now() + seconds;
                down.OnNext(v);
            },
            detail::ForwardError(down), detail::ForwardCompleted(down));
    });
}

template <class T>
Observable<T> Observable<T>::Delay(double seconds, TimeMode mode, platform::FrameLoop* loop) const {
    return DelayBy(detail::FrameClock::UnitOf(mode), seconds, loop);
}

template <class T>
Observable<T> Observable<T>::DelayFrame(int frames, platform::FrameLoop* loop) const {
    return DelayBy(detail::FrameClock::Unit::Frames, frames, loop);
}

template <class T>
Observable<T> Observable<T>::DelayBy(detail::FrameClock::Unit unit, double amount, platform::FrameLoop* loop) const {
    return Create([src = *this, unit, amount, loop](const Observer<T>& down) {
        struct State {
            explicit State(detail::FrameClock c) : clock(std::move(c)) {}
            detail::FrameClock clock;
            // An empty value marks the source's end, delayed like the values before it.
            std::deque<std::pair<double, std::optional<T>>> queue;
            Disposable ticker;
            Disposable source;
        };
        auto state = std::make_shared<State>(detail::FrameClock(loop, unit));
        auto tick = [weak = std::weak_ptr<State>(state), down] {
            auto s = weak.lock();
            // Checking the front is enough: all items get the same `amount`, so due times follow
            // arrival as long as the clock does not run back. The queue is looked at anew each
            // round, because a subscriber may add to it or, by disposing, clear it from inside
            // OnNext.
            while (s && !s->queue.empty() && s->clock.Reached(s->queue.front().first)) {
                std::optional<T> item = std::move(s->queue.front().second);
                // Removed before delivery, so an exception from the subscriber does not leave the
                // item to be delivered again on the next frame.
                s->queue.pop_front();
                if (!item) {
                    s->ticker.Dispose();
                    down.OnCompleted();
                    return;
                }
                down.OnNext(*item);
            }
            // A value queued during delivery keeps the ticker going; otherwise it stops here until
            // the next enqueue starts another.
            if (s && s->queue.empty()) s->ticker.Dispose();
        };
        auto enqueue = [state, amount, tick](std::optional<T> item) {
            // At frame 10, DelayFrame(3) stamps 13, and the tick of frame 13 delivers the value. A
            // new ticker first runs on the next frame, so even an amount of 0 waits one frame when
            // the queue was idle.
            state->queue.emplace_back(state->clock.Now() + amount, std::move(item));
            if (state->ticker.IsDisposed()) state->ticker = state->clock.EveryFrame(tick);
        };
        state->source = src.Subscribe([enqueue](const T& v) { enqueue(v); },
                                      [state, down](std::exception_ptr e) {
                                          // An error overtakes the queue: values still waiting,
                                          // and a queued end, are discarded.
                                          state->ticker.Dispose();
                                          state->queue.clear();
                                          down.OnError(e);
                                      },
                                      [enqueue] { enqueue(std::nullopt); });
        return Disposable::Create([state] {
            // Clearing the queue also stops a tick that is in the middle of its loop when the
            // subscriber disposes from inside OnNext.
            state->ticker.Dispose();
            state->queue.clear();
            state->source.Dispose();
        });
    });
}

} // namespace rx
