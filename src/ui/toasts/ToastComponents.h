#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Core {

// Adds "ToastsPresenterView", "TextToastView" and "EnergyModeSwitchToastView"
// to the registry view templates are read with. False when a name was taken.
bool RegisterToastComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Core
