/*
 * Declares the controller that restyles clusters through story steps. It supplies only the step,
 * and leaves isOneStepPerReward as the base has it, because a styling step carries a single
 * cluster id.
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

// Restyles one cluster per reward, one after another, in the tower.
class CollectRenovationRewardAnimationController final : public CollectStoryStepRewardAnimationController {
public:
    static std::shared_ptr<CollectRenovationRewardAnimationController> Create(di::Resolver& resolver);
    CollectRenovationRewardAnimationController(std::shared_ptr<Story::IStoryService> storyService,
                                            std::shared_ptr<Data::IStaticDataService> staticDataService,
                                            std::shared_ptr<Core::ISaveService> saveService = nullptr);

protected:
    std::shared_ptr<StepData> MakeStep(const Promises& rewards) const override;

private:
    // Used by MakeStep to find the room of a cluster; the base does not receive it.
    std::shared_ptr<Data::IStaticDataService> _staticDataService;
};

} // namespace Orchardy::Scripts::Rewards
