#pragma once
#include "core/scenes/SceneContext.h"

#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/task/Task.h"

namespace Orchardy::Scripts::Core::Scenes {

// The one way gameplay changes scenes.
class ISceneService {
public:
    virtual ~ISceneService() = default;

    // The scene last asked for and how far its load or unload got.
    virtual const rx::IReadOnlyReactiveProperty<SceneContext>& currentScene() const = 0;
    // Loads `sceneName` (replacing the loaded scenes, or beside them with
    // `additive`); with `isWaitSceneInit` also waits for the scene's
    // SceneInitializedMessage. Does nothing for the scene already current.
    virtual task::Task<void> Load(SceneName sceneName, bool isWaitSceneInit, bool additive) = 0;
    // Announces and unloads a scene.
    virtual task::Task<void> Unload(SceneName sceneName) = 0;
};

} // namespace Orchardy::Scripts::Core::Scenes
