#pragma once
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace platform {
class FrameLoop;
}

namespace Orchardy::Scripts::Core {

// Bounds a platform task by what is left of the boot budget. The budget's own
// clock decides when time is up, read once per frame: frames say nothing
// about time (a headless run makes hundreds of thousands a second), so a race
// counted in frames would end a wait for a real server long before its budget.
class BootRace {
public:
    // Milliseconds left of the caller's budget; at or below 0 the time is up.
    using RemainingMs = std::function<int64_t()>;

    // True when the task completed before the time ran out; with no time
    // left it answers at once whether the task has completed. A cancellation
    // ends the wait with OperationCanceledException.
    template <typename T>
    static task::Task<bool> TryAwaitAsync(const task::Task<T>& awaited, RemainingMs remainingMs,
                                          task::CancellationToken cancellation, platform::FrameLoop* loop = nullptr) {
        return TryAwait(Watch(awaited), std::move(remainingMs), std::move(cancellation), loop);
    }

    // As TryAwaitAsync, but raises BootTimeoutError ("<step>: exceeded the
    // budget") when the time runs out and rethrows the task's own failure
    // ("<step> failed" when it stored none). A cancelled task ends normally.
    template <typename T>
    static task::Task<void> AwaitAsync(const task::Task<T>& awaited, RemainingMs remainingMs,
                                       task::CancellationToken cancellation, std::string step,
                                       platform::FrameLoop* loop = nullptr) {
        return Await(Watch(awaited), std::move(remainingMs), std::move(cancellation), std::move(step), loop);
    }

    // Waits `milliseconds` of the budget's clock, or less when the budget runs
    // out first: the pause between two attempts of a boot step. A cancellation
    // ends the wait with OperationCanceledException.
    static task::Task<void> WaitAsync(int64_t milliseconds, RemainingMs remainingMs, task::CancellationToken cancellation,
                                      platform::FrameLoop* loop = nullptr);

private:
    // A type-free view of a task, so the race itself is compiled once.
    struct Watched {
        std::function<bool()> isCompleted;
        std::function<bool()> isFaulted;
        std::function<std::exception_ptr()> error;
    };

    template <typename T>
    static Watched Watch(const task::Task<T>& awaited) {
        return {[awaited] { return awaited.IsCompleted(); }, [awaited] { return awaited.IsFaulted(); },
                [awaited] { return awaited.Exception(); }};
    }

    static task::Task<bool> TryAwait(Watched watched, RemainingMs remainingMs, task::CancellationToken cancellation,
                                     platform::FrameLoop* loop);
    static task::Task<void> Await(Watched watched, RemainingMs remainingMs, task::CancellationToken cancellation,
                                  std::string step, platform::FrameLoop* loop);
};

} // namespace Orchardy::Scripts::Core
