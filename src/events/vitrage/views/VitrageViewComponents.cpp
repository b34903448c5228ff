/*
 * Ties each vitrage view class to the name under which the registry knows it.
 */
#include "events/vitrage/views/VitrageViewComponents.h"

#include "events/vitrage/views/ConcreteVitrage.h"
#include "events/vitrage/views/VitrageBadge.h"
#include "events/vitrage/views/VitrageComingSoonWindow.h"
#include "events/vitrage/views/VitrageMainWindow.h"
#include "events/vitrage/views/VitrageGrandPrizeView.h"
#include "events/vitrage/views/VitrageMissionView.h"
#include "events/vitrage/views/VitragePieceImpactVfx.h"
#include "events/vitrage/views/VitrageWidget.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Events::Vitrage {

// The calls are chained with &&, so the first failure stops the rest and the result is false. If
// VitrageWidget failed, VitrageBadge would stay registered and the six after VitrageWidget would
// not be tried. True means that all of them were registered.
bool RegisterVitrageViewComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<VitrageBadge>("VitrageBadge") && registry.Register<VitrageWidget>("VitrageWidget") &&
           registry.Register<VitrageComingSoonWindow>("VitrageComingSoonWindow") &&
           registry.Register<VitrageMainWindow>("VitrageMainWindow") && registry.Register<ConcreteVitrage>("ConcreteVitrage") &&
           registry.Register<VitragePieceImpactVfx>("VitragePieceImpactVfx") &&
           registry.Register<VitrageMissionView>("VitrageMissionView") &&
           registry.Register<VitrageGrandPrizeView>("VitrageGrandPrizeView");
}

} // namespace Orchardy::Scripts::Events::Vitrage
