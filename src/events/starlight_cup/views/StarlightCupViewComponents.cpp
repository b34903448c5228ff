/*
 * Ties the names written in the cup's templates to the component classes that are built for them.
 */
#include "events/starlight_cup/views/StarlightCupViewComponents.h"

#include "events/starlight_cup/views/StarlightCupBadge.h"
#include "events/starlight_cup/views/StarlightCupBalloonView.h"
#include "events/starlight_cup/views/StarlightCupComingSoonWindow.h"
#include "events/starlight_cup/views/StarlightCupMainWindow.h"
#include "events/starlight_cup/views/StarlightCupPlayerView.h"
#include "events/starlight_cup/views/StarlightCupPresentationWindow.h"
#include "events/starlight_cup/views/StarlightCupTrackView.h"
#include "events/starlight_cup/views/StarlightCupTrophyView.h"
#include "events/starlight_cup/views/StarlightCupWidget.h"
#include "events/starlight_cup/views/StarlightInfoPopup.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Events::StarlightCup {

// True only when every registration succeeded. The names are matched as text, so a renamed class
// must keep its string here unless the templates change with it.
bool RegisterStarlightCupViewComponents(platform::scene::ComponentRegistry& registry) {
    // The && chain stops at the first registration that returns false: if the third fails, the
    // first two stay registered and the rest are not tried. A new component has to join the chain
    // for its result to count.
    return registry.Register<StarlightCupBadge>("StarlightCupBadge") && registry.Register<StarlightCupWidget>("StarlightCupWidget") &&
           registry.Register<StarlightInfoPopup>("StarlightInfoPopup") &&
           registry.Register<SpecialEvents::Vitrage::StarlightCupComingSoonWindow>("StarlightCupComingSoonWindow") &&
           registry.Register<StarlightCupBalloonView>("StarlightCupBalloonView") &&
           registry.Register<StarlightCupPlayerView>("StarlightCupPlayerView") &&
           registry.Register<StarlightCupTrophyView>("StarlightCupTrophyView") &&
           registry.Register<StarlightCupTrackView>("StarlightCupTrackView") &&
           registry.Register<StarlightCupMainWindow>("StarlightCupMainWindow") &&
           registry.Register<StarlightCupPresentationWindow>("StarlightCupPresentationWindow");
}

} // namespace Orchardy::Scripts::Events::StarlightCup
