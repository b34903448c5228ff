#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::MergeScreen::Tools {

// "FlaskView", "FlaskAnimationController": the flask beside the field.
void RegisterFlaskViewComponents(platform::scene::ComponentRegistry& registry);
// "FlaskLootWindow", "FlaskLootWindowAnimationController", "FlaskLootAnimationController",
// "OrbitingFlameAnimator", "LootCardView", "LootCardAnimator": the loot window's parts.
void RegisterFlaskLootWindowComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::MergeScreen::Tools
