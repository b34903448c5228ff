#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Events::StarlightCup {

// The cup's view components, by the names its templates use.
bool RegisterStarlightCupViewComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Events::StarlightCup
