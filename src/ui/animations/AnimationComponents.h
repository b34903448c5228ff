#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Core {

// Adds "RtPunchTwiceAnimation" and "TRotateAnimation" to the registry view
// templates are read with. False when a name was taken.
bool RegisterAnimationComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Core
