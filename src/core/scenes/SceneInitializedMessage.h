#pragma once
#include "core/scenes/SceneSwitchingMessage.h"

namespace Orchardy::Scripts::Core::Scenes {

// Published by a scene's installer once its scene is set up, when its
// installer object starts; loads that wait for the scene wait for this.
class SceneInitializedMessage final : public SceneSwitchingMessage {
public:
    explicit SceneInitializedMessage(SceneName sceneName) : SceneSwitchingMessage(sceneName) {}

    bool operator==(const SceneInitializedMessage& other) const { return sceneName() == other.sceneName(); }
    std::string ToString() const;
};

} // namespace Orchardy::Scripts::Core::Scenes
