#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::HardReset {

// The code window and the privacy window, for templates.
bool RegisterDeletionComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::HardReset
