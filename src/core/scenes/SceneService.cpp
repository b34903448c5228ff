/*
 * Runs scene changes as coroutines that drive the screen cover, the loader, the broker messages
 * and the current-scene property in a fixed order. Each non-additive load raises a generation
 * number, and a load compares its own number after its waits to see whether a newer one has taken
 * over. A pending wait for a scene's ready message is held as a cancellation source, which a newer
 * load, an unload or the destructor can cancel.
 */
#include "core/scenes/SceneService.h"

#include "core/scenes/ISceneLoader.h"
#include "core/scenes/ISceneTransitionService.h"
#include "core/scenes/SceneInitializedMessage.h"
#include "core/scenes/ScenePreloadMessage.h"
#include "core/scenes/SceneUnloadMessage.h"

#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Observable.h"
#include "platform/task/CancellationRegistration.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/Waits.h"

#include <stdexcept>
#include <string>

namespace Orchardy::Scripts::Core::Scenes {

std::shared_ptr<SceneService> SceneService::Create(di::Resolver& resolver) {
    return std::make_shared<SceneService>(resolver.Resolve<ISceneTransitionService>(),
                                          resolver.Resolve<ISceneLoader>(), resolver.Resolve<rx::MessageBroker>().get());
}

SceneService::SceneService(std::shared_ptr<ISceneTransitionService> sceneTransitionService,
                           std::shared_ptr<ISceneLoader> sceneLoader, rx::MessageBroker* broker,
                           platform::FrameLoop* loop)
    : _sceneTransitionService(std::move(sceneTransitionService)),
      _sceneLoader(std::move(sceneLoader)),
      _broker(broker),
      _loop(loop),
      _currentScene(SceneContext{}) {
    // The checks read the members because the shared pointers were moved out of the parameters.
    if (!_sceneTransitionService) throw std::invalid_argument("SceneService needs a transition service");
    if (!_sceneLoader) throw std::invalid_argument("SceneService needs a scene loader");
    if (!_broker) throw std::invalid_argument("SceneService needs the game's message broker");
}

SceneService::~SceneService() {
    // Cancelled in the destructor's body, while the members that the resumed Load touches still
    // exist.
    if (_sceneInitWaitSource) _sceneInitWaitSource->Cancel();
}

task::Task<void> SceneService::Load(SceneName sceneName, bool isWaitSceneInit, bool additive) {
    // The context starts on BaseScene, so a first Load of BaseScene returns here without covering
    // the screen.
    if (sceneName == _currentScene.Value().sceneName) co_return;

    _sceneTransitionService->CoverScreen(sceneName);
    if (!additive) {
        // A single-mode load replaces every scene: whatever load ran before is overtaken.
        ++_generation;
        PreUnload(_currentScene.Value().sceneName);
    }
    // Taken after the increment. If this load holds 5 and another non-additive load raises the
    // count to 6, this one stops at its next check. An additive load does not raise it, so it
    // leaves a running load valid and is itself overtaken by the next non-additive one.
    const uint64_t generation = _generation;
    co_await task::NextFrame(task::CancellationToken::None(), _loop);
    // Checked before anything is announced, so a load overtaken during this frame publishes no
    // preload message and never reaches the loader.
    if (IsOvertaken(generation)) co_return;

    _broker->Publish(ScenePreloadMessage(sceneName, additive));
    _currentScene.SetValue({sceneName, ESceneState::Loading});
    co_await _sceneLoader->LoadScene(std::string(SceneNames::ToName(sceneName)), additive);
    // The engine's load may finish after a newer one began; writing Loaded then would overwrite
    // the newer load's state.
    if (IsOvertaken(generation)) co_return;
    _currentScene.SetValue({sceneName, ESceneState::Loaded});

    if (isWaitSceneInit) {
        auto source = std::make_shared<task::CancellationTokenSource>();
        _sceneInitWaitSource = source;
        _sceneInitWaitScene = sceneName;
        const bool initialized = co_await WaitForSceneInitialized(sceneName, source->Token());
        // Clears only its own source: another load may have stored a different one meanwhile, and
        // that must stay cancellable.
        if (_sceneInitWaitSource == source) _sceneInitWaitSource.reset();
        // Cancelled by a newer load: that load owns the screen and the state now.
        if (!initialized || IsOvertaken(generation)) co_return;
    }

    // The screen opens only after the wait, if one was asked for. Without it, the state below is
    // set once the transition ends, whether or not the ready message has come.
    co_await _sceneTransitionService->PlayOpeningTransition(sceneName);
    if (IsOvertaken(generation)) co_return;
    _currentScene.SetValue({sceneName, ESceneState::ContainerInitialized});
}

task::Task<void> SceneService::Unload(SceneName sceneName) {
    // Another scene's load goes on: only a wait for this scene's ready message ends here.
    if (_sceneInitWaitSource && _sceneInitWaitScene != sceneName) {
        _currentScene.SetValue({sceneName, ESceneState::Unloading});
        _broker->Publish(SceneUnloadMessage(sceneName));
    } else {
        PreUnload(sceneName);
    }
    co_await _sceneLoader->UnloadScene(std::string(SceneNames::ToName(sceneName)));
    _currentScene.SetValue({sceneName, ESceneState::Unloaded});
}

// The state changes before the message goes out, so a subscriber that reads currentScene on
// receipt already sees Unloading.
void SceneService::PreUnload(SceneName sceneName) {
    // Cleared before cancelling: the cancelled load resumes inside Cancel().
    if (auto source = std::move(_sceneInitWaitSource)) source->Cancel();
    _currentScene.SetValue({sceneName, ESceneState::Unloading});
    _broker->Publish(SceneUnloadMessage(sceneName));
}

// Gives true when this scene's message arrives and false when the token is cancelled. Both
// callbacks hold copies of one completion source, and TrySetResult lets the first result stand.
// Ready messages of other scenes are ignored.
task::Task<bool> SceneService::WaitForSceneInitialized(SceneName sceneName, task::CancellationToken token) {
    task::CompletionSource<bool> arrived;
    rx::Disposable subscription =
        _broker->Receive<SceneInitializedMessage>().Subscribe([arrived, sceneName](const SceneInitializedMessage& m) mutable {
            if (m.sceneName() == sceneName) arrived.TrySetResult(true);
        });
    task::CancellationRegistration registration = token.Register([arrived]() mutable { arrived.TrySetResult(false); });
    const bool initialized = co_await arrived.task();
    // Dropped once the wait is decided, so the token no longer keeps the callback.
    registration.Dispose();
    co_return initialized;
}

} // namespace Orchardy::Scripts::Core::Scenes
