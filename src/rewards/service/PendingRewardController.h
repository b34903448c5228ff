/*
 * Declares the controller for rewards that go straight to the pending stack, without trying the
 * field first as the "MergeFieldGeneral" controller does.
 */
#pragma once
#include "rewards/service/RewardController.h"

namespace di { class Resolver; }

namespace Orchardy::Scripts::Rewards {

class IPendingRewardService;

// "General" and "StickerPack": the reward waits on the pending-reward stack.
class PendingRewardController final : public RewardController {
public:
    explicit PendingRewardController(std::shared_ptr<IPendingRewardService> pendingRewards);
    static std::shared_ptr<PendingRewardController> Create(di::Resolver& resolver, IRewardService& service,
                                                           std::shared_ptr<RewardPromise> promise);

protected:
    void OnBeforeGrantApply() override;

private:
    // Shared with the "MergeFieldGeneral" controller, which pushes its leftovers through the same
    // interface.
    std::shared_ptr<IPendingRewardService> _pendingRewardService;
};

} // namespace Orchardy::Scripts::Rewards
