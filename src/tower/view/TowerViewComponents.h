#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Tower {

// "TowerView" (see TowerView for its settings). False when it was registered already.
bool RegisterTowerViewComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Tower
