/*
 * Plays story steps for a group of rewards and settles those rewards as each step ends. Play
 * gathers the promises, PlaySteps decides whether the group shares one step or gets one each, and
 * RunStep builds a step through MakeStep, awaits it, then grants, completes and saves. Exceptions
 * from the two inner coroutines surface in Play, which reports them and returns normally.
 */
#include "rewards/flights/CollectStoryStepRewardAnimationController.h"

#include "core/save/ISaveService.h"
#include "platform/core/Log.h"
#include "rewards/presentation/CollectRewardsGroupAnimationData.h"
#include "rewards/service/IRewardPromise.h"
#include "story/engine/StepData.h"
#include "story/service/IStoryService.h"
#include "core/reporting/DebugExtension.h"

#include <exception>
#include <stdexcept>

namespace Orchardy::Scripts::Rewards {

namespace {

bool IsGranting(const std::shared_ptr<IRewardPromise>& promise) {
    return promise && promise->stateRx().Value() == EPromiseState::Granting;
}

} // namespace

CollectStoryStepRewardAnimationController::CollectStoryStepRewardAnimationController(
    std::shared_ptr<Story::IStoryService> storyService, std::shared_ptr<Core::ISaveService> saveService)
    : _storyService(std::move(storyService)), _saveService(std::move(saveService)) {}

task::Task<void> CollectStoryStepRewardAnimationController::Play(CollectRewardsGroupAnimationData data) {
    Promises promises;
    for (const CollectRewardAnimationData& reward : data.rewards) {
        if (reward.promise) promises.push_back(reward.promise);
    }
    std::exception_ptr failure;
    try {
        auto steps = PlaySteps(std::move(promises));
        co_await steps;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    platform::Log::Error("[CollectStoryStepRewardAnimationController] A reward step failed; its unapplied rewards stay "
                         "granting and replay at the next start.");
    Core::DebugExtension::ReportException(failure);
}

// With three promises of which the second is already settled, the per-reward path runs two steps,
// and the shared path runs one step for the remaining two.
task::Task<void> CollectStoryStepRewardAnimationController::PlaySteps(Promises promises) {
    if (!isOneStepPerReward()) {
        std::erase_if(promises, [](const auto& promise) { return !IsGranting(promise); });
        if (promises.empty()) co_return;
        auto step = RunStep(std::move(promises));
        co_await step;
        co_return;
    }
    for (const std::shared_ptr<IRewardPromise>& promise : promises) {
        // Checked before each step: an earlier step may have taken long enough for someone else to settle it.
        if (!IsGranting(promise)) continue;
        auto step = RunStep({promise});
        co_await step;
    }
}

// Granting comes after the awaited step: if the step throws, the loop below is not reached and
// none of its rewards is applied or saved here.
task::Task<void> CollectStoryStepRewardAnimationController::RunStep(Promises rewards) {
    std::shared_ptr<StepData> step = MakeStep(rewards);
    if (!_storyService) throw std::logic_error("no story service to run step " + step->id);
    auto run = _storyService->RunIndependentStep(step, allowsSceneSwitch());
    co_await run;
    for (const auto& promise : rewards) {
        promise->ApplyGrant();
        promise->Complete();
    }
    // One save covers all rewards of this step and comes before the next step starts, so a later
    // failure finds these already saved. Without a save service the rewards are still applied and
    // completed.
    if (_saveService) _saveService->SaveAll(Core::ESaveLoadReason::GrantReward);
}

// Replaces the step's condition with a fresh one in which only the scene name is set.
void CollectStoryStepRewardAnimationController::PlayInTower(StepData& step) {
    Story::StepCondition condition;
    condition.sceneName = Story::SceneName::TowerScene;
    step.setCondition(condition);
}

} // namespace Orchardy::Scripts::Rewards
