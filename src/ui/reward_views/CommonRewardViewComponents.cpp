/*
 * Binds the names used in view templates to the component classes that implement them, in one pass
 * over the given registry. A failed registration does not stop the pass; it only turns the result
 * false.
 */
#include "ui/reward_views/CommonRewardViewComponents.h"

#include "ui/reward_views/MultiRewardsTooltipButtonView.h"
#include "ui/reward_views/MultiRewardsTooltipView.h"
#include "ui/reward_views/ProbabilityRewardView.h"
#include "ui/reward_views/ProbabilityWindow.h"
#include "ui/reward_views/RewardTooltipButtonView.h"
#include "ui/reward_views/RewardView.h"
#include "ui/reward_views/RewardViewWithRays.h"
#include "ui/reward_views/RewardWithTooltipView.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Core {

bool RegisterCommonRewardViewComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<RewardView>("CommonRewardView");
    // Register stands left of &&, so it still runs when ok is already false; with ok first, one
    // taken name would leave the later views unregistered.
    ok = registry.Register<RewardViewWithRays>("RewardViewWithRays") && ok;
    ok = registry.Register<RewardWithTooltipView>("RewardWithTooltipView") && ok;
    ok = registry.Register<RewardTooltipButtonView>("RewardTooltipButtonView") && ok;
    ok = registry.Register<MultiRewardsTooltipView>("MultiRewardsTooltipView") && ok;
    ok = registry.Register<MultiRewardsTooltipButtonView>("MultiRewardsTooltipButtonView") && ok;
    ok = registry.Register<ProbabilityWindow>("ProbabilityWindow") && ok;
    ok = registry.Register<ProbabilityRewardView>("ProbabilityRewardView") && ok;
    return ok;
}

} // namespace Orchardy::Scripts::Core
