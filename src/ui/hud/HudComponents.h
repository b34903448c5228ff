#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::UI {

// "TopPanelView", "XpView", "PlayerAvatarView", "CurrencyCoinView", "CurrencyEnergyView", "CurrencyGemView",
// "AutoShowCurrencyBarView".
bool RegisterHudComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::UI
