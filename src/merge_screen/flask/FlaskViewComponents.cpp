/*
 * Binds the names that templates use for the flask's components to the classes that implement
 * them. The names are split into two groups, the flask beside the field and the loot window with
 * its cards, and each function fills whichever registry it is handed and keeps no state of its
 * own.
 */
#include "merge_screen/flask/FlaskViewComponents.h"

#include "merge_screen/flask/FlaskAnimationController.h"
#include "merge_screen/flask/FlaskLootAnimationController.h"
#include "merge_screen/flask/FlaskLootWindow.h"
#include "merge_screen/flask/FlaskLootWindowAnimationController.h"
#include "merge_screen/flask/FlaskView.h"
#include "merge_screen/flask/LootCardAnimator.h"
#include "merge_screen/flask/LootCardView.h"
#include "merge_screen/flask/OrbitingFlameAnimator.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::MergeScreen::Tools {

void RegisterFlaskViewComponents(platform::scene::ComponentRegistry& registry) {
    registry.Register<FlaskView>("FlaskView");
    registry.Register<FlaskAnimationController>("FlaskAnimationController");
}

void RegisterFlaskLootWindowComponents(platform::scene::ComponentRegistry& registry) {
    registry.Register<FlaskLootWindow>("FlaskLootWindow");
    registry.Register<FlaskLootWindowAnimationController>("FlaskLootWindowAnimationController");
    registry.Register<FlaskLootAnimationController>("FlaskLootAnimationController");
    registry.Register<OrbitingFlameAnimator>("OrbitingFlameAnimator");
    // The card looks for a LootCardAnimator at its "animator" path when it awakes, so both names
    // belong to the same group.
    registry.Register<LootCardView>("LootCardView");
    registry.Register<LootCardAnimator>("LootCardAnimator");
}

} // namespace Orchardy::Scripts::MergeScreen::Tools
