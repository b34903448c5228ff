/*
 * Registers the boot failure popup under its template name and passes the registry's result on.
 */
#include "ui/boot/BootComponents.h"

#include "ui/boot/BootFailureView.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Core {

bool RegisterBootComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<BootFailureView>("BootFailureView");
}

} // namespace Orchardy::Scripts::Core
