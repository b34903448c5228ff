#pragma once
#include <string>

namespace Orchardy::Scripts::Tower {
class TowerConfigRepository;
}

namespace Orchardy::Scripts::Rewards {

// The room a cluster belongs to: the first room in the tower's room order
// whose clusters hold that id, or empty when none does.
std::string FindRoomOfCluster(const Tower::TowerConfigRepository& tower, const std::string& clusterId);

} // namespace Orchardy::Scripts::Rewards
