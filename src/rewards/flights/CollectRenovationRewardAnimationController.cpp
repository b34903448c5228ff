#include "rewards/flights/CollectRenovationRewardAnimationController.h"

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

std::shared_ptr<CollectRenovationRewardAnimationController> CollectRenovationRewardAnimationController::Create(di::Resolver& resolver) {
    auto controller = std::make_shared<CollectRenovationRewardAnimationController>(resolver.TryResolve<Story::IStoryService>(),
                                                 resolver.TryResolve<Data::IStaticDataService>());
    return controller;
}

CollectRenovationRewardAnimationController::CollectRenovationRewardAnimationController(std::shared_ptr<Story::IStoryService> storyService,
                       std::shared_ptr<Data::IStaticDataService> staticDataService)
    : CollectStoryStepRewardAnimationController(std::move(storyService)), _staticDataService(std::move(staticDataService)) {}

namespace {

Story::StepCondition TowerCondition() {
    Story::StepCondition condition;
    condition.sceneName = Story::SceneName::TowerScene;
    return condition;
}

} // namespace

task::Task<void> CollectRenovationRewardAnimationController::PlaySteps(CollectRewardsGroupAnimationData data) {
    for (const CollectRewardAnimationData& reward : data.rewards) {
        if (!reward.promise) continue;
        const std::string clusterId = reward.promise->data().id();
        const std::string roomId = FindRoomOfCluster(_staticDataService->towerConfig(), clusterId);
        auto step = std::make_shared<Steps::TowerStylingStepData>();
        step->id = "Renovation_" + roomId + "_" + clusterId;
        step->roomId = roomId;
        step->clusterId = clusterId;
        step->setCondition(TowerCondition());
        co_await RunStep(step, true);
        ApplyAndComplete(reward.promise);
    }
}

} // namespace Orchardy::Scripts::Rewards
