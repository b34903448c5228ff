/*
 * Turns a renovation reward into a tower styling step for its cluster. Create collects the
 * services from the resolver, the constructor hands the story and save services to the base, and
 * MakeStep uses the static tables to find the cluster's room.
 */
#include "rewards/flights/CollectRenovationRewardAnimationController.h"

#include "core/save/ISaveService.h"
#include "data/static_data/IStaticDataService.h"
#include "platform/di/Resolver.h"
#include "rewards/grant/TowerClusterRooms.h"
#include "rewards/grant/TowerStylingStepData.h"
#include "rewards/service/IRewardPromise.h"
#include "story/service/IStoryService.h"

namespace Orchardy::Scripts::Rewards {

std::shared_ptr<CollectRenovationRewardAnimationController> CollectRenovationRewardAnimationController::Create(
    di::Resolver& resolver) {
    // Optional here: the tables (no resources folder); the save (no preferences store).
    return std::make_shared<CollectRenovationRewardAnimationController>(resolver.Resolve<Story::IStoryService>(),
                                                                        resolver.TryResolve<Data::IStaticDataService>(),
                                                                        resolver.TryResolve<Core::ISaveService>());
}

CollectRenovationRewardAnimationController::CollectRenovationRewardAnimationController(
    std::shared_ptr<Story::IStoryService> storyService, std::shared_ptr<Data::IStaticDataService> staticDataService,
    std::shared_ptr<Core::ISaveService> saveService)
    : CollectStoryStepRewardAnimationController(std::move(storyService), std::move(saveService)),
      _staticDataService(std::move(staticDataService)) {}

// Reads the first reward and no other, so the list must not be empty and further entries would
// have no effect on the step. That fits a base that asks for one step per reward.
std::shared_ptr<CollectStoryStepRewardAnimationController::StepData>
CollectRenovationRewardAnimationController::MakeStep(const Promises& rewards) const {
    const std::string& clusterId = rewards.front()->data().id();
    auto step = std::make_shared<Story::StepControllers::Data::TowerStylingStepData>();
    step->roomId = FindRoomOfCluster(_staticDataService->towerConfig(), clusterId);
    // Built from room and cluster, so different clusters of a room get different ids: "c7" in room
    // "r1" gives "Renovation_r1_c7".
    step->id = "Renovation_" + step->roomId + "_" + clusterId;
    step->clusterId = clusterId;
    PlayInTower(*step);
    return step;
}

} // namespace Orchardy::Scripts::Rewards
