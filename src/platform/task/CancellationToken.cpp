/*
 * Answers token queries by forwarding to the shared state; a token without one reports no
 * cancellation and registers nothing.
 */
#include "platform/task/CancellationToken.h"

#include "platform/task/CancellationState.h"
#include "platform/task/OperationCanceledException.h"

namespace task {

bool CancellationToken::IsCancellationRequested() const { return state_ && state_->canceled(); }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException(*this);
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    // Either case gives back an empty registration, so the state never receives a callback it
    // cannot call.
    if (!callback || !state_) return {};
    return state_->Register(std::move(callback));
}

void CancellationToken::Watch(detail::CancellationHook& hook) const {
    if (state_) state_->Link(hook);
}

} // namespace task
