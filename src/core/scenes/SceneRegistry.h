#pragma once
#include "core/scenes/SceneInstallContext.h"

#include <map>
#include <memory>
#include <string>

namespace rx {
class MessageBroker;
}
namespace platform::scene {
class SceneManager;
}

namespace Orchardy::Scripts::Core::Scenes {

// The game's scenes and their installers. Every scene is built the same
// way: a root node named after the scene, a scene container under the
// project container, the scene's own installer content, the container
// started, and the scene's SceneInitializedMessage when the root starts.
// A scene whose content has not been given yet is just that root, so
// anything waiting for the scene to be ready is never left hanging.
//
//     SceneRegistry scenes;
//     scenes.SetInstaller(SceneName::TowerScene, &TowerSceneInstaller::Install);
//     scenes.RegisterScenes(sceneManager);
class SceneRegistry {
public:
    // `projectContainer` null: the stored project container at the time a
    // scene is built. `broker` null: the game's broker.
    explicit SceneRegistry(di::Container* projectContainer = nullptr, rx::MessageBroker* broker = nullptr);
    ~SceneRegistry();

    // The content of a scene's installer; a later call replaces it, also
    // after RegisterScenes (the next build of the scene uses it).
    void SetInstaller(SceneName sceneName, SceneContentInstaller installer);
    bool HasInstaller(SceneName sceneName) const;
    // One more engine name that builds `sceneName`'s scene and announces it as
    // that scene (a scene with several variants). Takes effect at RegisterScenes.
    void AddEngineName(std::string engineName, SceneName sceneName);

    // Makes every scene of the game loadable by its name.
    void RegisterScenes(platform::scene::SceneManager& sceneManager) const;

private:
    struct State;
    static void Build(const State& state, SceneName sceneName, platform::scene::Scene& scene);

    std::shared_ptr<State> _state;
};

} // namespace Orchardy::Scripts::Core::Scenes
