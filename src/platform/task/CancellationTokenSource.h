#pragma once
#include "platform/task/CancellationToken.h"
#include "platform/task/TaskStatus.h"

#include <memory>

namespace platform {
class FrameLoop;
}

namespace task {

namespace detail {
class CancellationState;
}

// Owns the right to cancel. Move-only; destroying it disposes it. Tokens
// handed out stay valid after that but can no longer be canceled.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    ~CancellationTokenSource();
    CancellationTokenSource(CancellationTokenSource&& other) noexcept;
    CancellationTokenSource& operator=(CancellationTokenSource&& other) noexcept;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;

    // A source canceled when either token is (at once when one already is).
    static CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& a, const CancellationToken& b);

    CancellationToken Token() const;
    bool IsCancellationRequested() const;
    bool IsDisposed() const;

    // Runs the registered callbacks once, in the order they were registered.
    // Ignored after Dispose.
    void Cancel();
    // Cancels when the time has passed on the loop (default: FrameLoop::Current()).
    // Real time by default, as a time-out should be; a later call replaces
    // the timer. Like every wait it fires one frame later at the earliest.
    void CancelAfter(int milliseconds, DelayType type = DelayType::Realtime, platform::FrameLoop* loop = nullptr);
    void CancelAfterFrames(int frames, platform::FrameLoop* loop = nullptr);
    // Stops the timer, leaves the parents of a linked source and drops every
    // registered callback without running it.
    void Dispose();

private:
    std::shared_ptr<detail::CancellationState> state_;
};

} // namespace task
