/*
 * Registers the deletion windows under the names by which templates refer to them.
 */
#include "cloud/deletion/DeletionComponents.h"

#include "cloud/deletion/DeleteCodeWindow.h"
#include "cloud/deletion/PrivacyOptionsWindow.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::HardReset {

bool RegisterDeletionComponents(platform::scene::ComponentRegistry& registry) {
    // The && stops at the first failure: if the code window is refused, the privacy window is not
    // tried.
    return registry.Register<DeleteCodeWindow>("DeleteCodeWindow") &&
           registry.Register<UI::PrivacyOptionsWindow>("PrivacyOptionsWindow");
}

} // namespace Orchardy::Scripts::HardReset
