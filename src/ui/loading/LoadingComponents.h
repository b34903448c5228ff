#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Core {

// Adds the loading scene's components ("LoadingWindowView", "VersionDisplay")
// to the registry view templates are read with. False when a name was taken.
bool RegisterLoadingComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Core
