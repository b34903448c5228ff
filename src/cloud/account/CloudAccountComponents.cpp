/*
 * Makes the update view and the conflict window creatable by name through the component registry.
 */
#include "cloud/account/CloudAccountComponents.h"

#include "cloud/account/CloudConflictWindow.h"
#include "cloud/account/MandatoryUpdateView.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Cloud {

bool RegisterCloudAccountComponents(platform::scene::ComponentRegistry& registry) {
    // `&&` stops at the first failure: the second name is then not registered.
    return registry.Register<MandatoryUpdate::MandatoryUpdateView>("MandatoryUpdateView") &&
           registry.Register<CloudSave::CloudConflictWindow>("CloudConflictWindow");
}

} // namespace Orchardy::Scripts::Cloud
