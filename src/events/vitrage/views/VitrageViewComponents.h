#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Events::Vitrage {

// Registers the vitrage's badge, order-panel widget, coming-soon window, main window and picture with the templates' registry.
bool RegisterVitrageViewComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Events::Vitrage
