#pragma once
#include "platform/task/Task.h"

#include <string>

namespace Orchardy::Scripts::Core::Scenes {

// Loads and unloads scenes by name with the engine. Each scene's installer
// gives it a scene container under the project container (see
// SceneRegistry), whichever scene was current before.
class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;

    // Ends when the engine has built the scene; fails with the engine's error.
    virtual task::Task<void> LoadScene(std::string sceneName, bool additive) = 0;
    // Ends when the scene's nodes are gone; fails with the engine's error.
    virtual task::Task<void> UnloadScene(std::string sceneName) = 0;
};

} // namespace Orchardy::Scripts::Core::Scenes
