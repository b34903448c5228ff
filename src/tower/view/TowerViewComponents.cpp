/*
 * Registers the tower view under a fixed name, checking first so that a repeat call returns false
 * and changes nothing.
 */
#include "tower/view/TowerViewComponents.h"

#include "tower/view/TowerView.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Tower {

bool RegisterTowerViewComponents(platform::scene::ComponentRegistry& registry) {
    if (registry.Find("TowerView")) return false;
    return registry.Register<TowerView>("TowerView");
}

} // namespace Orchardy::Scripts::Tower
