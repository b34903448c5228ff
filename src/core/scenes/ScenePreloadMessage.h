/*
 * Carries the scene about to load and whether it is loaded beside the others.
 */
#pragma once
#include "core/scenes/SceneSwitchingMessage.h"

namespace Orchardy::Scripts::Core::Scenes {

// Published just before a scene load starts.
class ScenePreloadMessage final : public SceneSwitchingMessage {
public:
    ScenePreloadMessage(SceneName sceneName, bool isAdditive) : SceneSwitchingMessage(sceneName), isAdditive_(isAdditive) {}

    bool isAdditive() const { return isAdditive_; }

    // Both parts count: TowerScene loaded additively differs from TowerScene loaded alone.
    bool operator==(const ScenePreloadMessage& other) const {
        return sceneName() == other.sceneName() && isAdditive_ == other.isAdditive_;
    }
    std::string ToString() const;

private:
    bool isAdditive_;
};

} // namespace Orchardy::Scripts::Core::Scenes
