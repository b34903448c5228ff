/*
 * Runs the entry into gameplay as a coroutine that is started and not awaited, and picks one of
 * three paths: unpaid rewards, a promised chapter, or the plain start. The paths differ in who
 * loads the scene and when the story runs, but they meet in HandleStoryLaunched, which takes the
 * loading window down and then releases the early events. Construct must run before OnEnter,
 * because the paths are chosen from the injected services.
 */
#include "game/states/GameplayGameState.h"

#include "core/scenes/ISceneService.h"
#include "game/states/ILoadingWindow.h"
#include "core/states/IPromisedRewardGrant.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/task/Waits.h"
#include "rewards/service/IRewardService.h"
#include "story/service/IStoryService.h"
#include "core/reporting/DebugExtension.h"

namespace Orchardy::Scripts::Core::States {

GameplayGameState::GameplayGameState(std::shared_ptr<ILoadingWindow> loadingWindow)
    : _loadingWindow(std::move(loadingWindow)) {}

// Optional: a state entered over a container of its own (a test's) runs
// without what it lacks; the game's project container binds the story, the
// rewards and the presentation queue, scenes and grants only with their inputs.
void GameplayGameState::Construct(di::Resolver& resolver) {
    Construct(resolver.TryResolve<Scenes::ISceneService>(), resolver.TryResolve<Story::IStoryService>(),
              resolver.TryResolve<IPromisedRewardGrant>(), resolver.TryResolve<Rewards::IRewardService>(),
              resolver.TryResolve<Flow::Events::IGameEventsOrchestrator>());
}

void GameplayGameState::Construct(std::shared_ptr<Scenes::ISceneService> sceneService,
                                  std::shared_ptr<Story::IStoryService> storyService,
                                  std::shared_ptr<IPromisedRewardGrant> grantRewardService,
                                  std::shared_ptr<Rewards::IRewardService> rewardService,
                                  std::shared_ptr<Flow::Events::IGameEventsOrchestrator> gameEventsOrchestrator) {
    _sceneService = std::move(sceneService);
    _storyService = std::move(storyService);
    _grantRewardService = std::move(grantRewardService);
    _rewardService = std::move(rewardService);
    _gameEventsOrchestrator = std::move(gameEventsOrchestrator);
}

void GameplayGameState::OnEnter() {
    platform::Log::Info("GameplayGameState OnEnter");
    // shared_from_this needs the state to be owned by a shared_ptr already, which ChangeState's
    // parameter ensures.
    DebugExtension::ForgetWithReport(Enter(shared_from_this()));
}

void GameplayGameState::OnExit() { platform::Log::Info("GameplayGameState OnExit"); }

bool GameplayGameState::HasLeftRewards() const {
    // A service that is not bound counts as having nothing to pay.
    return (_grantRewardService && _grantRewardService->isAnyPromisedReward()) ||
           (_rewardService && _rewardService->isAnyMissedRewards());
}

task::Task<void> GameplayGameState::Enter(std::shared_ptr<GameplayGameState> self) {
    if (self->_gameEventsOrchestrator) self->_gameEventsOrchestrator->Enable();
    else platform::Log::Error("[GameplayGameState] no presentation queue bound; game events will not run");

    // Rewards are checked first, so when both are waiting the chapter path is skipped and the
    // story runs without a ready callback.
    if (self->HasLeftRewards()) {
        // Awaited so that the scene load has finished and the window has begun to fade before the
        // rewards are granted; the story waits for both.
        co_await LoadDefault(self);
        co_await self->GrantLeftRewards();
        self->RunStory(false);
        co_return;
    }
    if (self->_storyService && self->_storyService->isAnyPromisedChapter()) {
        // The chapter picks its own scene; the window goes once it is ready.
        self->RunStory(true);
        co_return;
    }
    // The story starts before the scene load is requested, and neither waits for the other to
    // finish.
    self->RunStory(false);
    DebugExtension::ForgetWithReport(LoadDefault(self));
}

task::Task<void> GameplayGameState::GrantLeftRewards() {
    // One after the other: missed rewards start only when the promised ones are done.
    if (_grantRewardService) co_await _grantRewardService->GrantPromisedRewardsIfExist(true, _GRANT_SOURCE_ID, true, 0);
    if (_rewardService) co_await _rewardService->GrantMissedRewards();
}

task::Task<void> GameplayGameState::LoadDefault(std::shared_ptr<GameplayGameState> self) {
    if (self->_sceneService) co_await self->_sceneService->Load(Scenes::SceneName::TowerScene, true, false);
    // Also reached without a scene service, so the loading window does not stay up.
    self->HandleStoryLaunched();
}

void GameplayGameState::RunStory(bool withReadyCallback) {
    if (!_storyService) {
        platform::Log::Error("[GameplayGameState] no story service bound; the story does not run");
        // With no story to call back, the window would otherwise never be removed on this path.
        if (withReadyCallback) HandleStoryLaunched();
        return;
    }
    if (!withReadyCallback) {
        _storyService->Run();
        return;
    }
    // Weak, so a callback kept by the story service does not keep this state alive; if the state
    // is gone by then, the callback does nothing.
    std::weak_ptr<GameplayGameState> weak = weak_from_this();
    _storyService->Run([weak] {
        if (auto self = weak.lock()) self->HandleStoryLaunched();
    });
}

void GameplayGameState::HandleStoryLaunched() {
    RemoveLoadingWindow();
    if (_gameEventsOrchestrator) _gameEventsOrchestrator->HandlePreInitEvents();
}

void GameplayGameState::RemoveLoadingWindow() {
    if (!_loadingWindow || _isLoadingWindowRemoved) return;
    // Set before the fade starts, so a second call cannot fade or destroy the window again.
    _isLoadingWindowRemoved = true;
    _loadingWindow->FullFill(0);
    _loadingWindow->FadeOut(_FADE_SECONDS);
    auto window = _loadingWindow;
    // The window is passed as an argument, not captured: the coroutine keeps its own copy of a
    // parameter, while a capture would die with the temporary lambda. That copy also keeps the
    // window alive if this state is released during the fade.
    DebugExtension::ForgetWithReport([](std::shared_ptr<ILoadingWindow> w) -> task::Task<void> {
        // Waits out the fade before destroying: 0.3 s * 1000 gives 300 ms.
        co_await task::Delay(static_cast<int>(_FADE_SECONDS * 1000));
        w->Destroy();
    }(window));
}

} // namespace Orchardy::Scripts::Core::States
