/*
 * Declares the tool reward for the mortar, which differs from its flask counterpart in its label
 * and in the lock state setter it calls.
 */
#pragma once
#include "rewards/service/ToolRewardController.h"

namespace Orchardy::Scripts::Rewards {

// "MortarTool": the mortar becomes ready to unlock.
class MortarToolRewardController final : public ToolRewardController {
public:
    explicit MortarToolRewardController(std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> inventory);
    static std::shared_ptr<MortarToolRewardController> Create(di::Resolver& resolver, IRewardService& service,
                                                              std::shared_ptr<RewardPromise> promise);

protected:
    // Receives the inventory by reference, so an implementation needs no pointer check of its own.
    void Unlock(MergeScreen::Tools::IPlayerInventoryService& inventory) override;
};

} // namespace Orchardy::Scripts::Rewards
