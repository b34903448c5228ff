#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "rewards/service/IRewardController.h"
#include "rewards/service/IStateInterceptor.h"

#include <memory>

namespace Orchardy::Scripts::Rewards {

class IRewardService;
class RewardPromise;

// Applies one promise's reward from the hooks of its state changes. The
// service outlives its controllers, so the controller holds it by reference.
class RewardController : public IRewardController,
                         public IStateInterceptor,
                         public std::enable_shared_from_this<RewardController> {
public:
    ~RewardController() override = default;

    // Stores both and becomes the promise's interceptor; the controller must
    // already be held by a shared pointer.
    void Construct(IRewardService& rewardService, std::shared_ptr<RewardPromise> promise);

    void Dispose() override { _disposables.Dispose(); }
    void OnBeforeStateChanged(RewardPromise& promise, EPromiseState newState) override;
    void OnAfterStateChanged(RewardPromise& promise, EPromiseState newState) override;

protected:
    virtual void OnBeforeRegistered() {}
    virtual void OnAfterRegistered() {}
    virtual void OnBeforeGranting() {}
    virtual void OnAfterGranting() {}
    virtual void OnBeforeGrantApply() {}
    virtual void OnAfterGrantApply() {}
    virtual void OnBeforeCompleted() {}
    virtual void OnAfterCompleted() {}

    IRewardService* _rewardService = nullptr;
    std::shared_ptr<RewardPromise> _promise;
    rx::CompositeDisposable _disposables;
};

// Builds a controller with no collaborators of its own.
template <class TController>
std::shared_ptr<TController> MakeController(IRewardService& service, std::shared_ptr<RewardPromise> promise) {
    auto controller = std::make_shared<TController>();
    controller->Construct(service, std::move(promise));
    return controller;
}

} // namespace Orchardy::Scripts::Rewards
