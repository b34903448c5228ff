/*
 * Registers the settings components under the names by which they are looked up, and reports
 * whether every registration succeeded.
 */
#include "story/settings/SettingsComponents.h"

#include "story/settings/MainMenuFloatSettingView.h"
#include "story/settings/MainMenuToggleView.h"
#include "story/settings/MainMenuWindow.h"
#include "story/settings/SettingsButtonView.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Story::Settings {

bool RegisterSettingsComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<MainMenuWindow>("MainMenuWindow");
    // `&=` does not short-circuit, so a failed registration leaves the result false while the
    // remaining ones are still tried.
    ok &= registry.Register<MainMenuFloatSettingView>("MainMenuFloatSettingView");
    ok &= registry.Register<MainMenuToggleView>("MainMenuToggleView");
    ok &= registry.Register<SettingsButtonView>("SettingsButtonView");
    return ok;
}

} // namespace Orchardy::Scripts::Story::Settings
