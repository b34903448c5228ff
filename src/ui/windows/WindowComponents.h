#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Core {

// Adds "WindowAppearAnimation" and "WindowDisappearAnimation" to the registry
// view templates are read with. False when a name was taken.
bool RegisterWindowComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Core
