#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::UI {

// "BadgeHolderView", "BadgeHolderLayout" and "BadgeView" (a badge that only shows its art).
void RegisterBadgeComponents(platform::scene::ComponentRegistry& components);

} // namespace Orchardy::Scripts::UI
