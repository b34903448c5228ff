#include "platform/tween/TweenTask.h"

#include "platform/task/CancellationRegistration.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenCore.h"

#include <memory>

namespace platform::tween {

task::Task<void> AsTask(const Tween& tween, const task::CancellationToken& token) {
    if (tween.IsComplete()) return task::CompletedTask();
    if (!tween.IsActive()) return task::FromCanceled<void>(token);
    if (token.IsCancellationRequested()) {
        Tween(tween).Kill(false);
        return task::FromCanceled<void>(token);
    }
    task::CompletionSource<void> source;
    // Shared by both hooks: the registration must be dropped when the tween
    // ends, or the token would keep the tween alive.
    auto registration = std::make_shared<task::CancellationRegistration>();
    Tween handle = tween;
    handle.OnComplete([source]() mutable { source.TrySetResult(); });
    // The engine's hook rather than OnKill: an owner's end drops the tween's
    // callbacks, and the awaiting task must still learn that it ended.
    auto& core = *tween.core();
    core.onEnded = [previous = std::move(core.onEnded), source, registration, token](bool completed) mutable {
        if (previous) previous(completed);
        registration->Dispose();
        source.TrySetCanceled(token);
    };
    if (token.CanBeCanceled()) {
        // The callback holds the tween only while the registration lives.
        *registration = token.Register([handle]() mutable { handle.Kill(false); });
    }
    return source.task();
}

} // namespace platform::tween
