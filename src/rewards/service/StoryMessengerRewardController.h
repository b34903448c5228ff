#pragma once
#include "rewards/service/RewardController.h"

namespace di { class Resolver; }

namespace Orchardy::Scripts::Rewards {

// "StoryMessenger": a story messenger scenario. Only its key needs a controller so that the reward
// registers; the feature presenting it runs the step and completes the promise.
class StoryMessengerRewardController final : public RewardController {
public:
    static std::shared_ptr<StoryMessengerRewardController> Create(di::Resolver&, IRewardService& service,
                                                          std::shared_ptr<RewardPromise> promise) {
        return MakeController<StoryMessengerRewardController>(service, std::move(promise));
    }
};

} // namespace Orchardy::Scripts::Rewards
