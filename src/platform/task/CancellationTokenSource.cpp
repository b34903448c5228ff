/*
 * Drives the shared state from its owning side: tokens copy the pointer, while cancel requests,
 * timers and disposal are forwarded to the state. Tokens share ownership, so they can outlive the
 * source and still read its flags. Once disposed, the source logs and ignores further cancel
 * requests.
 */
#include "platform/task/CancellationTokenSource.h"

#include "platform/core/Log.h"
#include "platform/task/CancellationState.h"

namespace task {

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource::~CancellationTokenSource() { Dispose(); }

CancellationTokenSource::CancellationTokenSource(CancellationTokenSource&& other) noexcept = default;

CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&& other) noexcept {
    if (this != &other) {
        // The old state is disposed before it is replaced, since its tokens may keep it alive with
        // callbacks still registered.
        Dispose();
        state_ = std::move(other.state_);
    }
    return *this;
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const CancellationToken& a,
                                                                         const CancellationToken& b) {
    CancellationTokenSource linked;
    // Parent callbacks hold the state weakly, so a registration does not by itself keep it alive;
    // one firing after it is gone does nothing.
    std::weak_ptr<detail::CancellationState> weak = linked.state_;
    for (const auto* parent : {&a, &b}) {
        if (!parent->CanBeCanceled()) continue;
        // If `a` is already canceled, the result is canceled here and `b` is never registered
        // with.
        if (parent->IsCancellationRequested()) {
            linked.Cancel();
            break;
        }
        linked.state_->AddParentRegistration(parent->Register([weak] {
            if (auto state = weak.lock()) state->Cancel();
        }));
    }
    return linked;
}

CancellationToken CancellationTokenSource::Token() const { return state_ ? CancellationToken(state_) : CancellationToken(); }

bool CancellationTokenSource::IsCancellationRequested() const { return state_ && state_->canceled(); }

// A moved-from source has no state and counts as disposed, which keeps the methods below from
// dereferencing null.
bool CancellationTokenSource::IsDisposed() const { return !state_ || state_->disposed(); }

void CancellationTokenSource::Cancel() {
    if (IsDisposed()) {
        platform::Log::Warning("[Task] Cancel on a disposed token source is ignored");
        return;
    }
    // Keeps the state alive if a callback destroys this source.
    auto state = state_;
    state->Cancel();
}

void CancellationTokenSource::CancelAfter(int milliseconds, DelayType type, platform::FrameLoop* loop) {
    if (IsDisposed()) {
        platform::Log::Warning("[Task] CancelAfter on a disposed token source is ignored");
        return;
    }
    state_->StartTimer(milliseconds, type, loop);
}

void CancellationTokenSource::CancelAfterFrames(int frames, platform::FrameLoop* loop) {
    if (IsDisposed()) {
        platform::Log::Warning("[Task] CancelAfterFrames on a disposed token source is ignored");
        return;
    }
    state_->StartFrameTimer(frames, loop);
}

void CancellationTokenSource::Dispose() {
    if (state_) state_->Dispose();
}

} // namespace task
