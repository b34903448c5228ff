/*
 * Ties the name "HardResetWindow" to its class in the given registry and hands the registry's own
 * result back.
 */
#include "cloud/reset/HardResetComponents.h"

#include "cloud/reset/HardResetWindow.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::HardReset {

bool RegisterHardResetComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<HardResetWindow>("HardResetWindow");
}

} // namespace Orchardy::Scripts::HardReset
