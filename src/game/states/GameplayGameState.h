/*
 * Declares the state with its collaborators as forward-declared types held by shared_ptr, so
 * including it does not pull in the scene, story, reward or event headers.
 */
#pragma once
#include "game/states/IGameState.h"
#include "platform/task/Task.h"

#include <memory>

namespace Orchardy::Scripts::Core::Scenes {
class ISceneService;
}
namespace Orchardy::Scripts::Story {
class IStoryService;
}
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::Rewards {
class IRewardService;
}

namespace Orchardy::Scripts::Core::States {

class ILoadingWindow;
class IPromisedRewardGrant;

// Gameplay entry: switches the presentation queue on, pays rewards an
// earlier run left, starts the story, removes the loading window and lets
// the events queued during start-up through.
class GameplayGameState final : public IGameState, public std::enable_shared_from_this<GameplayGameState> {
public:
    // Used both as the fade's length and as the wait before the window is destroyed, so changing
    // it keeps the two in step.
    static constexpr float _FADE_SECONDS = 0.3f;
    static constexpr const char* _GRANT_SOURCE_ID = "gameplay_game_state";

    explicit GameplayGameState(std::shared_ptr<ILoadingWindow> loadingWindow);

    void Construct(di::Resolver& resolver) override;
    // Every collaborator but the orchestrator may be null.
    void Construct(std::shared_ptr<Scenes::ISceneService> sceneService, std::shared_ptr<Story::IStoryService> storyService,
                   std::shared_ptr<IPromisedRewardGrant> grantRewardService,
                   std::shared_ptr<Rewards::IRewardService> rewardService,
                   std::shared_ptr<Flow::Events::IGameEventsOrchestrator> gameEventsOrchestrator);
    void OnEnter() override;
    void OnExit() override;

private:
    // Static with an owning `self`: the coroutine's copy keeps the state alive across each
    // co_await, even if the service has moved on to another state.
    static task::Task<void> Enter(std::shared_ptr<GameplayGameState> self);
    static task::Task<void> LoadDefault(std::shared_ptr<GameplayGameState> self);
    // Takes no `self` of its own; it relies on Enter, which awaits it, to keep the object alive.
    task::Task<void> GrantLeftRewards();
    bool HasLeftRewards() const;
    // With `withReadyCallback` the window stays until the story reports ready; without it the
    // caller must see to the removal through LoadDefault.
    void RunStory(bool withReadyCallback);
    void HandleStoryLaunched();
    void RemoveLoadingWindow();

    std::shared_ptr<ILoadingWindow> _loadingWindow;
    std::shared_ptr<Scenes::ISceneService> _sceneService;
    std::shared_ptr<Story::IStoryService> _storyService;
    std::shared_ptr<Flow::Events::IGameEventsOrchestrator> _gameEventsOrchestrator;
    std::shared_ptr<Rewards::IRewardService> _rewardService;
    std::shared_ptr<IPromisedRewardGrant> _grantRewardService;
    // Guards only the window's removal; HandleStoryLaunched still forwards the early events each
    // time it is called.
    bool _isLoadingWindowRemoved = false;
};

} // namespace Orchardy::Scripts::Core::States
