#include "rewards/service/MortarToolRewardController.h"

#include "merge_screen/tools/IPlayerInventoryService.h"
#include "platform/di/Resolver.h"
#include "rewards/service/RewardPromise.h"

namespace Orchardy::Scripts::Rewards {

MortarToolRewardController::MortarToolRewardController(
    std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> inventory)
    : _playerInventoryService(std::move(inventory)) {}

std::shared_ptr<MortarToolRewardController> MortarToolRewardController::Create(di::Resolver& resolver,
                                                                                IRewardService& service,
                                                                                std::shared_ptr<RewardPromise> promise) {
    auto controller = std::make_shared<MortarToolRewardController>(
        resolver.TryResolve<MergeScreen::Tools::IPlayerInventoryService>());
    controller->Construct(service, std::move(promise));
    return controller;
}

void MortarToolRewardController::OnBeforeGrantApply() {
    if (!_playerInventoryService) {
        _promise->Skip("Reward couldn't be granted. No player inventory to unlock the mortar in.");
        return;
    }
    _playerInventoryService->SetMortarLockState(MergeScreen::Tools::EToolLockState::ReadyToUnlock);
}

void MortarToolRewardController::OnAfterGrantApply() { _promise->Complete(); }

} // namespace Orchardy::Scripts::Rewards
