/*
 * Moves one reward through Registered, Granting, Granted and Completed, ignoring a request that
 * does not fit the current state. Requests go through SetState into a queue, and Dispatch drains
 * it, calling the interceptor before and after each change and subscribers in between. Skip and
 * completion both end in Dispose, which releases waiters and closes the streams.
 */
#include "rewards/service/RewardPromise.h"

#include "core/utils/ProcessRandom.h"
#include "platform/core/Random.h"
#include "rewards/service/IStateInterceptor.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>


namespace Orchardy::Scripts::Rewards {

std::shared_ptr<RewardPromise> RewardPromise::Create(RewardData data, std::optional<std::string> uid) {
    return std::make_shared<RewardPromise>(std::move(data), uid ? std::move(*uid) : NewUid());
}

RewardPromise::RewardPromise(RewardData data, std::string uid) : uid_(std::move(uid)), data_(std::move(data)) {}

RewardPromise::~RewardPromise() { ReleaseWaiters(); }

std::string RewardPromise::NewUid() {
    // Uids only need to be unique across runs, so one generator serves every
    // promise; the service keeps promises ordered by uid, so a seeded run
    // must draw the same uids to handle its rewards in the same order.
    static platform::Random random(Core::Utils::FreshSeed());
    return fmt::format("{:016x}{:016x}", random.NextU64(), random.NextU64());
}

RewardPromise& RewardPromise::Grant(bool isEnqueue) {
    // An inner promise is enqueued only if its parent is too: Grant(true) under a parent whose
    // flag is false stores false.
    isToEnqueue_ = parent_ ? isEnqueue && parent_->isToEnqueue() : isEnqueue;
    if (currentState() == EPromiseState::Registered) SetState(EPromiseState::Granting);
    return *this;
}

RewardPromise& RewardPromise::ApplyGrant() {
    // The check sees the applied state, not the queued one. Called from a before-Granting hook
    // this does nothing, as the state is still Registered; from the after hook it works.
    if (currentState() == EPromiseState::Granting) SetState(EPromiseState::Granted);
    return *this;
}

RewardPromise& RewardPromise::Complete() {
    if (currentState() == EPromiseState::Granted) SetState(EPromiseState::Completed);
    return *this;
}

task::Task<> RewardPromise::WaitUntilComplete() {
    // A finished promise has already released its waiters, so a new one would never be resolved.
    // Waiters are also released on a skip, so the end of the task does not prove the reward was
    // granted.
    if (currentState() == EPromiseState::Completed || isFailed_ || isDisposed_) return task::CompletedTask();
    waiters_.emplace_back();
    return waiters_.back().task();
}

void RewardPromise::Skip(std::string_view reason) {
    if (isFailed_) return;
    Core::DebugExtension::ReportErrorAsException(
        fmt::format("Reward promise skipped. promise=[{}]. Reason: {}.", ToString(), reason));
    // Set before anything is released or announced, so code that runs as a result already sees the
    // failure and a nested Skip returns at once.
    isFailed_ = true;
    cts_.Cancel();
    ReleaseWaiters();
    onSkipped_.OnNext(std::string(reason));
    Dispose();
}

void RewardPromise::SetParent(std::shared_ptr<IRewardPromise> promise) {
    parent_ = std::move(promise);
    if (!isFailed_) onParentChanged_.OnNext(parent_);
}

void RewardPromise::Dispose() {
    if (isDisposed_) return;
    isDisposed_ = true;
    cts_.Cancel();
    ReleaseWaiters();
    onStateChanged_.OnCompleted();
    onSkipped_.OnCompleted();
    onParentChanged_.OnCompleted();
}

std::string RewardPromise::ToString() const {
    return fmt::format("uid={}, data=[{}], currentState={}", uid_, data_.ToString(), PromiseStateName(currentState()));
}

void RewardPromise::SetState(EPromiseState newState) {
    pendingTransitions_.push_back(newState);
    // If an after-Granting hook calls ApplyGrant, Granted is queued and the call returns with the
    // state still Granting; the outer loop applies it once the hook is done.
    if (isDispatching_) return;   // the running dispatch further up the stack takes it next
    isDispatching_ = true;
    try {
        Dispatch();
    } catch (...) {
        // Without this reset, later requests would be queued but never dispatched.
        isDispatching_ = false;
        throw;
    }
    isDispatching_ = false;
}

void RewardPromise::Dispatch() {
    // Keeps the promise alive when a subscriber drops the last outside handle.
    const auto self = weak_from_this().lock();
    while (!pendingTransitions_.empty()) {
        const EPromiseState current = currentState();
        const EPromiseState next = pendingTransitions_.front();
        pendingTransitions_.pop_front();
        if (!IsLegalPromiseTransition(current, next)) {
            Core::DebugExtension::ReportErrorAsException(fmt::format("Illegal reward promise transition {} -> {}. promise=[{}]",
                                                                     PromiseStateName(current), PromiseStateName(next),
                                                                     ToString()));
            return;
        }
        // Each hook holds its controller for the length of the call.
        if (const auto interceptor = interceptor_.lock()) interceptor->OnBeforeStateChanged(*this, next);
        // A before hook can veto the step by skipping: a Skip before Granted leaves the state at
        // Granting.
        if (isFailed_) return;
        stateRx_.SetValue(next);
        if (self) onStateChanged_.OnNext(self);
        if (const auto interceptor = interceptor_.lock()) interceptor->OnAfterStateChanged(*this, next);
        if (isFailed_) return;
        if (next == EPromiseState::Completed) {
            // Comes after the event and the after hook, so both see Completed before the streams
            // close.
            Dispose();
            return;
        }
    }
}

void RewardPromise::ReleaseWaiters() {
    // The list is moved out first because resolving a waiter may run code that calls back into
    // this promise.
    auto waiters = std::move(waiters_);
    waiters_.clear();
    for (auto& waiter : waiters) waiter.TrySetResult();
}

} // namespace Orchardy::Scripts::Rewards
