#pragma once
#include "rewards/service/RewardController.h"

namespace di { class Resolver; }
namespace Orchardy::Scripts::Progress { class IPlayerProgressService; }

namespace Orchardy::Scripts::Rewards {

// "Xp": the experience is promised when applied; the level rises as the
// collect flight lands and the presentation completes the promise.
class XpRewardController final : public RewardController {
public:
    // Without a progress service experience is off and the reward is skipped.
    explicit XpRewardController(std::shared_ptr<Progress::IPlayerProgressService> progress);
    static std::shared_ptr<XpRewardController> Create(di::Resolver& resolver, IRewardService& service,
                                                      std::shared_ptr<RewardPromise> promise);

protected:
    void OnBeforeGrantApply() override;

private:
    std::shared_ptr<Progress::IPlayerProgressService> _playerProgressService;
};

} // namespace Orchardy::Scripts::Rewards
