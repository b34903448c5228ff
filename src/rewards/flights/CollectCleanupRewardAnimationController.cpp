/*
 * Turns a group of cleanup rewards into a single tower story step. Create collects the services
 * from the resolver, the constructor passes the story and save services to the base, and MakeStep
 * uses the static tables to find the room the step takes place in.
 */
#include "rewards/flights/CollectCleanupRewardAnimationController.h"

#include "core/save/ISaveService.h"
#include "data/static_data/IStaticDataService.h"
#include "platform/di/Resolver.h"
#include "rewards/grant/TowerCleanupStepData.h"
#include "rewards/grant/TowerClusterRooms.h"
#include "rewards/service/IRewardPromise.h"
#include "story/service/IStoryService.h"

namespace Orchardy::Scripts::Rewards {

std::shared_ptr<CollectCleanupRewardAnimationController> CollectCleanupRewardAnimationController::Create(
    di::Resolver& resolver) {
    // Optional here: the tables (no resources folder); the save (no preferences store).
    return std::make_shared<CollectCleanupRewardAnimationController>(resolver.Resolve<Story::IStoryService>(),
                                                                     resolver.TryResolve<Data::IStaticDataService>(),
                                                                     resolver.TryResolve<Core::ISaveService>());
}

CollectCleanupRewardAnimationController::CollectCleanupRewardAnimationController(
    std::shared_ptr<Story::IStoryService> storyService, std::shared_ptr<Data::IStaticDataService> staticDataService,
    std::shared_ptr<Core::ISaveService> saveService)
    : CollectStoryStepRewardAnimationController(std::move(storyService), std::move(saveService)),
      _staticDataService(std::move(staticDataService)) {}

// The rewards must not be empty, since the first one supplies the room and the step id.
std::shared_ptr<CollectStoryStepRewardAnimationController::StepData>
CollectCleanupRewardAnimationController::MakeStep(const Promises& rewards) const {
    const std::string& clusterId = rewards.front()->data().id();
    auto step = std::make_shared<Story::StepControllers::Data::TowerCleanupStepData>();
    // Only the first cluster is looked up, so the whole group is cleaned under that cluster's
    // room.
    step->roomId = FindRoomOfCluster(_staticDataService->towerConfig(), clusterId);
    // For example, first cluster "c7" in room "r1" gives "Cleanup_r1_c7", however many clusters
    // follow it.
    step->id = "Cleanup_" + step->roomId + "_" + clusterId;
    // The first cluster is added here too, so the list holds the full group in reward order.
    for (const auto& promise : rewards) step->clusterIds.push_back(promise->data().id());
    PlayInTower(*step);
    return step;
}

} // namespace Orchardy::Scripts::Rewards
