/*
 * Registers the mine's four view classes under the names that templates use for them.
 */
#include "events/crystal_mine/views/CrystalMineViewComponents.h"

#include "events/crystal_mine/views/CrystalMineConveyorSlot.h"
#include "events/crystal_mine/views/CrystalMineEventOverWindow.h"
#include "events/crystal_mine/views/CrystalMineMainWindow.h"
#include "events/crystal_mine/views/CrystalMineWidget.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Events::CrystalMine {

bool RegisterCrystalMineViewComponents(platform::scene::ComponentRegistry& registry) {
    // The && chain stops at the first registration that returns false, so if the second fails the
    // third and fourth are not attempted and the caller gets false.
    return registry.Register<CrystalMineMainWindow>("CrystalMineMainWindow") &&
           registry.Register<CrystalMineConveyorSlot>("CrystalMineConveyorSlot") &&
           registry.Register<CrystalMineEventOverWindow>("CrystalMineEventOverWindow") &&
           registry.Register<CrystalMineWidget>("CrystalMineWidget");
}

} // namespace Orchardy::Scripts::Events::CrystalMine
