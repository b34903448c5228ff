#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::UI {

// "RedNotifier", "DragSafeButton", "AnimatedLockView", "OneShotAnimation".
bool RegisterRewardWidgetComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::UI
