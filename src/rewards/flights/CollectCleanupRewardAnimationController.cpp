#include "rewards/flights/CollectCleanupRewardAnimationController.h"

#include "data/static_data/IStaticDataService.h"
#include "platform/di/Resolver.h"
#include "rewards/grant/TowerCleanupStepData.h"
#include "rewards/grant/TowerClusterRooms.h"
#include "rewards/grant/TowerRoomUnlockStepData.h"
#include "rewards/grant/TowerStylingStepData.h"
#include "rewards/presentation/CollectRewardsGroupAnimationData.h"
#include "rewards/service/IRewardPromise.h"
#include "story/service/IStoryService.h"
#include "story/steps/MessengerStepData.h"
#include "tower/tables/TowerConfigRepository.h"

namespace Orchardy::Scripts::Rewards {

namespace Steps = Story::StepControllers::Data;

std::shared_ptr<CollectCleanupRewardAnimationController> CollectCleanupRewardAnimationController::Create(di::Resolver& resolver) {
    auto controller = std::make_shared<CollectCleanupRewardAnimationController>(resolver.TryResolve<Story::IStoryService>(),
                                                 resolver.TryResolve<Data::IStaticDataService>());
    return controller;
}

CollectCleanupRewardAnimationController::CollectCleanupRewardAnimationController(std::shared_ptr<Story::IStoryService> storyService,
                       std::shared_ptr<Data::IStaticDataService> staticDataService)
    : CollectStoryStepRewardAnimationController(std::move(storyService)), _staticDataService(std::move(staticDataService)) {}

namespace {

Story::StepCondition TowerCondition() {
    Story::StepCondition condition;
    condition.sceneName = Story::SceneName::TowerScene;
    return condition;
}

} // namespace

task::Task<void> CollectCleanupRewardAnimationController::PlaySteps(CollectRewardsGroupAnimationData data) {
    std::vector<std::shared_ptr<IRewardPromise>> promises;
    for (const CollectRewardAnimationData& reward : data.rewards) {
        if (reward.promise) promises.push_back(reward.promise);
    }
    if (promises.empty()) co_return;
    const std::string clusterId = promises.front()->data().id();
    const std::string roomId = FindRoomOfCluster(_staticDataService->towerConfig(), clusterId);
    auto step = std::make_shared<Steps::TowerCleanupStepData>();
    step->id = "Cleanup_" + roomId + "_" + clusterId;
    step->roomId = roomId;
    for (const auto& promise : promises) step->clusterIds.push_back(promise->data().id());
    step->setCondition(TowerCondition());
    co_await RunStep(step, true);
    for (const auto& promise : promises) ApplyAndComplete(promise);
}

} // namespace Orchardy::Scripts::Rewards
