#include "rewards/flights/CollectRoomUnlockRewardAnimationController.h"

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

std::shared_ptr<CollectRoomUnlockRewardAnimationController> CollectRoomUnlockRewardAnimationController::Create(di::Resolver& resolver) {
    auto controller = std::make_shared<CollectRoomUnlockRewardAnimationController>(resolver.TryResolve<Story::IStoryService>());
    return controller;
}

CollectRoomUnlockRewardAnimationController::CollectRoomUnlockRewardAnimationController(std::shared_ptr<Story::IStoryService> storyService)
    : CollectStoryStepRewardAnimationController(std::move(storyService)) {}

namespace {

Story::StepCondition TowerCondition() {
    Story::StepCondition condition;
    condition.sceneName = Story::SceneName::TowerScene;
    return condition;
}

} // namespace

task::Task<void> CollectRoomUnlockRewardAnimationController::PlaySteps(CollectRewardsGroupAnimationData data) {
    for (const CollectRewardAnimationData& reward : data.rewards) {
        if (!reward.promise) continue;
        const std::string roomId = reward.promise->data().id();
        auto step = std::make_shared<Steps::TowerRoomUnlockStepData>();
        step->id = "RoomUnlock_" + roomId;
        step->roomId = roomId;
        step->setCondition(TowerCondition());
        co_await RunStep(step, true);
        ApplyAndComplete(reward.promise);
    }
}

} // namespace Orchardy::Scripts::Rewards
