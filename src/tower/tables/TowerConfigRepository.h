#pragma once
#include "data/static_data/FileRepository.h"
#include "tower/tables/TowerConfig.h"

#include <map>

namespace Orchardy::Scripts::Tower {

// The "TowerConfig" asset as two maps: rooms by id and clusters by id across
// all rooms (a later one with the same id replaces the earlier). A room without
// an id is logged and left out, but its clusters stay known. A file that is
// not a readable asset raises, naming it and the room or cluster.
class TowerConfigRepository final : public Data::FileRepository {
public:
    using FileRepository::FileRepository;

    const std::map<std::string, TowerRoomConfig>& towerRooms() const { return _towerRooms; }
    const std::map<std::string, TowerClusterConfig>& towerClusters() const { return _towerClusters; }

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    std::map<std::string, TowerRoomConfig> _towerRooms;
    std::map<std::string, TowerClusterConfig> _towerClusters;
};

} // namespace Orchardy::Scripts::Tower
