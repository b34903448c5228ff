#pragma once
#include "rewards/service/RewardController.h"

namespace di { class Resolver; }
namespace Orchardy::Scripts::MergeScreen::Tools { class IPlayerInventoryService; }

namespace Orchardy::Scripts::Rewards {

// "MortarTool": the mortar becomes ready to unlock; the promise completes itself.
class MortarToolRewardController final : public RewardController {
public:
    // Without an inventory the tools are off and the reward is skipped.
    explicit MortarToolRewardController(std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> inventory);
    static std::shared_ptr<MortarToolRewardController> Create(di::Resolver& resolver, IRewardService& service,
                                                               std::shared_ptr<RewardPromise> promise);

protected:
    void OnBeforeGrantApply() override;
    void OnAfterGrantApply() override;

private:
    std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> _playerInventoryService;
};

} // namespace Orchardy::Scripts::Rewards
