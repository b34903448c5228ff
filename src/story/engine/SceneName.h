#pragma once

namespace Orchardy::Scripts::Story {

// The game's scenes as chapter files name them, by name or number.
enum class SceneName { BaseScene = 0, MainScene = 1, MergeScreenScene = 2, TowerScene = 3, MiniMergeScene = 4 };

} // namespace Orchardy::Scripts::Story
