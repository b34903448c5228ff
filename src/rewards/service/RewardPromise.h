#pragma once
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/CompletionSource.h"
#include "rewards/service/IRewardPromise.h"

#include <deque>
#include <optional>
#include <vector>

namespace Orchardy::Scripts::Rewards {

class IStateInterceptor;

// The state machine of one reward. Requests made while a change is being
// dispatched (from a hook or a subscriber) are queued and run right after the
// current step, inside the same outer call, so hooks may chain states safely.
class RewardPromise final : public IRewardPromise, public std::enable_shared_from_this<RewardPromise> {
public:
    // No uid gives a fresh one: 32 lower-case hex digits.
    static std::shared_ptr<RewardPromise> Create(RewardData data, std::optional<std::string> uid = std::nullopt);
    RewardPromise(RewardData data, std::string uid);
    ~RewardPromise() override;
    RewardPromise(const RewardPromise&) = delete;
    RewardPromise& operator=(const RewardPromise&) = delete;

    static std::string NewUid();

    const std::string& uid() const override { return uid_; }
    const RewardData& data() const override { return data_; }
    const rx::IReadOnlyReactiveProperty<EPromiseState>& stateRx() const override { return stateRx_; }
    bool isInnerPromise() const override { return parent_ != nullptr; }
    std::shared_ptr<IRewardPromise> parentPromise() const override { return parent_; }
    bool isToEnqueue() const override { return isToEnqueue_; }

    RewardPromise& Grant(bool isEnqueue) override;
    RewardPromise& ApplyGrant() override;
    RewardPromise& Complete() override;
    task::Task<> WaitUntilComplete() override;
    void Skip(std::string_view reason) override;

    EPromiseState currentState() const { return stateRx_.Value(); }
    bool isFailed() const { return isFailed_; }
    rx::Observable<std::shared_ptr<RewardPromise>> onStateChanged() const { return onStateChanged_.AsObservable(); }
    rx::Observable<std::string> onSkipped() const { return onSkipped_.AsObservable(); }
    rx::Observable<std::shared_ptr<IRewardPromise>> onParentChanged() const { return onParentChanged_.AsObservable(); }

    // Not owned: the controller holds the promise, not the other way round.
    // A controller released while its promise can still change (a restart's
    // saved promise whose controller was replaced) leaves a promise without
    // hooks, never one that calls into freed memory.
    void SetInterceptor(std::weak_ptr<IStateInterceptor> interceptor) { interceptor_ = std::move(interceptor); }
    void SetParent(std::shared_ptr<IRewardPromise> promise);
    void Dispose();

    // "uid=..., data=[...], currentState=Granting"
    std::string ToString() const;

private:
    void SetState(EPromiseState newState);
    void Dispatch();
    void ReleaseWaiters();

    std::string uid_;
    RewardData data_;
    std::shared_ptr<IRewardPromise> parent_;
    bool isToEnqueue_ = false;
    rx::ReactiveProperty<EPromiseState> stateRx_{EPromiseState::Registered};
    rx::Subject<std::shared_ptr<RewardPromise>> onStateChanged_;
    rx::Subject<std::string> onSkipped_;
    rx::Subject<std::shared_ptr<IRewardPromise>> onParentChanged_;
    bool isFailed_ = false;
    bool isDispatching_ = false;
    bool isDisposed_ = false;
    std::deque<EPromiseState> pendingTransitions_;
    std::weak_ptr<IStateInterceptor> interceptor_;
    task::CancellationTokenSource cts_;
    std::vector<task::CompletionSource<>> waiters_;
};

} // namespace Orchardy::Scripts::Rewards
