#pragma once
#include "tower/model/LocationType.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Orchardy::Scripts::Tower {

// The tower's views keep references into these records and change them in
// place, so a view's change is part of the next save without a notification.
struct TowerClusterStateData {
    std::string clusterId;
    int32_t currentStyle = 0;
    // Shows no style until one is committed.
    bool isCleanedUp = false;
    // A style request reached it, so it may be restyled by holding it.
    bool isInteractable = false;
    // As configured when the record was made; later configuration never changes it.
    bool isSingleStyle = false;

    bool isUnlocked() const { return isInteractable || isSingleStyle; }
};

struct TowerRoomStateData {
    std::string towerRoomId;
    std::string shortId;
    // Absent: the room is new to the merge, which locks it again.
    std::optional<std::map<std::string, TowerClusterStateData>> roomClusters;
    bool isLocked = false;
};

struct CharacterInTowerStateData {
    std::string characterId;
    std::optional<std::string> locationId;
    LocationType locationType = LocationType::None;
};

// The record "TowerService". `towerRooms` is absent until the first merge
// with the configuration.
struct TowerStateData {
    std::optional<std::map<std::string, TowerRoomStateData>> towerRooms;
    std::map<std::string, CharacterInTowerStateData> charactersInTower;
};

// Each cluster also carries "isUnlocked", written for readers of the save and
// ignored on read. Missing members keep the defaults.
void to_json(nlohmann::json& json, const TowerClusterStateData& cluster);
void from_json(const nlohmann::json& json, TowerClusterStateData& cluster);
void to_json(nlohmann::json& json, const TowerRoomStateData& room);
void from_json(const nlohmann::json& json, TowerRoomStateData& room);
void to_json(nlohmann::json& json, const CharacterInTowerStateData& character);
void from_json(const nlohmann::json& json, CharacterInTowerStateData& character);
void to_json(nlohmann::json& json, const TowerStateData& state);
void from_json(const nlohmann::json& json, TowerStateData& state);
// The compact text DumpJson gives for to_json's tree, written without the
// tree: the record is written at every save after a grant.
void WriteJsonText(std::string& out, const TowerStateData& state);

} // namespace Orchardy::Scripts::Tower
