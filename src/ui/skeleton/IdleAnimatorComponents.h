#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::UI {

// "RandomIdleAnimator", for characters placed from templates.
void RegisterIdleAnimatorComponents(platform::scene::ComponentRegistry& components);

} // namespace Orchardy::Scripts::UI
