/*
 * Maps scene values to their names and back; FromName searches with ToName, so the two directions
 * cannot disagree.
 */
#include "core/scenes/SceneName.h"

namespace Orchardy::Scripts::Core::Scenes::SceneNames {

std::string_view ToName(SceneName name) {
    switch (name) {
    case SceneName::BaseScene: return "BaseScene";
    case SceneName::MainScene: return "MainScene";
    case SceneName::MergeScreenScene: return "MergeScreenScene";
    case SceneName::TowerScene: return "TowerScene";
    case SceneName::MiniMergeScene: return "MiniMergeScene";
    }
    // Reached by a value outside the enum, such as a cast 9; FromName("Unknown") still finds
    // nothing.
    return "Unknown";
}

std::optional<SceneName> FromName(std::string_view name) {
    for (SceneName scene : kAll)
        if (ToName(scene) == name) return scene;
    return std::nullopt;
}

} // namespace Orchardy::Scripts::Core::Scenes::SceneNames
