/*
 * Passes the registry's own bool result for the tooltip view straight back to the caller.
 */
#include "ui/reward_tooltips/RewardTooltipComponents.h"

#include "ui/reward_tooltips/RewardTooltipView.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Core {

bool RegisterRewardTooltipComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<RewardTooltipView>("RewardTooltipView");
}

} // namespace Orchardy::Scripts::Core
