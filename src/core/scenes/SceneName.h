#pragma once
#include <optional>
#include <string_view>

namespace Orchardy::Scripts::Core::Scenes {

// The scenes of the build. A value's scene is the scene of the same name.
enum class SceneName { BaseScene = 0, MainScene = 1, MergeScreenScene = 2, TowerScene = 3, MiniMergeScene = 4 };

namespace SceneNames {

// Every scene, in value order.
inline constexpr SceneName kAll[] = {SceneName::BaseScene, SceneName::MainScene, SceneName::MergeScreenScene,
                                     SceneName::TowerScene, SceneName::MiniMergeScene};

// "TowerScene" for TowerScene; the name the scene is loaded by.
std::string_view ToName(SceneName name);
// The scene of that exact name, or none.
std::optional<SceneName> FromName(std::string_view name);

} // namespace SceneNames
} // namespace Orchardy::Scripts::Core::Scenes
