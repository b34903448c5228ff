#pragma once
#include "core/scenes/SceneSwitchingMessage.h"

namespace Orchardy::Scripts::Core::Scenes {

// Published when a scene is about to go: before a single load replaces it,
// or before it is unloaded.
class SceneUnloadMessage final : public SceneSwitchingMessage {
public:
    explicit SceneUnloadMessage(SceneName sceneName) : SceneSwitchingMessage(sceneName) {}

    bool operator==(const SceneUnloadMessage& other) const { return sceneName() == other.sceneName(); }
    std::string ToString() const;
};

} // namespace Orchardy::Scripts::Core::Scenes
