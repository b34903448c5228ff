#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::HardReset {

// "HardResetWindow" for the view templates.
bool RegisterHardResetComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::HardReset
