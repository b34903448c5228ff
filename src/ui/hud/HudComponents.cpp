/*
 * Registers the head-up display components by name and reports whether every registration
 * succeeded.
 */
#include "ui/hud/HudComponents.h"

#include "ui/hud/AutoShowCurrencyBarView.h"
#include "ui/hud/CurrencyCoinView.h"
#include "ui/hud/CurrencyEnergyView.h"
#include "ui/hud/CurrencyGemView.h"
#include "ui/hud/PlayerAvatarView.h"
#include "ui/hud/TopPanelView.h"
#include "ui/hud/XpView.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::UI {

bool RegisterHudComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<TopPanelView>("TopPanelView");
    // Register stands left of && so that it runs even after an earlier failure. If XpView fails,
    // ok turns false, the five after it are still registered, and the result is false.
    ok = registry.Register<XpView>("XpView") && ok;
    ok = registry.Register<PlayerAvatarView>("PlayerAvatarView") && ok;
    ok = registry.Register<CurrencyCoinView>("CurrencyCoinView") && ok;
    ok = registry.Register<CurrencyEnergyView>("CurrencyEnergyView") && ok;
    ok = registry.Register<CurrencyGemView>("CurrencyGemView") && ok;
    ok = registry.Register<AutoShowCurrencyBarView>("AutoShowCurrencyBarView") && ok;
    return ok;
}

} // namespace Orchardy::Scripts::UI
