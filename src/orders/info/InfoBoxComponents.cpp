/*
 * Tells the component registry how to build the info box's components from the type names that
 * templates use.
 */
#include "orders/info/InfoBoxComponents.h"

#include "orders/info/BoosterInfoBoxView.h"
#include "orders/info/EnergyModeSwitchButton.h"
#include "orders/info/InfoBoxView.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"

namespace Orchardy::Scripts::Orders {

void RegisterInfoBoxComponents(platform::scene::ComponentRegistry& registry, const platform::render::ISpriteSource* sprites) {
    registry.Register<InfoBoxView>("InfoBoxView");
    registry.Register<BoosterInfoBoxView>("BoosterInfoBoxView");
    // Needs its own factory because the constructor takes the sprite source besides the settings;
    // the lambda keeps just the pointer.
    registry.Register("EnergyModeSwitchButton",
                      [sprites](platform::scene::ComponentSettings& s) -> std::unique_ptr<platform::scene::Component> {
                          return std::make_unique<EnergyModeSwitchButton>(s, sprites);
                      });
}

} // namespace Orchardy::Scripts::Orders
