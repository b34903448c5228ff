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

// Bounds a platform task by what is left of the boot budget, waiting in game
// time on the frame loop.
class BootRace {
public:
    // Milliseconds left of the caller's budget, asked once when the race starts.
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
