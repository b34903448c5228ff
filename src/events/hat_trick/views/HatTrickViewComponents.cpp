/*
 * Makes the hat trick's view classes known to the component registry under their class names.
 */
#include "events/hat_trick/views/HatTrickViewComponents.h"

#include "events/hat_trick/views/HatTrickEventOverWindow.h"
#include "events/hat_trick/views/HatTrickMainWindow.h"
#include "events/hat_trick/views/HatTrickStageTierView.h"
#include "events/hat_trick/views/HatTrickWidget.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Events::HatTrick {

bool RegisterHatTrickViewComponents(platform::scene::ComponentRegistry& registry) {
    // The chain stops at the first registration that returns false: if the second fails, the third
    // and fourth are not tried and the caller gets false.
    return registry.Register<HatTrickMainWindow>("HatTrickMainWindow") &&
           registry.Register<HatTrickEventOverWindow>("HatTrickEventOverWindow") &&
           registry.Register<HatTrickStageTierView>("HatTrickStageTierView") &&
           registry.Register<HatTrickWidget>("HatTrickWidget");
}

} // namespace Orchardy::Scripts::Events::HatTrick
