#pragma once
#include "rewards/service/ToolRewardController.h"

namespace Orchardy::Scripts::Rewards {

// "Pot": the first locked pot takes the reward id as its skin and becomes
// ready to unlock.
class PotRewardController final : public ToolRewardController {
public:
    explicit PotRewardController(std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> inventory);
    static std::shared_ptr<PotRewardController> Create(di::Resolver& resolver, IRewardService& service,
                                                       std::shared_ptr<RewardPromise> promise);

protected:
    void Unlock(MergeScreen::Tools::IPlayerInventoryService& inventory) override;
};

} // namespace Orchardy::Scripts::Rewards
