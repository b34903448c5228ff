#pragma once
#include "rewards/presentation/ICollectRewardAnimationController.h"

#include <memory>

namespace Orchardy::Scripts::Story {
class IStoryService;
namespace StepControllers::Data {
class StepData;
}
} // namespace Orchardy::Scripts::Story

namespace Orchardy::Scripts::Rewards {

class IRewardPromise;

// Rewards collected by a story step instead of a flight (tower rooms,
// cleanups, renovations, messenger scenarios). A step that throws is
// reported and ends this group only: the batch and the presentation queue
// go on, and the promises not yet applied stay Granting, so the reward
// service hands them out again at the next start and their step replays.
class CollectStoryStepRewardAnimationController : public ICollectRewardAnimationController {
public:
    explicit CollectStoryStepRewardAnimationController(std::shared_ptr<Story::IStoryService> storyService);

    task::Task<void> Play(CollectRewardsGroupAnimationData data) final;

protected:
    virtual task::Task<void> PlaySteps(CollectRewardsGroupAnimationData data) = 0;

    task::Task<void> RunStep(std::shared_ptr<Story::StepControllers::Data::StepData> step, bool allowSceneSwitch);
    static void ApplyAndComplete(const std::shared_ptr<IRewardPromise>& promise);

private:
    std::shared_ptr<Story::IStoryService> _storyService;
};

} // namespace Orchardy::Scripts::Rewards
