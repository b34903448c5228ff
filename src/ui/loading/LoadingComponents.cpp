/*
 * Registers two component classes under the names that templates use.
 */
#include "ui/loading/LoadingComponents.h"

#include "ui/loading/LoadingWindowView.h"
#include "ui/loading/VersionDisplay.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Core {

bool RegisterLoadingComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<LoadingWindowView>("LoadingWindowView");
    // Register stands before && so that a failure above does not skip this one.
    ok = registry.Register<VersionDisplay>("VersionDisplay") && ok;
    return ok;
}

} // namespace Orchardy::Scripts::Core
