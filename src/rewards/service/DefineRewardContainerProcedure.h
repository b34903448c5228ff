#pragma once
#include "rewards/records/RewardData.h"

#include <functional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Rewards {

// Broadcast by features that build a container; the container table answers
// through onDefined with the record that names the container.
struct DefineRewardContainerProcedure {
    std::string id;
    std::string type;
    std::vector<RewardData> rewards;
    std::function<void(const RewardData&)> onDefined;
};

} // namespace Orchardy::Scripts::Rewards
