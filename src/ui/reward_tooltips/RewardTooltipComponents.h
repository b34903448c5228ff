#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Core {

// Registers "RewardTooltipView" for view templates.
bool RegisterRewardTooltipComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Core
