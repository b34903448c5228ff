#pragma once

namespace platform::scene { class ComponentRegistry; }

namespace Orchardy::Scripts::Rewards {

// "GrantRewardWindow", "GrantRewardSummaryView". The window's template also
// names the reward cell and line components ("OnGrantRewardViewHolder",
// "RewardView"): register RegisterRewardViewComponents as well.
void RegisterGrantRewardWindowComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Rewards
