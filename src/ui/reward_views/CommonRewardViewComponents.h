#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Core {

// Registers the common reward views, the reward-line tooltips and the
// chances window for view templates: "CommonRewardView" (RewardView;
// "RewardView" is the newer presentation's), "RewardViewWithRays",
// "RewardWithTooltipView", "RewardTooltipButtonView",
// "MultiRewardsTooltipView", "MultiRewardsTooltipButtonView",
// "ProbabilityWindow", "ProbabilityRewardView". False when any name was taken.
bool RegisterCommonRewardViewComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Core
