#include "rewards/service/ToolRewardController.h"

#include "merge_screen/tools/IPlayerInventoryService.h"
#include "platform/di/Resolver.h"
#include "rewards/service/RewardPromise.h"

#include <string>

namespace Orchardy::Scripts::Rewards {

ToolRewardController::ToolRewardController(std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> inventory,
                                           std::string_view toolText)
    : _playerInventoryService(std::move(inventory)), _toolText(toolText) {}

std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> ToolRewardController::ResolveInventory(
    di::Resolver& resolver) {
    // Optional here: the inventory (a reward service over a container of its own, a test's, grants no tools: the
    // game always binds it).
    return resolver.TryResolve<MergeScreen::Tools::IPlayerInventoryService>();
}

void ToolRewardController::OnBeforeGrantApply() {
    if (!_playerInventoryService) {
        _promise->Skip("Reward couldn't be granted. No player inventory to unlock " + std::string(_toolText) + " in.");
        return;
    }
    Unlock(*_playerInventoryService);
}

void ToolRewardController::OnAfterGrantApply() { _promise->Complete(); }

} // namespace Orchardy::Scripts::Rewards
