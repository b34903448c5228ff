#pragma once
#include "rewards/presentation/info/TooltipDataBase.h"
#include "rewards/records/RewardData.h"

#include <vector>

namespace Orchardy::Scripts::Rewards {

// The rewards a container tooltip lists, in order.
class ContainerTooltipViewData : public TooltipDataBase {
public:
    std::vector<RewardData> rewards;
};

} // namespace Orchardy::Scripts::Rewards
