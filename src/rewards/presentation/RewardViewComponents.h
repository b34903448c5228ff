#pragma once

namespace platform::scene { class ComponentRegistry; }

namespace Orchardy::Scripts::Rewards {

// "RewardView", "RewardViewHolder", "OnGrantRewardViewHolder", "RewardCollectorView",
// "PendingRewardCollectorView", "SummaryView", "DefaultRewardWindow", and the custom
// reward views "SimpleCustomRewardView", "CustomPrefabCustomRewardViewExample" and
// "ContainerContentsRewardView".
void RegisterRewardViewComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Rewards
