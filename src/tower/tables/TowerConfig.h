#pragma once
#include <string>
#include <vector>

namespace Orchardy::Scripts::Tower {

// Content address of one style template of a cluster (its root carries the
// cluster style view).
struct ClusterStyleAssetRef {
    std::string address;

    bool operator==(const ClusterStyleAssetRef&) const = default;
};

struct TowerClusterConfig {
    // "<room shortId>_<cluster object name>".
    std::string clusterId;
    // Index 0 is the initial look; 1 to 3 are offered for choice.
    std::vector<ClusterStyleAssetRef> styles;
    bool isSingleStyle = false;
    bool isStyleUpgrade = false;
};

struct TowerRoomConfig {
    std::string towerRoomId;
    std::string shortId;
    std::vector<TowerClusterConfig> roomClusters;
};

struct TowerConfig {
    std::vector<TowerRoomConfig> towerRooms;
};

} // namespace Orchardy::Scripts::Tower
