#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Orders {

// "ClickHintEffect" and the eight hints, for the merge screen's hint templates.
void RegisterHintViewComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Orders
