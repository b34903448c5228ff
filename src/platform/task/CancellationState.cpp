#include "platform/task/CancellationState.h"

#include "platform/core/Log.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Scheduler.h"
#include "platform/task/UnobservedExceptionHandler.h"

#include <algorithm>

namespace task::detail {

namespace {

constexpr size_t kMaxSpare = 4096;

void FireNode(CancellationHook& hook, CancellationState&) {
    auto& node = static_cast<CancellationNode&>(hook);
    // The callback may dispose its own registration, the last other hold.
    const auto held = std::move(node.self);
    node.alive = false;
    auto callback = std::move(node.callback);
    node.callback = nullptr;
    callback();
}

} // namespace

CancellationNode::CancellationNode() : CancellationHook(&FireNode) {}

void CancellationHook::UnlinkFromState() noexcept { state_->Unlink(*this); }

CancellationState::~CancellationState() {
    StopTimer();
    DropAll(false);
}

void CancellationState::Append(CancellationHook& hook) noexcept {
    hook.state_ = this;
    hook.prev_ = tail_;
    hook.next_ = nullptr;
    if (tail_) tail_->next_ = &hook;
    else head_ = &hook;
    tail_ = &hook;
}

void CancellationState::Unlink(CancellationHook& hook) noexcept {
    if (hook.prev_) hook.prev_->next_ = hook.next_;
    else head_ = hook.next_;
    if (hook.next_) hook.next_->prev_ = hook.prev_;
    else tail_ = hook.prev_;
    hook.prev_ = hook.next_ = nullptr;
    hook.state_ = nullptr;
}

void CancellationState::DropAll(bool clearCallbacks) noexcept {
    while (head_) {
        CancellationHook& hook = *head_;
        Unlink(hook);
        if (hook.fire_ != &FireNode) continue;
        auto& node = static_cast<CancellationNode&>(hook);
        const auto held = std::move(node.self); // the node may go with it
        node.alive = false;
        if (clearCallbacks) node.callback = nullptr;
    }
}

void CancellationState::Cancel() {
    if (canceled_ || disposed_) return;
    canceled_ = true;
    cancelling_ = true;
    // Callbacks may resume code that drops the last source or token.
    auto self = shared_from_this();
    StopTimer();
    DisposeParents();
    // Each is unlinked before it runs, so whatever it disposes or destroys,
    // the head is always the next one due.
    while (head_) {
        CancellationHook& hook = *head_;
        Unlink(hook);
        try {
            hook.fire_(hook, *this);
        } catch (const OperationCanceledException&) {
            // Cancelling from inside cancellation is not a failure.
        } catch (...) {
            ReportUnobserved(std::current_exception());
        }
    }
    cancelling_ = false;
}

void CancellationState::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    StopTimer();
    DisposeParents();
    // Disposed from a callback while cancelling, the rest still run.
    if (!cancelling_) DropAll(true);
}

void CancellationState::Link(CancellationHook& hook) {
    hook.Unlink();
    if (canceled_) {
        hook.fire_(hook, *this);
        return;
    }
    if (disposed_) return;
    Append(hook);
}

CancellationRegistration CancellationState::Register(std::function<void()> callback) {
    if (canceled_) {
        callback();
        return {};
    }
    if (disposed_) return {};
    std::shared_ptr<CancellationNode> node;
    // The last one given back may still be held by the registration giving it back.
    if (!spare_.empty() && spare_.back().use_count() == 1) {
        node = std::move(spare_.back());
        spare_.pop_back();
        node->alive = true;
    } else {
        node = std::make_shared<CancellationNode>();
    }
    node->callback = std::move(callback);
    node->self = node;
    Append(*node);
    return CancellationRegistration(weak_from_this(), std::move(node));
}

void CancellationState::Unregister(CancellationNode& node) {
    if (!node.alive) return;
    node.alive = false;
    node.callback = nullptr;
    if (!node.linked()) return;
    Unlink(node);
    auto held = std::move(node.self);
    if (spare_.size() < kMaxSpare) spare_.push_back(std::move(held));
}

void CancellationState::AddParentRegistration(CancellationRegistration registration) {
    parents_.push_back(std::move(registration));
}

void CancellationState::DisposeParents() {
    for (auto& parent : parents_) parent.Dispose();
    parents_.clear();
}

void CancellationState::StopTimer() {
    if (!timerStop_) return;
    // Moved out first: cancelling resumes the timer's wait, which must find no timer to stop.
    auto stop = std::move(timerStop_);
    stop->Cancel();
}

namespace {

void ArmTimer(const std::shared_ptr<CancellationState>& target, Task<void> timer) {
    std::weak_ptr<CancellationState> weak = target;
    timer.state()->OnCompleted([weak](TaskCore& wait) {
        if (wait.status() != TaskStatus::Succeeded) return;
        if (auto state = weak.lock()) state->Cancel();
    });
}

} // namespace

void CancellationState::StartTimer(int milliseconds, DelayType type, platform::FrameLoop* loop) {
    if (canceled_ || disposed_) return;
    auto* scheduler = Scheduler::For(loop);
    if (!scheduler) {
        platform::Log::Error("[Task] CancelAfter needs a frame loop; the source will not cancel by itself");
        return;
    }
    StopTimer();
    timerStop_ = std::make_shared<CancellationState>();
    ArmTimer(shared_from_this(), scheduler->AfterTime(milliseconds / 1000.0, type, CancellationToken(timerStop_)));
}

void CancellationState::StartFrameTimer(int frames, platform::FrameLoop* loop) {
    if (canceled_ || disposed_) return;
    auto* scheduler = Scheduler::For(loop);
    if (!scheduler) {
        platform::Log::Error("[Task] CancelAfterFrames needs a frame loop; the source will not cancel by itself");
        return;
    }
    StopTimer();
    timerStop_ = std::make_shared<CancellationState>();
    ArmTimer(shared_from_this(), scheduler->AfterFrames(frames, CancellationToken(timerStop_)));
}

} // namespace task::detail
