#pragma once

namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Orders {

// "InfoBoxView", "BoosterInfoBoxView", "EnergyModeSwitchButton" and the
// "TimerView" their countdowns use (unless the registry has one), for the
// merge screen's templates. `sprites` names the mode icons and must outlive
// the registry.
void RegisterInfoBoxComponents(platform::scene::ComponentRegistry& registry, const platform::render::ISpriteSource* sprites);

} // namespace Orchardy::Scripts::Orders
