#include "rewards/flights/CollectStoryMessengerRewardAnimationController.h"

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

std::shared_ptr<CollectStoryMessengerRewardAnimationController> CollectStoryMessengerRewardAnimationController::Create(di::Resolver& resolver) {
    auto controller = std::make_shared<CollectStoryMessengerRewardAnimationController>(resolver.TryResolve<Story::IStoryService>());
    return controller;
}

CollectStoryMessengerRewardAnimationController::CollectStoryMessengerRewardAnimationController(std::shared_ptr<Story::IStoryService> storyService)
    : CollectStoryStepRewardAnimationController(std::move(storyService)) {}

task::Task<void> CollectStoryMessengerRewardAnimationController::PlaySteps(CollectRewardsGroupAnimationData data) {
    for (const CollectRewardAnimationData& reward : data.rewards) {
        if (!reward.promise) continue;
        const std::string scenarioId = reward.promise->data().id();
        auto step = std::make_shared<Steps::MessengerStepData>();
        step->id = "Messenger_" + scenarioId;
        step->scenarioId = scenarioId;
        co_await RunStep(step, false);
        ApplyAndComplete(reward.promise);
    }
}

} // namespace Orchardy::Scripts::Rewards
