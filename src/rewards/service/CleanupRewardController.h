#pragma once
#include "rewards/service/RewardController.h"

namespace di { class Resolver; }

namespace Orchardy::Scripts::Rewards {

// "Cleanup": a tower cleanup. Only its key needs a controller so that the reward
// registers; the feature presenting it runs the step and completes the promise.
class CleanupRewardController final : public RewardController {
public:
    static std::shared_ptr<CleanupRewardController> Create(di::Resolver&, IRewardService& service,
                                                          std::shared_ptr<RewardPromise> promise) {
        return MakeController<CleanupRewardController>(service, std::move(promise));
    }
};

} // namespace Orchardy::Scripts::Rewards
