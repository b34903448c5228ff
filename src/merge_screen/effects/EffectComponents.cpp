/*
 * Makes the four effect components known to the scene's registry under their template names and
 * reports whether all were accepted.
 */
#include "merge_screen/effects/EffectComponents.h"

#include "merge_screen/effects/BrewSkipperBoosterAnimator.h"
#include "merge_screen/effects/MergeItemsVfx.h"
#include "merge_screen/effects/NewGeneratorBoxAnimator.h"
#include "merge_screen/effects/NewGeneratorVfx.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::MergeScreen {

bool RegisterEffectComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<MergeItemsVfx>("MergeItemsVfx");
    // Register stands to the left of && so that it still runs after an earlier name has failed.
    ok = registry.Register<NewGeneratorVfx>("NewGeneratorVfx") && ok;
    ok = registry.Register<NewGeneratorBoxAnimator>("NewGeneratorBoxAnimator") && ok;
    ok = registry.Register<BrewSkipperBoosterAnimator>("BrewSkipperBoosterAnimator") && ok;
    return ok;
}

} // namespace Orchardy::Scripts::MergeScreen
