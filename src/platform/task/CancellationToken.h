#pragma once
#include "platform/task/CancellationHook.h"
#include "platform/task/CancellationRegistration.h"

#include <functional>
#include <memory>

namespace task {

namespace detail {
class CancellationState;
}

// A read-only view of a CancellationTokenSource, handed to the work it may
// stop. Copies are cheap and all see the same source.
class CancellationToken {
public:
    // A token nothing can cancel.
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    // False for None(): waits skip registering on such tokens.
    bool CanBeCanceled() const { return state_ != nullptr; }
    // Throws OperationCanceledException carrying this token.
    void ThrowIfCancellationRequested() const;

    // Runs `callback` once when cancellation is requested, or at once when it
    // already has been. The registration stays until it is disposed, the
    // source is disposed, or the callback has run.
    CancellationRegistration Register(std::function<void()> callback) const;

    // Engine-internal: Register for a hook its owner keeps (see
    // CancellationHook); nothing happens on a token nothing can cancel.
    void Watch(detail::CancellationHook& hook) const;
    // Engine-internal: whether `hook` is linked to this token's source.
    bool IsWatchedBy(const detail::CancellationHook& hook) const {
        return state_ && hook.watched() == state_.get();
    }

    friend bool operator==(const CancellationToken& a, const CancellationToken& b) { return a.state_ == b.state_; }

    // Engine-internal: tokens are made by their source.
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}

private:
    std::shared_ptr<detail::CancellationState> state_;
};

} // namespace task
