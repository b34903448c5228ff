#include "platform/task/CancellationState.h"

#include "platform/core/Log.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Scheduler.h"
#include "platform/task/UnobservedExceptionHandler.h"

#include <algorithm>

namespace task::detail {

namespace {
constexpr size_t kMaxSpare = 4096;
}

CancellationState::~CancellationState() {
    StopTimer();
    // Linked nodes hold themselves; let go of them.
    for (auto* node = TakeList(); node;) {
        auto* next = node->next;
        node->alive = false;
        node->self.reset();
        node = next;
    }
}

void CancellationState::Link(const std::shared_ptr<CancellationNode>& node) {
    node->self = node;
    node->prev = tail_;
    node->next = nullptr;
    if (tail_) tail_->next = node.get();
    else head_ = node.get();
    tail_ = node.get();
}

void CancellationState::Unlink(CancellationNode& node) {
    if (node.prev) node.prev->next = node.next;
    else head_ = node.next;
    if (node.next) node.next->prev = node.prev;
    else tail_ = node.prev;
    node.prev = node.next = nullptr;
    auto held = std::move(node.self);
    if (spare_.size() < kMaxSpare) spare_.push_back(std::move(held));
}

CancellationNode* CancellationState::TakeList() {
    auto* head = head_;
    head_ = tail_ = nullptr;
    return head;
}

void CancellationState::Cancel() {
    if (canceled_ || disposed_) return;
    canceled_ = true;
    // Callbacks may resume code that drops the last source or token.
    auto self = shared_from_this();
    StopTimer();
    DisposeParents();
    // Callbacks that dispose later registrations only mark them (see
    // Unregister), so the chain stays whole while it is walked.
    for (auto* node = TakeList(); node;) {
        const auto held = std::move(node->self);
        auto* next = node->next;
        node->prev = node->next = nullptr;
        if (node->alive) {
            node->alive = false;
            auto callback = std::move(node->callback);
            try {
                callback();
            } catch (const OperationCanceledException&) {
                // Cancelling from inside cancellation is not a failure.
            } catch (...) {
                ReportUnobserved(std::current_exception());
            }
        }
        node = next;
    }
}

void CancellationState::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    StopTimer();
    DisposeParents();
    for (auto* node = TakeList(); node;) {
        const auto held = std::move(node->self);
        auto* next = node->next;
        node->prev = node->next = nullptr;
        node->alive = false;
        node->callback = nullptr;
        node = next;
    }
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
    Link(node);
    return CancellationRegistration(weak_from_this(), std::move(node));
}

void CancellationState::Unregister(CancellationNode& node) {
    if (!node.alive) return;
    node.alive = false;
    node.callback = nullptr;
    // While cancelling, the list is being walked: the walk lets go of it.
    if (canceled_) return;
    Unlink(node);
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
