#pragma once
#include "ui/reward_tooltips/TooltipData.h"

#include "rewards/records/PendingRewardData.h"

#include <string>

namespace Orchardy::Scripts::Core {

// One reward and an optional line about it.
struct RewardTooltipData : TooltipData {
    Rewards::PendingRewardData rewardData;
    std::string description;
};

} // namespace Orchardy::Scripts::Core
