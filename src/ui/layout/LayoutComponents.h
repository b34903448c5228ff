#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Core {

// Adds "GridLayoutElement", "UiPassThroughClick" and "TooltipView" to the
// registry view templates are read with.
// False when the name was taken.
bool RegisterLayoutComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Core
