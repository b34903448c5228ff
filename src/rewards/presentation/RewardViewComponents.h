#pragma once

namespace platform::scene { class ComponentRegistry; }

namespace Orchardy::Scripts::Rewards {

// "RewardView", "RewardViewHolder", "OnGrantRewardViewHolder", "RewardCollectorView",
// "SummaryView", "DefaultRewardWindow".
void RegisterRewardViewComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Rewards
