#pragma once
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

struct CancellationNode {
    std::function<void()> callback;
    bool alive = true;
    // The state's list, in registration order; `self` is the list's hold on
    // a linked node.
    CancellationNode* prev = nullptr;
    CancellationNode* next = nullptr;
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

    // Linked sources follow their parents through these registrations.
    void AddParentRegistration(CancellationRegistration registration);
    // Replaces any pending timer; the timer cancels this state when it fires.
    void StartTimer(int milliseconds, DelayType type, platform::FrameLoop* loop);
    void StartFrameTimer(int frames, platform::FrameLoop* loop);

private:
    void StopTimer();
    void DisposeParents();
    void Link(const std::shared_ptr<CancellationNode>& node);
    void Unlink(CancellationNode& node);
    // Takes the whole list; its nodes stay chained for the caller to walk.
    CancellationNode* TakeList();

    bool canceled_ = false;
    bool disposed_ = false;
    CancellationNode* head_ = nullptr;
    CancellationNode* tail_ = nullptr;
    // Unregistered nodes, reused by Register once no registration holds them,
    // so that waiting on one token every frame allocates nothing.
    std::vector<std::shared_ptr<CancellationNode>> spare_;
    std::vector<CancellationRegistration> parents_;
    // Stops the running timer wait when the timer is replaced or disposed.
    std::shared_ptr<CancellationState> timerStop_;
};

} // namespace task::detail
