#pragma once
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReadOnlyReactiveProperty.h"
#include "platform/rx/TimeMode.h"
#include "platform/rx/Unit.h"
#include "platform/task/CancellationRegistration.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/Task.h"

#include <chrono>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace platform {
class FrameLoop;
}

namespace Orchardy::Scripts::Core {

// Click-stream helpers for buttons whose action must not repeat, and a task
// state test. The streams take any click stream; a platform::ui::Button
// gives one with OnClickAsObservable().
class ReactiveEx {
public:
    // The first click, then the stream completes.
    static rx::Observable<rx::Unit> OnClickOnceRx(const rx::Observable<rx::Unit>& clicks);
    // The first click passes at once; clicks within `seconds` after the last
    // passed one are dropped. Counted in unscaled time, so a paused game
    // (time scale 0) never locks its buttons. Ordinary buttons use 0.2 s,
    // the shop's purchase buttons 1 s.
    static rx::Observable<rx::Unit> OnClickThrottleRx(const rx::Observable<rx::Unit>& clicks, double seconds = 0.2,
                                                      platform::FrameLoop* loop = nullptr);
    static rx::Observable<rx::Unit> OnClickThrottleRx(const rx::Observable<rx::Unit>& clicks,
                                                      std::chrono::duration<double> interval,
                                                      platform::FrameLoop* loop = nullptr);

    // The next value the stream emits after the call. Cancelling the token ends
    // the wait as canceled and drops the subscription; a stream error fails it,
    // and a stream that ends first fails it with std::logic_error.
    template <class T>
    static task::Task<T> NextAsync(rx::Observable<T> stream,
                                   task::CancellationToken cancellationToken = task::CancellationToken::None()) {
        return FirstAsync(stream.Take(1), cancellationToken);
    }

    // The first value emitted after the call that passes `predicate`.
    template <class T>
    static task::Task<T> UntilAsync(rx::Observable<T> stream, std::function<bool(const T&)> predicate,
                                    task::CancellationToken cancellationToken = task::CancellationToken::None()) {
        return FirstAsync(stream.Where(std::move(predicate)).Take(1), cancellationToken);
    }

    // The next value of the property after the one it holds now.
    template <class T>
    static task::Task<T> WaitNextAsync(const rx::IReadOnlyReactiveProperty<T>& property,
                                       task::CancellationToken cancellationToken = task::CancellationToken::None()) {
        return FirstAsync(SkipCurrent(property).Take(1), cancellationToken);
    }

    // As WaitNextAsync, tracing every notification of the wait to the debug log.
    template <class T>
    static task::Task<T> WaitNextAsyncDebug(const rx::IReadOnlyReactiveProperty<T>& property,
                                            task::CancellationToken cancellationToken = task::CancellationToken::None(),
                                            std::string debugTag = {}) {
        return FirstAsync(Trace(SkipCurrent(property), std::move(debugTag)).Take(1), cancellationToken);
    }

    // Calls `action` on each element in order; an exception ends the loop and reaches the caller.
    template <class Sequence, class Action>
    static void ForEach(const Sequence& elems, Action&& action) {
        for (const auto& elem : elems) action(elem);
    }

    // True for no task at all and for a task that ended in any way.
    template <class T>
    static bool IsCompleted(const task::Task<T>& task) {
        return !task.valid() || task.IsCompleted();
    }

private:
    static std::exception_ptr EndedWithoutValue();
    static void TraceLine(std::string_view debugTag, std::string_view notification);

    // A property without a value yet has nothing to replay, so nothing is skipped.
    template <class T>
    static rx::Observable<T> SkipCurrent(const rx::IReadOnlyReactiveProperty<T>& property) {
        auto* readOnly = dynamic_cast<const rx::ReadOnlyReactiveProperty<T>*>(&property);
        if (readOnly != nullptr && !readOnly->HasValue()) return property.AsObservable();
        return property.AsObservable().Skip(1);
    }

    template <class T>
    static rx::Observable<T> Trace(rx::Observable<T> source, std::string debugTag) {
        return rx::Observable<T>::Create([source = std::move(source), debugTag](const rx::Observer<T>& down) {
            TraceLine(debugTag, "subscribe");
            auto subscription = source.Subscribe(
                [down, debugTag](const T& value) {
                    TraceLine(debugTag, "value");
                    down.OnNext(value);
                }, [down, debugTag](std::exception_ptr error) {
                    TraceLine(debugTag, "error");
                    down.OnError(error);
                }, [down, debugTag] {
                    TraceLine(debugTag, "completed");
                    down.OnCompleted();
                });
            return rx::Disposable::Create([debugTag, subscription = std::make_shared<rx::Disposable>(std::move(subscription))] {
                TraceLine(debugTag, "dispose");
                subscription->Dispose();
            });
        });
    }

    // One subscription for the whole wait; it ends with the task, however the task ends.
    template <class T>
    static task::Task<T> FirstAsync(rx::Observable<T> stream, task::CancellationToken token) {
        token.ThrowIfCancellationRequested();
        task::CompletionSource<T> completion;
        rx::Disposable subscription = stream.Subscribe(
            [completion](const T& value) mutable { completion.TrySetResult(value); },
            [completion](std::exception_ptr error) mutable { completion.TrySetException(error); },
            [completion]() mutable { completion.TrySetException(EndedWithoutValue()); });
        task::CancellationRegistration registration =
            token.Register([completion, token]() mutable { completion.TrySetCanceled(token); });
        struct Release {
            rx::Disposable& subscription;
            task::CancellationRegistration& registration;
            ~Release() {
                registration.Dispose();
                subscription.Dispose();
            }
        } release{subscription, registration};
        task::Task<T> result = completion.task();
        co_return co_await result;
    }
};

} // namespace Orchardy::Scripts::Core
