#pragma once
#include "rewards/records/RewardData.h"

#include <string>
#include <vector>

namespace Orchardy::Scripts::Quests {

// A container a table defines: granting or showing the record (id, 1, type)
// stands for all of `rewards`. The reward service's container table must learn
// each definition before such a reward is granted.
struct RewardContainerDefinition {
    std::string id;
    std::string type;
    std::vector<Rewards::RewardData> rewards;

    Rewards::RewardData Record() const { return Rewards::RewardData(id, 1, type); }
};

} // namespace Orchardy::Scripts::Quests
