/*
 * Forwards scene changes to an optional transition screen. CoverScreen hides the old scene,
 * PlayOpeningTransition hands back the screen's own task, and with no screen or no matching scene
 * both do nothing.
 */
#include "core/scenes/SceneTransitionService.h"

#include "core/scenes/ITransitionScreen.h"

#include "platform/di/Resolver.h"
#include "platform/task/CompletedTasks.h"

namespace Orchardy::Scripts::Core::Scenes {

std::shared_ptr<SceneTransitionService> SceneTransitionService::Create(di::Resolver& resolver) {
    // Optional here: the transition cover (none handed in).
    return std::make_shared<SceneTransitionService>(resolver.TryResolve<ITransitionScreen>());
}

SceneTransitionService::SceneTransitionService(std::shared_ptr<ITransitionScreen> transitionScreen)
    : _transitionScreen(std::move(transitionScreen)) {}

// Must list the same scenes as PlayOpeningTransition, or a scene would be covered with no opening
// to follow.
bool SceneTransitionService::HasTransition(SceneName scene) {
    return scene == SceneName::MergeScreenScene || scene == SceneName::TowerScene;
}

void SceneTransitionService::CoverScreen(SceneName toScene) {
    if (!_transitionScreen || !HasTransition(toScene)) return;
    _transitionScreen->CoverScreen();
}

task::Task<void> SceneTransitionService::PlayOpeningTransition(SceneName toScene) {
    // An already completed task lets the caller await the result without asking whether a screen
    // exists.
    if (!_transitionScreen) return task::CompletedTask();
    if (toScene == SceneName::MergeScreenScene) return _transitionScreen->PlayToMergeScreenOpening();
    if (toScene == SceneName::TowerScene) return _transitionScreen->PlayToTowerScreenOpening();
    return task::CompletedTask();
}

} // namespace Orchardy::Scripts::Core::Scenes
