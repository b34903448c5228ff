#include "platform/task/CancellationState.h"

#include "platform/core/Log.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Scheduler.h"
#include "platform/task/UnobservedExceptionHandler.h"

#include <algorithm>

namespace task::detail {

CancellationState::~CancellationState() { StopTimer(); }

void CancellationState::Cancel() {
    if (canceled_ || disposed_) return;
    canceled_ = true;
    // Callbacks may resume code that drops the last source or token.
    auto self = shared_from_this();
    StopTimer();
    DisposeParents();
    const auto nodes = std::move(nodes_);
    nodes_.clear();
    deadNodes_ = 0;
    for (const auto& node : nodes) {
        // A callback may have disposed a later registration.
        if (!node->alive) continue;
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
}

void CancellationState::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    StopTimer();
    DisposeParents();
    for (auto& node : nodes_) {
        node->alive = false;
        node->callback = nullptr;
    }
    nodes_.clear();
    deadNodes_ = 0;
}

CancellationRegistration CancellationState::Register(std::function<void()> callback) {
    if (canceled_) {
        callback();
        return {};
    }
    if (disposed_) return {};
    // Dead nodes still in the list are the ones to reuse before making more;
    // only once there are enough of them, so a sweep pays for many registrations.
    if (spare_.empty() && deadNodes_ > 0 && deadNodes_ * 3 >= nodes_.size()) Compact();
    std::shared_ptr<CancellationNode> node;
    if (spare_.empty()) {
        node = std::make_shared<CancellationNode>();
    } else {
        node = std::move(spare_.back());
        spare_.pop_back();
        node->alive = true;
    }
    node->callback = std::move(callback);
    nodes_.push_back(node);
    return CancellationRegistration(weak_from_this(), std::move(node));
}

void CancellationState::Unregister(CancellationNode& node) {
    if (!node.alive) return;
    node.alive = false;
    node.callback = nullptr;
    ++deadNodes_;
    CompactIfSparse();
}

void CancellationState::CompactIfSparse() {
    if (deadNodes_ < 16 || deadNodes_ * 2 < nodes_.size()) return;
    Compact();
}

void CancellationState::Compact() {
    constexpr size_t kMaxSpare = 4096;
    // In place, keeping the order callbacks run in.
    size_t kept = 0;
    for (auto& node : nodes_) {
        if (node->alive) {
            nodes_[kept++] = std::move(node);
            continue;
        }
        if (node.use_count() == 1 && spare_.size() < kMaxSpare) spare_.push_back(std::move(node));
        node.reset();
    }
    nodes_.resize(kept);
    deadNodes_ = 0;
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
