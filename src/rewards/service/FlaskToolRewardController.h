/*
 * Declares the tool reward for the flask, which differs from its mortar counterpart in its label
 * and in the lock state setter it calls.
 */
#pragma once
#include "rewards/service/ToolRewardController.h"

namespace Orchardy::Scripts::Rewards {

// "FlaskTool": the flask becomes ready to unlock.
class FlaskToolRewardController final : public ToolRewardController {
public:
    explicit FlaskToolRewardController(std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> inventory);
    static std::shared_ptr<FlaskToolRewardController> Create(di::Resolver& resolver, IRewardService& service,
                                                             std::shared_ptr<RewardPromise> promise);

protected:
    // Changes the inventory it is handed and does not touch the promise.
    void Unlock(MergeScreen::Tools::IPlayerInventoryService& inventory) override;
};

} // namespace Orchardy::Scripts::Rewards
