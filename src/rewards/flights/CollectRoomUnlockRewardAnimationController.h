#pragma once
#include "rewards/flights/CollectStoryStepRewardAnimationController.h"

#include <memory>

namespace di {
class Resolver;
}

namespace Orchardy::Scripts::Rewards {

// Unlocks one tower room per reward, one after another, switching to the tower when needed.
class CollectRoomUnlockRewardAnimationController final : public CollectStoryStepRewardAnimationController {
public:
    static std::shared_ptr<CollectRoomUnlockRewardAnimationController> Create(di::Resolver& resolver);
    explicit CollectRoomUnlockRewardAnimationController(std::shared_ptr<Story::IStoryService> storyService,
                                                        std::shared_ptr<Core::ISaveService> saveService = nullptr);

protected:
    std::shared_ptr<StepData> MakeStep(const Promises& rewards) const override;
};

} // namespace Orchardy::Scripts::Rewards
