#include "rewards/service/PotRewardController.h"

#include "merge_screen/tools/IPlayerInventoryService.h"
#include "platform/di/Resolver.h"
#include "rewards/service/RewardPromise.h"

namespace Orchardy::Scripts::Rewards {

using MergeScreen::Tools::EToolLockState;

PotRewardController::PotRewardController(std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> inventory)
    : _playerInventoryService(std::move(inventory)) {}

std::shared_ptr<PotRewardController> PotRewardController::Create(di::Resolver& resolver, IRewardService& service,
                                                                 std::shared_ptr<RewardPromise> promise) {
    auto controller = std::make_shared<PotRewardController>(
        resolver.TryResolve<MergeScreen::Tools::IPlayerInventoryService>());
    controller->Construct(service, std::move(promise));
    return controller;
}

void PotRewardController::OnBeforeGrantApply() {
    if (!_playerInventoryService) {
        _promise->Skip("Reward couldn't be granted. No player inventory to unlock a pot in.");
        return;
    }
    // With every pot unlocked already the inventory answers -1; writing that
    // index would set the skin and lock state of a pot that does not exist.
    const int potIndex = _playerInventoryService->GetPotIndexToUnlock();
    if (potIndex < 0) {
        _promise->Skip("Reward couldn't be granted. No locked pot left for skin " + _promise->data().id() + ".");
        return;
    }
    _playerInventoryService->SetPotActiveSkin(potIndex, _promise->data().id());
    _playerInventoryService->SetPotLockState(potIndex, EToolLockState::ReadyToUnlock);
}

void PotRewardController::OnAfterGrantApply() { _promise->Complete(); }

} // namespace Orchardy::Scripts::Rewards
