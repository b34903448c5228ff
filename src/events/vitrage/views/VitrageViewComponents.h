#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Events::Vitrage {

// Registers the vitrage's badge, order-panel widget and coming-soon window with the templates' registry.
bool RegisterVitrageViewComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Events::Vitrage
