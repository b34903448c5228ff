/*
 * Turns a scene operation's completion callback into a task; whichever comes first, completion or
 * cancellation, settles it.
 */
#include "platform/scene/SceneLoadTask.h"

#include "platform/scene/SceneLoadOperation.h"
#include "platform/task/CompletionSource.h"

#include <stdexcept>
#include <string>

namespace platform::scene {

task::Task<Scene*> AsTask(std::shared_ptr<SceneLoadOperation> operation, task::CancellationToken token) {
    task::CompletionSource<Scene*> source;
    if (!operation) {
        source.TrySetException(std::make_exception_ptr(std::invalid_argument("no scene operation to await")));
        return source.task();
    }
    // Checked before anything is hooked up, so a token cancelled beforehand wins even over an
    // operation that has already finished.
    if (token.IsCancellationRequested()) {
        source.TrySetCanceled(token);
        return source.task();
    }
    // The registration lives in the completion handler, so it goes once the
    // operation is done and cannot fire on a finished task.
    auto registration = std::make_shared<task::CancellationRegistration>(
        token.Register([source, token]() mutable { source.TrySetCanceled(token); }));
    // For an operation that is already done this handler runs at once, so the task comes back
    // settled. Otherwise the operation's handler list keeps the source and the registration alive
    // until then.
    operation->OnCompleted([source, registration](const SceneLoadOperation& op) mutable {
        registration->Dispose();
        if (op.succeeded()) {
            source.TrySetResult(op.scene());
        } else {
            source.TrySetException(std::make_exception_ptr(std::runtime_error(
                "scene '" + op.sceneName() + "' " + (op.kind() == SceneLoadOperation::Kind::Load ? "load" : "unload") +
                " failed: " + op.error())));
        }
    });
    return source.task();
}

} // namespace platform::scene
