#pragma once
#include "ui/reward_tooltips/TooltipData.h"

#include "rewards/records/PendingRewardData.h"

#include <vector>

namespace Orchardy::Scripts::Core {

// Several rewards in one tooltip (a grand prize, a chest's contents), shown in list order.
struct MultiRewardsTooltipData : TooltipData {
    std::vector<Rewards::PendingRewardData> rewards;
};

} // namespace Orchardy::Scripts::Core
