/*
 * Makes the marker view and its pulse available to templates as two separate components, each
 * under its own class name.
 */
#include "ui/markers/AlertComponents.h"

#include "ui/markers/AlertAnimation.h"
#include "ui/markers/AlertView.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Core::Alert {

void RegisterAlertComponents(platform::scene::ComponentRegistry& components) {
    components.Register<AlertView>("AlertView");
    components.Register<AlertAnimation>("AlertAnimation");
}

} // namespace Orchardy::Scripts::Core::Alert
