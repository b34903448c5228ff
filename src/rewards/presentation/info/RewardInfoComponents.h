#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Rewards {

// Registers "RewardInfoViewHolder", "ContainerTooltipView" and
// "DefaultTooltipView" for view templates.
bool RegisterRewardInfoComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Rewards
