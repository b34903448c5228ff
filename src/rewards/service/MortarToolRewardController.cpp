/*
 * Supplies the mortar's share of a tool reward: the label given to the base class and the lock
 * state to set. Creation goes through the base class's CreateWithInventory helper.
 */
#include "rewards/service/MortarToolRewardController.h"

#include "merge_screen/tools/IPlayerInventoryService.h"

namespace Orchardy::Scripts::Rewards {

MortarToolRewardController::MortarToolRewardController(
    std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> inventory)
    : ToolRewardController(std::move(inventory), "the mortar") {}

std::shared_ptr<MortarToolRewardController> MortarToolRewardController::Create(
    di::Resolver& resolver, IRewardService& service, std::shared_ptr<RewardPromise> promise) {
    return CreateWithInventory<MortarToolRewardController>(resolver, service, std::move(promise));
}

void MortarToolRewardController::Unlock(MergeScreen::Tools::IPlayerInventoryService& inventory) {
    // This touches the mortar's lock state alone; the flask has a setter of its own.
    inventory.SetMortarLockState(MergeScreen::Tools::EToolLockState::ReadyToUnlock);
}

} // namespace Orchardy::Scripts::Rewards
