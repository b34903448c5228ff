/*
 * Registers the window components under the names templates use.
 */
#include "ui/common_windows/CommonWindowComponents.h"

#include "ui/common_windows/ConfirmationWindow.h"
#include "ui/common_windows/LoaderCoverWindow.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Core {

bool RegisterCommonWindowComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<ConfirmationWindow>("ConfirmationWindow");
    // Register stands before ok in the &&, so the second name is tried even when the first was
    // refused.
    ok = registry.Register<LoaderCoverWindow>("LoaderCoverWindow") && ok;
    return ok;
}

} // namespace Orchardy::Scripts::Core
