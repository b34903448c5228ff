/*
 * Waits for a task or a pause until the caller's millisecond budget is spent. TryAwait does the
 * waiting and reports completion; Await builds on it and turns a timeout or a failure into an
 * exception.
 */
#include "core/boot/BootRace.h"

#include "core/boot/BootTimeoutError.h"
#include "platform/task/Waits.h"

#include <stdexcept>

namespace Orchardy::Scripts::Core {

task::Task<bool> BootRace::TryAwait(Watched watched, RemainingMs remainingMs, task::CancellationToken cancellation,
                                    platform::FrameLoop* loop) {
    if (!remainingMs || remainingMs() < 1) co_return watched.isCompleted();
    co_await task::WaitUntil([&watched, &remainingMs] { return watched.isCompleted() || remainingMs() < 1; },
                             cancellation, loop);
    // Asked again because the clock may have ended the wait; a task that has completed by then
    // still counts.
    co_return watched.isCompleted();
}

task::Task<void> BootRace::Await(Watched watched, RemainingMs remainingMs, task::CancellationToken cancellation,
                                 std::string step, platform::FrameLoop* loop) {
    const bool completed = co_await TryAwait(watched, std::move(remainingMs), std::move(cancellation), loop);
    if (!completed) throw BootTimeoutError(step + ": exceeded the budget");
    if (!watched.isFaulted()) co_return;
    if (std::exception_ptr error = watched.error()) std::rethrow_exception(error);
    throw std::runtime_error(step + " failed");
}

task::Task<void> BootRace::WaitAsync(int64_t milliseconds, RemainingMs remainingMs, task::CancellationToken cancellation,
                                     platform::FrameLoop* loop) {
    if (!remainingMs) co_return;
    // The target is a reading of the falling budget: with 5000 left and a pause of 2000, the wait
    // ends at 3000.
    const int64_t until = remainingMs() - milliseconds;
    co_await task::WaitUntil(
        [&remainingMs, &until] {
            const int64_t left = remainingMs();
            return left <= until || left < 1;
        },
        cancellation, loop);
}

} // namespace Orchardy::Scripts::Core
