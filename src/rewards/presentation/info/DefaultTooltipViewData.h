#pragma once
#include "rewards/presentation/info/TooltipDataBase.h"
#include "rewards/records/RewardData.h"

#include <string>

namespace Orchardy::Scripts::Rewards {

// One reward and an optional line about it; the default controller leaves
// the line empty.
class DefaultTooltipViewData : public TooltipDataBase {
public:
    RewardData rewardData;
    std::string description;
};

} // namespace Orchardy::Scripts::Rewards
