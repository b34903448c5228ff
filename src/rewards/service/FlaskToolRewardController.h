#pragma once
#include "rewards/service/RewardController.h"

namespace di { class Resolver; }
namespace Orchardy::Scripts::MergeScreen::Tools { class IPlayerInventoryService; }

namespace Orchardy::Scripts::Rewards {

// "FlaskTool": the flask becomes ready to unlock; the promise completes itself.
class FlaskToolRewardController final : public RewardController {
public:
    // Without an inventory the tools are off and the reward is skipped.
    explicit FlaskToolRewardController(std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> inventory);
    static std::shared_ptr<FlaskToolRewardController> Create(di::Resolver& resolver, IRewardService& service,
                                                               std::shared_ptr<RewardPromise> promise);

protected:
    void OnBeforeGrantApply() override;
    void OnAfterGrantApply() override;

private:
    std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> _playerInventoryService;
};

} // namespace Orchardy::Scripts::Rewards
