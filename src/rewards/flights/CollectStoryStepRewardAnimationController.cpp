#include "rewards/flights/CollectStoryStepRewardAnimationController.h"

#include "platform/core/Log.h"
#include "rewards/presentation/CollectRewardsGroupAnimationData.h"
#include "rewards/service/IRewardPromise.h"
#include "story/engine/StepData.h"
#include "story/service/IStoryService.h"
#include "ui/reporting/DebugExtension.h"

#include <exception>
#include <stdexcept>

namespace Orchardy::Scripts::Rewards {

CollectStoryStepRewardAnimationController::CollectStoryStepRewardAnimationController(
    std::shared_ptr<Story::IStoryService> storyService)
    : _storyService(std::move(storyService)) {}

task::Task<void> CollectStoryStepRewardAnimationController::Play(CollectRewardsGroupAnimationData data) {
    std::exception_ptr failure;
    try {
        co_await PlaySteps(std::move(data));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    platform::Log::Error("[CollectStoryStepRewardAnimationController] A reward step failed; its unapplied rewards stay "
                         "granting and replay at the next start.");
    Core::DebugExtension::ReportException(failure);
}

task::Task<void> CollectStoryStepRewardAnimationController::RunStep(
    std::shared_ptr<Story::StepControllers::Data::StepData> step, bool allowSceneSwitch) {
    if (!_storyService) throw std::logic_error("no story service to run step " + step->id);
    return _storyService->RunIndependentStep(std::move(step), allowSceneSwitch);
}

void CollectStoryStepRewardAnimationController::ApplyAndComplete(const std::shared_ptr<IRewardPromise>& promise) {
    if (!promise) return;
    promise->ApplyGrant();
    promise->Complete();
}

} // namespace Orchardy::Scripts::Rewards
