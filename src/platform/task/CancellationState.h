#pragma once
#include "platform/task/CancellationHook.h"
#include "platform/task/CancellationRegistration.h"
#include "platform/task/TaskStatus.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class FrameLoop;
}

namespace task::detail {

// A registration made through the public API: a hook that runs a callback.
// `self` is the state's hold on it while it is linked.
struct CancellationNode : CancellationHook {
    CancellationNode();
    std::function<void()> callback;
    bool alive = true;
    std::shared_ptr<CancellationNode> self;
};

// The shared heart of a token source and its tokens. Engine-internal.
class CancellationState : public std::enable_shared_from_this<CancellationState> {
public:
    ~CancellationState();

    bool canceled() const { return canceled_; }
    bool disposed() const { return disposed_; }

    void Cancel();
    void Dispose();
    CancellationRegistration Register(std::function<void()> callback);
    void Unregister(CancellationNode& node);
    // Chains `hook` in after every earlier registration; fires it at once
    // when cancellation was already requested, and leaves it out once disposed.
    void Link(CancellationHook& hook);

    // Linked sources follow their parents through these registrations.
    void AddParentRegistration(CancellationRegistration registration);
    // Replaces any pending timer; the timer cancels this state when it fires.
    void StartTimer(int milliseconds, DelayType type, platform::FrameLoop* loop);
    void StartFrameTimer(int frames, platform::FrameLoop* loop);

private:
    void StopTimer();
    void DisposeParents();
    friend class CancellationHook;
    void Append(CancellationHook& hook) noexcept;
    void Unlink(CancellationHook& hook) noexcept;
    // Unlinks every hook without running any.
    void DropAll(bool clearCallbacks) noexcept;

    bool canceled_ = false;
    bool disposed_ = false;
    bool cancelling_ = false;
    // Every registration, hooks and nodes alike, in registration order.
    CancellationHook* head_ = nullptr;
    CancellationHook* tail_ = nullptr;
    // Unregistered nodes, reused by Register once no registration holds them,
    // so that waiting on one token every frame allocates nothing.
    std::vector<std::shared_ptr<CancellationNode>> spare_;
    std::vector<CancellationRegistration> parents_;
    // Stops the running timer wait when the timer is replaced or disposed.
    std::shared_ptr<CancellationState> timerStop_;
};

} // namespace task::detail
