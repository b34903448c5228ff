/*
 * Supplies the flask's share of a tool reward: the label given to the base class and the lock
 * state to set. Creation goes through the base class's CreateWithInventory helper.
 */
#include "rewards/service/FlaskToolRewardController.h"

#include "merge_screen/tools/IPlayerInventoryService.h"

namespace Orchardy::Scripts::Rewards {

FlaskToolRewardController::FlaskToolRewardController(
    std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> inventory)
    : ToolRewardController(std::move(inventory), "the flask") {}

std::shared_ptr<FlaskToolRewardController> FlaskToolRewardController::Create(
    di::Resolver& resolver, IRewardService& service, std::shared_ptr<RewardPromise> promise) {
    return CreateWithInventory<FlaskToolRewardController>(resolver, service, std::move(promise));
}

void FlaskToolRewardController::Unlock(MergeScreen::Tools::IPlayerInventoryService& inventory) {
    // The grant leaves the flask at ReadyToUnlock, which is a state short of being unlocked.
    inventory.SetFlaskLockState(MergeScreen::Tools::EToolLockState::ReadyToUnlock);
}

} // namespace Orchardy::Scripts::Rewards
