#include "rewards/service/PotRewardController.h"

#include "merge_screen/tools/IPlayerInventoryService.h"
#include "rewards/service/RewardPromise.h"

namespace Orchardy::Scripts::Rewards {

PotRewardController::PotRewardController(
    std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> inventory)
    : ToolRewardController(std::move(inventory), "a pot") {}

std::shared_ptr<PotRewardController> PotRewardController::Create(
    di::Resolver& resolver, IRewardService& service, std::shared_ptr<RewardPromise> promise) {
    return CreateWithInventory<PotRewardController>(resolver, service, std::move(promise));
}

void PotRewardController::Unlock(MergeScreen::Tools::IPlayerInventoryService& inventory) {
    // With every pot unlocked already the inventory answers -1; writing that
    // index would set the skin and lock state of a pot that does not exist.
    const int potIndex = inventory.GetPotIndexToUnlock();
    if (potIndex < 0) {
        _promise->Skip("Reward couldn't be granted. No locked pot left for skin " + _promise->data().id() + ".");
        return;
    }
    inventory.SetPotActiveSkin(potIndex, _promise->data().id());
    inventory.SetPotLockState(potIndex, MergeScreen::Tools::EToolLockState::ReadyToUnlock);
}

} // namespace Orchardy::Scripts::Rewards
