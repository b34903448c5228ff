/*
 * Declares the scene loader that shares ownership of the engine's scene manager and is offered to
 * the container as ISceneLoader.
 */
#pragma once
#include "core/scenes/ISceneLoader.h"

#include "platform/di/Interfaces.h"

#include <memory>

namespace di {
class Resolver;
}
namespace platform::scene {
class SceneManager;
}

namespace Orchardy::Scripts::Core::Scenes {

// The engine's scene manager behind ISceneLoader.
class SceneLoader final : public ISceneLoader {
public:
    using Interfaces = di::Interfaces<ISceneLoader>;
    static std::shared_ptr<SceneLoader> Create(di::Resolver& resolver);

    // Throws std::invalid_argument on a null manager.
    explicit SceneLoader(std::shared_ptr<platform::scene::SceneManager> sceneManager);

    task::Task<void> LoadScene(std::string sceneName, bool additive) override;
    task::Task<void> UnloadScene(std::string sceneName) override;

private:
    // Not null once construction has succeeded, so both coroutines use it unchecked.
    std::shared_ptr<platform::scene::SceneManager> _sceneManager;
};

} // namespace Orchardy::Scripts::Core::Scenes
