/*
 * Narrows the story step controller to messenger scenarios. The base drives the loop, the settling
 * and the saving; this class supplies the step and forbids a scene switch.
 */
#pragma once
#include "rewards/flights/CollectStoryStepRewardAnimationController.h"

#include <memory>

namespace di {
class Resolver;
}

namespace Orchardy::Scripts::Rewards {

// Plays one messenger scenario per reward where the player is; never switches the scene.
class CollectStoryMessengerRewardAnimationController final : public CollectStoryStepRewardAnimationController {
public:
    static std::shared_ptr<CollectStoryMessengerRewardAnimationController> Create(di::Resolver& resolver);
    explicit CollectStoryMessengerRewardAnimationController(std::shared_ptr<Story::IStoryService> storyService,
                                                            std::shared_ptr<Core::ISaveService> saveService = nullptr);

protected:
    std::shared_ptr<StepData> MakeStep(const Promises& rewards) const override;
    // The base hands this value to RunIndependentStep with each step; its own default is true.
    bool allowsSceneSwitch() const override { return false; }
};

} // namespace Orchardy::Scripts::Rewards
