#pragma once
#include "platform/task/CancellationToken.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"

#include <optional>

namespace Orchardy::Scripts::Core {

// Cancellation helpers for tasks that cannot take a token themselves.
class TaskExtension {
public:
    // Cancelled token: ends canceled at once. Otherwise waits for whichever
    // comes first, the task ending or the token being cancelled, then ends
    // canceled when the token is cancelled, else normally. The task's own
    // failure is swallowed: callers only care that it is over.
    static task::Task<void> WaitOrCancel(task::Task<void> task, task::CancellationToken token);

    // The same wait, then the task's result; here a failure of the task is
    // raised to the caller.
    template <typename T>
    static task::Task<T> WaitOrCancel(task::Task<T> task, task::CancellationToken token) {
        co_await WaitOrCancel(Ended(task), token);
        co_return co_await task;
    }

    // Completes with true once the token is cancelled, and never otherwise.
    // The registration stays on the token for its lifetime.
    static task::Task<bool> WhenCanceled(const task::CancellationToken& token);

    // Cancels and disposes the source held in `tokenSource` (if any), puts a
    // new one in its place and returns its token: restarting an operation
    // cancels the one before.
    static task::CancellationToken RefreshToken(std::optional<task::CancellationTokenSource>& tokenSource);

private:
    // Ends normally when `task` ends in any way.
    template <typename T>
    static task::Task<void> Ended(task::Task<T> task) {
        try {
            co_await task;
        } catch (...) {
        }
    }
};

} // namespace Orchardy::Scripts::Core
