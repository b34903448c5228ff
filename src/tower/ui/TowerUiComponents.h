#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Tower {

// "ChooseTowerStyleView", "NavigateBackMarker", "MergeScreenButton", "DayProgressButton",
// "TowerCharactersView".
bool RegisterTowerUiComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Tower
