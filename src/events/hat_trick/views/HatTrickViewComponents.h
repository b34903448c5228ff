#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Events::HatTrick {

// Registers the hat trick's windows, tier view and order-panel card with the templates' registry.
bool RegisterHatTrickViewComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Events::HatTrick
