#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Core {

// Adds the small shared widgets ("TimerView") to the registry view templates
// are read with. False when a name was taken.
bool RegisterWidgetComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Core
