/*
 * Builds the story step for one messenger reward. The base class calls MakeStep for each reward
 * still granting, runs the step and then applies and completes the reward, so nothing is granted
 * or saved here.
 */
#include "rewards/flights/CollectStoryMessengerRewardAnimationController.h"

#include "core/save/ISaveService.h"
#include "platform/di/Resolver.h"
#include "rewards/service/IRewardPromise.h"
#include "story/service/IStoryService.h"
#include "story/steps/MessengerStepData.h"

namespace Orchardy::Scripts::Rewards {

std::shared_ptr<CollectStoryMessengerRewardAnimationController> CollectStoryMessengerRewardAnimationController::Create(
    di::Resolver& resolver) {
    // Optional here: the save (no preferences store).
    return std::make_shared<CollectStoryMessengerRewardAnimationController>(resolver.Resolve<Story::IStoryService>(),
                                                                            resolver.TryResolve<Core::ISaveService>());
}

CollectStoryMessengerRewardAnimationController::CollectStoryMessengerRewardAnimationController(
    std::shared_ptr<Story::IStoryService> storyService, std::shared_ptr<Core::ISaveService> saveService)
    : CollectStoryStepRewardAnimationController(std::move(storyService), std::move(saveService)) {}

std::shared_ptr<CollectStoryStepRewardAnimationController::StepData>
CollectStoryMessengerRewardAnimationController::MakeStep(const Promises& rewards) const {
    // The reward's own id names the scenario to play. The list must not be empty; the base passes
    // a single promise.
    const std::string& scenarioId = rewards.front()->data().id();
    auto step = std::make_shared<Story::StepControllers::Data::MessengerStepData>();
    // For the id "intro" the step is called "Messenger_intro" and its scenarioId stays "intro".
    step->id = "Messenger_" + scenarioId;
    step->scenarioId = scenarioId;
    return step;
}

} // namespace Orchardy::Scripts::Rewards
