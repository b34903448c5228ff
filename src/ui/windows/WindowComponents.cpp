/*
 * Registers the two window animations under the names templates use.
 */
#include "ui/windows/WindowComponents.h"

#include "ui/windows/WindowStateAnimation.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Core {

bool RegisterWindowComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<WindowAppearAnimation>("WindowAppearAnimation");
    // Register stands before "&& ok" so that it still runs when the first name failed.
    ok = registry.Register<WindowDisappearAnimation>("WindowDisappearAnimation") && ok;
    return ok;
}

} // namespace Orchardy::Scripts::Core
