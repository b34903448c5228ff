/*
 * Passes scene loads and unloads to the engine's scene manager and turns each engine operation
 * into a task to await. An engine error leaves through the co_await to the caller.
 */
#include "core/scenes/SceneLoader.h"

#include "platform/di/Resolver.h"
#include "platform/scene/SceneLoadTask.h"
#include "platform/scene/SceneManager.h"

#include <stdexcept>

namespace Orchardy::Scripts::Core::Scenes {

std::shared_ptr<SceneLoader> SceneLoader::Create(di::Resolver& resolver) {
    return std::make_shared<SceneLoader>(resolver.Resolve<platform::scene::SceneManager>());
}

SceneLoader::SceneLoader(std::shared_ptr<platform::scene::SceneManager> sceneManager)
    : _sceneManager(std::move(sceneManager)) {
    // Tests the member, since the parameter has already been moved from.
    if (!_sceneManager) throw std::invalid_argument("SceneLoader needs a scene manager");
}

// The name is taken by value, so the coroutine owns it however long the caller's string lives.
task::Task<void> SceneLoader::LoadScene(std::string sceneName, bool additive) {
    auto mode = additive ? platform::scene::LoadSceneMode::Additive : platform::scene::LoadSceneMode::Single;
    co_await platform::scene::AsTask(_sceneManager->LoadScene(std::move(sceneName), mode));
}

task::Task<void> SceneLoader::UnloadScene(std::string sceneName) {
    co_await platform::scene::AsTask(_sceneManager->UnloadScene(std::move(sceneName)));
}

} // namespace Orchardy::Scripts::Core::Scenes
