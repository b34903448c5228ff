/*
 * Pays a reward by pushing it onto the pending-reward stack when its grant is applied. Create
 * resolves the stack's service and binds the promise before returning the controller.
 */
#include "rewards/service/PendingRewardController.h"

#include "platform/di/Resolver.h"
#include "rewards/records/LegacyRewardDataConverter.h"
#include "rewards/service/IPendingRewardService.h"
#include "rewards/service/RewardPromise.h"

namespace Orchardy::Scripts::Rewards {

PendingRewardController::PendingRewardController(std::shared_ptr<IPendingRewardService> pendingRewards)
    : _pendingRewardService(std::move(pendingRewards)) {}

std::shared_ptr<PendingRewardController> PendingRewardController::Create(di::Resolver& resolver, IRewardService& service,
                                                                         std::shared_ptr<RewardPromise> promise) {
    auto controller = std::make_shared<PendingRewardController>(resolver.Resolve<IPendingRewardService>());
    controller->Construct(service, std::move(promise));
    return controller;
}

void PendingRewardController::OnBeforeGrantApply() {
    // The record goes over with its full count, and the service splits it into single items.
    // Completion of the promise is not requested here.
    _pendingRewardService->AddReward(LegacyRewardDataConverter::ToLegacy(_promise->data()));
}

} // namespace Orchardy::Scripts::Rewards
