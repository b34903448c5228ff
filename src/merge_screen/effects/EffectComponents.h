#pragma once

namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::MergeScreen {

// "MergeItemsVfx", "NewGeneratorVfx", "NewGeneratorBoxAnimator", "BrewSkipperBoosterAnimator".
// False when any name was already taken.
bool RegisterEffectComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::MergeScreen
