#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Story::Settings {

// "MainMenuWindow", "MainMenuFloatSettingView", "MainMenuToggleView", "SettingsButtonView".
bool RegisterSettingsComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Story::Settings
