#include "rewards/service/FlaskToolRewardController.h"

#include "merge_screen/tools/IPlayerInventoryService.h"
#include "platform/di/Resolver.h"
#include "rewards/service/RewardPromise.h"

namespace Orchardy::Scripts::Rewards {

FlaskToolRewardController::FlaskToolRewardController(
    std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> inventory)
    : _playerInventoryService(std::move(inventory)) {}

std::shared_ptr<FlaskToolRewardController> FlaskToolRewardController::Create(di::Resolver& resolver,
                                                                                IRewardService& service,
                                                                                std::shared_ptr<RewardPromise> promise) {
    auto controller = std::make_shared<FlaskToolRewardController>(
        resolver.TryResolve<MergeScreen::Tools::IPlayerInventoryService>());
    controller->Construct(service, std::move(promise));
    return controller;
}

void FlaskToolRewardController::OnBeforeGrantApply() {
    if (!_playerInventoryService) {
        _promise->Skip("Reward couldn't be granted. No player inventory to unlock the flask in.");
        return;
    }
    _playerInventoryService->SetFlaskLockState(MergeScreen::Tools::EToolLockState::ReadyToUnlock);
}

void FlaskToolRewardController::OnAfterGrantApply() { _promise->Complete(); }

} // namespace Orchardy::Scripts::Rewards
