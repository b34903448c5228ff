#pragma once

namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Orders {

// "InfoBoxView", "BoosterInfoBoxView" and "EnergyModeSwitchButton" for the
// merge screen's templates, whose countdowns also need the registry's
// "TimerView". `sprites` names the mode icons and must outlive the registry.
void RegisterInfoBoxComponents(platform::scene::ComponentRegistry& registry, const platform::render::ISpriteSource* sprites);

} // namespace Orchardy::Scripts::Orders
