#pragma once
#include "rewards/presentation/ICollectRewardAnimationController.h"

#include <memory>
#include <vector>

namespace Orchardy::Scripts::Core { class ISaveService; }
namespace Orchardy::Scripts::Story {
class IStoryService;
namespace StepControllers::Data {
class StepData;
}
} // namespace Orchardy::Scripts::Story

namespace Orchardy::Scripts::Rewards {

class IRewardPromise;

// Rewards collected by a story step instead of a flight (tower rooms,
// cleanups, renovations, messenger scenarios). After each step its rewards
// are applied, completed and committed at once: left uncommitted, a restart
// would hand them out again and the finished step would play a second time.
//
// A step that throws is reported and ends this group only: the batch and the
// presentation queue go on, and the promises not yet applied stay Granting,
// so the reward service hands them out again at the next start and their
// step replays. A reward that is no longer Granting (applied by an earlier
// run or by someone else) gets no step.
class CollectStoryStepRewardAnimationController : public ICollectRewardAnimationController {
public:
    using Promises = std::vector<std::shared_ptr<IRewardPromise>>;
    using StepData = Story::StepControllers::Data::StepData;

    CollectStoryStepRewardAnimationController(std::shared_ptr<Story::IStoryService> storyService,
                                              std::shared_ptr<Core::ISaveService> saveService);

    task::Task<void> Play(CollectRewardsGroupAnimationData data) final;

protected:
    // The step that collects `rewards`: one reward for the kinds that step per
    // reward, the whole group for the others.
    virtual std::shared_ptr<StepData> MakeStep(const Promises& rewards) const = 0;
    virtual bool isOneStepPerReward() const { return true; }
    virtual bool allowsSceneSwitch() const { return true; }

    // Tower steps always play in the tower scene.
    static void PlayInTower(StepData& step);

private:
    task::Task<void> PlaySteps(Promises promises);
    task::Task<void> RunStep(Promises rewards);

    std::shared_ptr<Story::IStoryService> _storyService;
    std::shared_ptr<Core::ISaveService> _saveService;
};

} // namespace Orchardy::Scripts::Rewards
