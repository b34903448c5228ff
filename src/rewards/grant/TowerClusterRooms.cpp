/*
 * Answers each lookup with a linear scan over the rooms and their clusters, keeping no index, so
 * each call reads the repository's tables afresh.
 */
#include "rewards/grant/TowerClusterRooms.h"

#include "tower/tables/TowerConfigRepository.h"

namespace Orchardy::Scripts::Rewards {

std::string FindRoomOfCluster(const Tower::TowerConfigRepository& tower, const std::string& clusterId) {
    for (const auto& [roomId, room] : tower.towerRooms()) {
        for (const Tower::TowerClusterConfig& cluster : room.roomClusters) {
            if (cluster.clusterId == clusterId) return roomId;
        }
    }
    return {};
}

} // namespace Orchardy::Scripts::Rewards
