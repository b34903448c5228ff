/*
 * Turns the tower's records into JSON in two ways and reads them back in one. The to_json
 * functions build a tree, while WriteJsonText sends the same members straight to a text writer, so
 * a member added to one side needs the same name, value and sorted place in the other. Reading
 * goes through the from_json functions, which accept missing and null members.
 */
#include "tower/model/TowerStateData.h"

#include "platform/json/JsonText.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Tower {

namespace {

// Treats an explicit null like a missing member. The pointer leads into the given json and must
// not outlive it.
const nlohmann::json* Member(const nlohmann::json& json, const char* key) {
    const auto found = json.find(key);
    return found == json.end() || found->is_null() ? nullptr : &*found;
}

// Leaves the target untouched when the member is missing or null, so defaults survive; a string
// where a number is expected makes get_to throw.
template <class T>
void Take(const nlohmann::json& json, const char* key, T& into) {
    if (const nlohmann::json* value = Member(json, key)) value->get_to(into);
}

// Unlike Take, a missing or null member clears the target, so no earlier value remains.
template <class T>
void TakeOptional(const nlohmann::json& json, const char* key, std::optional<T>& into) {
    if (const nlohmann::json* value = Member(json, key)) into = value->get<T>();
    else into.reset();
}

// An absent value is written as null rather than left out, and TakeOptional turns that null back
// into an absent one.
template <class T>
nlohmann::json OptionalJson(const std::optional<T>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// Members below come in the order to_json's objects keep them: by name.
void Write(platform::json::CompactJsonWriter& w, const TowerClusterStateData& cluster) {
    w.BeginObject();
    w.Key("clusterId");
    w.String(cluster.clusterId);
    w.Key("currentStyle");
    w.Int(cluster.currentStyle);
    w.Key("isCleanedUp");
    w.Bool(cluster.isCleanedUp);
    w.Key("isInteractable");
    w.Bool(cluster.isInteractable);
    w.Key("isSingleStyle");
    w.Bool(cluster.isSingleStyle);
    w.Key("isUnlocked");
    w.Bool(cluster.isUnlocked());
    w.EndObject();
}

// WriteById must see these overloads before its own definition: argument-dependent lookup does not
// search the unnamed namespace when the template is instantiated.
void Write(platform::json::CompactJsonWriter& w, const TowerRoomStateData& room);
void Write(platform::json::CompactJsonWriter& w, const CharacterInTowerStateData& character);

// A map of records by id, as an object of them (an absent one as null).
template <class Map>
void WriteById(platform::json::CompactJsonWriter& w, const Map& records) {
    w.BeginObject();
    // std::map walks its ids in sorted order, as nlohmann's default object does, so both ways of
    // writing list the records alike.
    for (const auto& [id, record] : records) {
        w.Key(id);
        Write(w, record);
    }
    w.EndObject();
}

// More specialised than the overload above, so an optional map lands here and is unwrapped before
// the plain version runs.
template <class Map>
void WriteById(platform::json::CompactJsonWriter& w, const std::optional<Map>& records) {
    if (records) WriteById(w, *records);
    else w.Null();
}

void Write(platform::json::CompactJsonWriter& w, const TowerRoomStateData& room) {
    w.BeginObject();
    w.Key("isLocked");
    w.Bool(room.isLocked);
    w.Key("roomClusters");
    WriteById(w, room.roomClusters);
    w.Key("shortId");
    w.String(room.shortId);
    w.Key("towerRoomId");
    w.String(room.towerRoomId);
    w.EndObject();
}

void Write(platform::json::CompactJsonWriter& w, const CharacterInTowerStateData& character) {
    w.BeginObject();
    w.Key("characterId");
    w.String(character.characterId);
    w.Key("locationId");
    if (character.locationId) w.String(*character.locationId);
    else w.Null();
    w.Key("locationType");
    w.Int(static_cast<int>(character.locationType));
    w.EndObject();
}

} // namespace

void WriteJsonText(std::string& out, const TowerStateData& state) {
    platform::json::CompactJsonWriter w(out);
    w.BeginObject();
    // Characters come before rooms because "c" sorts before "t"; the order of the struct's fields
    // plays no part.
    w.Key("charactersInTower");
    WriteById(w, state.charactersInTower);
    w.Key("towerRooms");
    WriteById(w, state.towerRooms);
    w.EndObject();
}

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

// The order of these assignments does not matter, since the object sorts its keys: isLocked still
// comes out first.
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
    // A null here makes the next merge treat the room as new, while an empty object stays a
    // present map without clusters.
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
    // Starts from the current value, so a missing member keeps it.
    int type = static_cast<int>(character.locationType);
    Take(json, "locationType", type);
    // Only 1 becomes Room; a saved 7 or -1 turns into None, so no value outside the enum gets in.
    // A new enumerator needs its own case here, or it reads back as None.
    character.locationType = type == static_cast<int>(LocationType::Room) ? LocationType::Room : LocationType::None;
}

void to_json(nlohmann::json& json, const TowerStateData& state) {
    json = nlohmann::json::object();
    json["towerRooms"] = OptionalJson(state.towerRooms);
    json["charactersInTower"] = state.charactersInTower;
}

void from_json(const nlohmann::json& json, TowerStateData& state) {
    TakeOptional(json, "towerRooms", state.towerRooms);
    // A missing member keeps the characters already in the state, whereas missing rooms are
    // cleared.
    Take(json, "charactersInTower", state.charactersInTower);
}

} // namespace Orchardy::Scripts::Tower
