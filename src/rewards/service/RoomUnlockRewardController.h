#pragma once
#include "rewards/service/RewardController.h"

namespace di { class Resolver; }

namespace Orchardy::Scripts::Rewards {

// "RoomUnlock": a tower room unlock. Only its key needs a controller so that the reward
// registers; the feature presenting it runs the step and completes the promise.
class RoomUnlockRewardController final : public RewardController {
public:
    static std::shared_ptr<RoomUnlockRewardController> Create(di::Resolver&, IRewardService& service,
                                                          std::shared_ptr<RewardPromise> promise) {
        return MakeController<RoomUnlockRewardController>(service, std::move(promise));
    }
};

} // namespace Orchardy::Scripts::Rewards
