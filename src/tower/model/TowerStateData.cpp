#include "tower/model/TowerStateData.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Tower {

namespace {

const nlohmann::json* Member(const nlohmann::json& json, const char* key) {
    const auto found = json.find(key);
    return found == json.end() || found->is_null() ? nullptr : &*found;
}

template <class T>
void Take(const nlohmann::json& json, const char* key, T& into) {
    if (const nlohmann::json* value = Member(json, key)) value->get_to(into);
}

template <class T>
void TakeOptional(const nlohmann::json& json, const char* key, std::optional<T>& into) {
    if (const nlohmann::json* value = Member(json, key)) into = value->get<T>();
    else into.reset();
}

template <class T>
nlohmann::json OptionalJson(const std::optional<T>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

} // namespace

void to_json(nlohmann::json& json, const TowerClusterStateData& cluster) {
    json = nlohmann::json::object();
    json["clusterId"] = cluster.clusterId;
    json["currentStyle"] = cluster.currentStyle;
    json["isCleanedUp"] = cluster.isCleanedUp;
    json["isInteractable"] = cluster.isInteractable;
    json["isSingleStyle"] = cluster.isSingleStyle;
    json["isUnlocked"] = cluster.isUnlocked();
}

void from_json(const nlohmann::json& json, TowerClusterStateData& cluster) {
    Take(json, "clusterId", cluster.clusterId);
    Take(json, "currentStyle", cluster.currentStyle);
    Take(json, "isCleanedUp", cluster.isCleanedUp);
    Take(json, "isInteractable", cluster.isInteractable);
    Take(json, "isSingleStyle", cluster.isSingleStyle);
}

void to_json(nlohmann::json& json, const TowerRoomStateData& room) {
    json = nlohmann::json::object();
    json["towerRoomId"] = room.towerRoomId;
    json["shortId"] = room.shortId;
    json["roomClusters"] = OptionalJson(room.roomClusters);
    json["isLocked"] = room.isLocked;
}

void from_json(const nlohmann::json& json, TowerRoomStateData& room) {
    Take(json, "towerRoomId", room.towerRoomId);
    Take(json, "shortId", room.shortId);
    TakeOptional(json, "roomClusters", room.roomClusters);
    Take(json, "isLocked", room.isLocked);
}

void to_json(nlohmann::json& json, const CharacterInTowerStateData& character) {
    json = nlohmann::json::object();
    json["characterId"] = character.characterId;
    json["locationId"] = OptionalJson(character.locationId);
    json["locationType"] = static_cast<int>(character.locationType);
}

void from_json(const nlohmann::json& json, CharacterInTowerStateData& character) {
    Take(json, "characterId", character.characterId);
    TakeOptional(json, "locationId", character.locationId);
    int type = static_cast<int>(character.locationType);
    Take(json, "locationType", type);
    character.locationType = type == static_cast<int>(LocationType::Room) ? LocationType::Room : LocationType::None;
}

void to_json(nlohmann::json& json, const TowerStateData& state) {
    json = nlohmann::json::object();
    json["towerRooms"] = OptionalJson(state.towerRooms);
    json["charactersInTower"] = state.charactersInTower;
}

void from_json(const nlohmann::json& json, TowerStateData& state) {
    TakeOptional(json, "towerRooms", state.towerRooms);
    Take(json, "charactersInTower", state.charactersInTower);
}

} // namespace Orchardy::Scripts::Tower
