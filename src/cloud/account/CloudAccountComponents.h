#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Cloud {

// "MandatoryUpdateView" and "CloudConflictWindow" for the view templates.
bool RegisterCloudAccountComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Cloud
