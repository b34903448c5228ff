#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Events::SeasonPass {

// Registers the season pass's view components with the templates' registry.
bool RegisterSeasonPassViewComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Events::SeasonPass
