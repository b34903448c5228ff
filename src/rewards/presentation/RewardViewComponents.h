#pragma once

namespace platform::scene { class ComponentRegistry; }

namespace Orchardy::Scripts::Rewards {

// "RewardView", "RewardViewHolder", "OnGrantRewardViewHolder", "RewardCollectorView",
// "PendingRewardCollectorView", "SummaryView", "DefaultRewardWindow".
void RegisterRewardViewComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Rewards
