/*
 * Registers three view classes under the names that templates use, and returns true only if each
 * registration succeeded.
 */
#include "rewards/presentation/info/RewardInfoComponents.h"

#include "rewards/presentation/info/ContainerTooltipView.h"
#include "rewards/presentation/info/DefaultTooltipView.h"
#include "rewards/presentation/info/RewardInfoViewHolder.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Rewards {

bool RegisterRewardInfoComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<RewardInfoViewHolder>("RewardInfoViewHolder");
    // Register stands left of && so that it runs even after a failure: if the first call fails,
    // the other two are still made and the result is false.
    ok = registry.Register<ContainerTooltipView>("ContainerTooltipView") && ok;
    ok = registry.Register<DefaultTooltipView>("DefaultTooltipView") && ok;
    return ok;
}

} // namespace Orchardy::Scripts::Rewards
