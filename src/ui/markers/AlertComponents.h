#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Core::Alert {

// "AlertView" and "AlertAnimation".
void RegisterAlertComponents(platform::scene::ComponentRegistry& components);

} // namespace Orchardy::Scripts::Core::Alert
