#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Events::CrystalMine {

// The mine's template components: its two windows, the conveyor slot and the widget.
bool RegisterCrystalMineViewComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Events::CrystalMine
