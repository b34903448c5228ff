#include "core/extensions/TaskExtension.h"

#include "platform/task/CancellationRegistration.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/OperationCanceledException.h"

namespace Orchardy::Scripts::Core {

namespace {

// Resolves `signal` when `task` ends, whatever its outcome.
task::Task<void> SignalWhenEnded(task::Task<void> task, task::CompletionSource<void> signal) {
    try {
        co_await task;
    } catch (...) {
    }
    signal.TrySetResult();
}

} // namespace

task::Task<void> TaskExtension::WaitOrCancel(task::Task<void> task, task::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    task::CompletionSource<void> ended;
    task::CancellationRegistration registration = token.Register([ended]() mutable { ended.TrySetResult(); });
    task::Task<void> watcher = SignalWhenEnded(std::move(task), ended);
    co_await ended.task();
    registration.Dispose();
    token.ThrowIfCancellationRequested();
}

task::Task<bool> TaskExtension::WhenCanceled(const task::CancellationToken& token) {
    if (!token.CanBeCanceled()) {
        // A token that can never be cancelled has nowhere to keep the source,
        // and a dropped source would end its task canceled; one shared source
        // that nobody decides keeps these tasks pending for good.
        static const task::CompletionSource<bool> never;
        return never.task();
    }
    task::CompletionSource<bool> source;
    (void)token.Register([source]() mutable { source.TrySetResult(true); });
    return source.task();
}

task::CancellationToken TaskExtension::RefreshToken(std::optional<task::CancellationTokenSource>& tokenSource) {
    if (tokenSource) {
        tokenSource->Cancel();
        tokenSource->Dispose();
    }
    tokenSource.emplace();
    return tokenSource->Token();
}

} // namespace Orchardy::Scripts::Core
