#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Core {

// Adds the shared widgets to the registry view templates are read with:
// "TimerView", "RectProgressBar", "SliderProgressBar", "TransitionScreen", "HoleCover",
// "SkipButton", "HeightShareLayoutElement", and with them the animation
// components (RegisterAnimationComponents), the layout components
// (RegisterLayoutComponents), the boot failure view (RegisterBootComponents)
// and the currency icons (RegisterSpriteComponents), so one call gives
// templates all of them.
// False when a name was taken.
bool RegisterWidgetComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Core
