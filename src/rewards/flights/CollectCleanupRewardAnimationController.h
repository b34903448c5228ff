/*
 * Declares the controller that cleans up a group of clusters as one story step. It supplies the
 * step and the grouping choice to the story-step base, and keeps the static tables for the room
 * lookup.
 */
#pragma once
#include "rewards/flights/CollectStoryStepRewardAnimationController.h"

#include <memory>

namespace di {
class Resolver;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}

namespace Orchardy::Scripts::Rewards {

// Cleans every cluster of the group up in one tower step named after the first cluster.
class CollectCleanupRewardAnimationController final : public CollectStoryStepRewardAnimationController {
public:
    static std::shared_ptr<CollectCleanupRewardAnimationController> Create(di::Resolver& resolver);
    CollectCleanupRewardAnimationController(std::shared_ptr<Story::IStoryService> storyService,
                                            std::shared_ptr<Data::IStaticDataService> staticDataService,
                                            std::shared_ptr<Core::ISaveService> saveService = nullptr);

protected:
    std::shared_ptr<StepData> MakeStep(const Promises& rewards) const override;
    // False because MakeStep gathers the whole group into one step; it must stay in line with that
    // loop.
    bool isOneStepPerReward() const override { return false; }

private:
    std::shared_ptr<Data::IStaticDataService> _staticDataService;
};

} // namespace Orchardy::Scripts::Rewards
