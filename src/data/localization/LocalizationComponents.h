#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Core {

// Adds "LocalizeText" and "LocalizeLabel" to the registry view templates are
// read with. False when a name was taken.
bool RegisterLocalizationComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Core
