/*
 * Turns a client's callback into a task. One shared state, owned by the request's callback, ties
 * together the completion source, the token's registration and the request handle. Cancelling the
 * token cancels the handle, and the callback that follows ends the task.
 */
#include "platform/net/HttpAsync.h"

#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"

#include <memory>

namespace platform::net {

namespace {

struct Pending {
    task::CompletionSource<HttpResponse> source;
    task::CancellationToken token;
    task::CancellationRegistration registration;
    RequestHandle handle;
};

} // namespace

task::Task<HttpResponse> SendAsync(IHttpClient& client, HttpRequest request, task::CancellationToken token) {
    if (token.IsCancellationRequested()) return task::FromCanceled<HttpResponse>(token);
    auto pending = std::make_shared<Pending>();
    pending->token = token;
    auto result = pending->source.task();
    pending->handle = client.Send(std::move(request), [pending](const HttpResponse& response) {
        pending->registration.Dispose();
        // Both must hold: a destroyed client also answers Cancelled, and without a cancelled token
        // that stays an ordinary result.
        if (response.error == HttpError::Cancelled && pending->token.IsCancellationRequested()) {
            pending->source.TrySetCanceled(pending->token);
            return;
        }
        pending->source.TrySetResult(response);
    });
    // Send never runs the callback itself, so the registration is stored before the callback can
    // dispose it.
    if (token.CanBeCanceled()) {
        // Weak: the request's callback owns the state; the token must not keep it alive.
        std::weak_ptr<Pending> weak = pending;
        pending->registration = token.Register([weak] {
            if (auto p = weak.lock()) p->handle.Cancel();
        });
    }
    return result;
}

} // namespace platform::net
