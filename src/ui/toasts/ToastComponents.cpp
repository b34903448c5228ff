/*
 * Registers the toast presenter and the toast views under the names that templates use.
 */
#include "ui/toasts/ToastComponents.h"

#include "ui/toasts/EnergyModeSwitchToastView.h"
#include "ui/toasts/TextToastView.h"
#include "ui/toasts/ToastsPresenterView.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Core {

bool RegisterToastComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<ToastsPresenterView>("ToastsPresenterView");
    // Register stands before "&& ok" so that it still runs after an earlier name has failed.
    ok = registry.Register<TextToastView>("TextToastView") && ok;
    ok = registry.Register<EnergyModeSwitchToastView>("EnergyModeSwitchToastView") && ok;
    return ok;
}

} // namespace Orchardy::Scripts::Core
