#pragma once
#include "core/scenes/ESceneState.h"
#include "core/scenes/SceneName.h"

namespace Orchardy::Scripts::Core::Scenes {

// Which scene the scene service is on, and how far it got with it.
struct SceneContext {
    SceneName sceneName = SceneName::BaseScene;
    ESceneState state = ESceneState::None;

    bool operator==(const SceneContext&) const = default;
};

} // namespace Orchardy::Scripts::Core::Scenes
