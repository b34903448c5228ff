/*
 * Routes the before and after notices of a promise's state changes to one virtual hook each, so a
 * subclass overrides just the steps it needs. Construct must run first, since it sets the promise
 * and registers for the notices.
 */
#include "rewards/service/RewardController.h"

#include "rewards/service/RewardPromise.h"

namespace Orchardy::Scripts::Rewards {

void RewardController::Construct(IRewardService& rewardService, std::shared_ptr<RewardPromise> promise) {
    _rewardService = &rewardService;
    _promise = std::move(promise);
    // shared_from_this throws std::bad_weak_ptr on an object no shared pointer owns, which also
    // rules out this call in a constructor.
    _promise->SetInterceptor(std::static_pointer_cast<IStateInterceptor>(shared_from_this()));
}

void RewardController::OnBeforeStateChanged(RewardPromise&, EPromiseState newState) {
    switch (newState) {
    case EPromiseState::Registered: OnBeforeRegistered(); break;
    case EPromiseState::Granting: OnBeforeGranting(); break;
    case EPromiseState::Granted: OnBeforeGrantApply(); break;
    case EPromiseState::Completed: OnBeforeCompleted(); break;
    }
}

void RewardController::OnAfterStateChanged(RewardPromise&, EPromiseState newState) {
    switch (newState) {
    case EPromiseState::Registered: OnAfterRegistered(); break;
    case EPromiseState::Granting: OnAfterGranting(); break;
    case EPromiseState::Granted: OnAfterGrantApply(); break;
    case EPromiseState::Completed: OnAfterCompleted(); break;
    }
}

} // namespace Orchardy::Scripts::Rewards
