/*
 * Parses the tower config from JSON into plain structs, then indexes them as rooms by id and
 * clusters by id. Reading goes from the config down to rooms, clusters and styles, through small
 * typed readers that accept a missing member but throw on one of the wrong type. The maps are
 * touched only after the whole text has been read, so a load that fails leaves the earlier content
 * in place.
 */
#include "tower/tables/TowerConfigRepository.h"

#include "platform/core/Log.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Orchardy::Scripts::Tower {

namespace {

// Absent or null members keep the empty value, as a fresh asset has them.
const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// An absent id comes back as an empty string, not as an error; OnLoaded decides what an empty room
// id means.
std::string Text(const nlohmann::json& object, const char* key) {
    const nlohmann::json* value = Member(object, key);
    if (value == nullptr) return {};
    if (!value->is_string()) throw std::runtime_error(std::string("'") + key + "' is not a text");
    return value->get<std::string>();
}

bool Flag(const nlohmann::json& object, const char* key) {
    const nlohmann::json* value = Member(object, key);
    if (value == nullptr) return false;
    if (!value->is_boolean()) throw std::runtime_error(std::string("'") + key + "' is not true or false");
    return value->get<bool>();
}

// The static empty array stands in for an absent list, so callers can loop over the result without
// a null check. Otherwise the reference points into object and is valid only as long as that
// lives.
const nlohmann::json& List(const nlohmann::json& object, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json* value = Member(object, key);
    if (value == nullptr) return empty;
    if (!value->is_array()) throw std::runtime_error(std::string("'") + key + "' is not a list");
    return *value;
}

const nlohmann::json& Object(const nlohmann::json& value) {
    if (!value.is_object()) throw std::runtime_error("not an object");
    return value;
}

// Puts the list name and index in front of a reader's error. Nested calls build up a path this
// way, such as "towerRooms[0]: roomClusters[2]: styles[1]: not a template address".
template <class Read>
auto At(const char* list, size_t index, Read read) {
    try {
        return read();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(list) + "[" + std::to_string(index) + "]: " + e.what());
    }
}

TowerClusterConfig ReadCluster(const nlohmann::json& object) {
    TowerClusterConfig cluster;
    cluster.clusterId = Text(object, "clusterId");
    const nlohmann::json& styles = List(object, "styles");
    for (size_t i = 0; i < styles.size(); ++i) {
        At("styles", i, [&] {
            // The view instantiates styles by index, so an empty slot would show nothing.
            if (!styles[i].is_string() || styles[i].get_ref<const std::string&>().empty())
                throw std::runtime_error("not a template address");
            // The position in this vector is the style number, so a bad slot has to throw:
            // skipping it would shift the later styles down by one.
            cluster.styles.push_back({styles[i].get<std::string>()});
            return 0;
        });
    }
    cluster.isSingleStyle = Flag(object, "isSingleStyle");
    cluster.isStyleUpgrade = Flag(object, "isStyleUpgrade");
    return cluster;
}

TowerRoomConfig ReadRoom(const nlohmann::json& object) {
    TowerRoomConfig room;
    room.towerRoomId = Text(object, "towerRoomId");
    room.shortId = Text(object, "shortId");
    const nlohmann::json& clusters = List(object, "roomClusters");
    for (size_t i = 0; i < clusters.size(); ++i)
        room.roomClusters.push_back(At("roomClusters", i, [&] { return ReadCluster(Object(clusters[i])); }));
    return room;
}

TowerConfig ReadConfig(const nlohmann::json& config) {
    TowerConfig parsed;
    const nlohmann::json& rooms = List(Object(config), "towerRooms");
    for (size_t i = 0; i < rooms.size(); ++i)
        parsed.towerRooms.push_back(At("towerRooms", i, [&] { return ReadRoom(Object(rooms[i])); }));
    return parsed;
}

} // namespace

void TowerConfigRepository::OnLoaded(const std::string& fileData) {
    TowerConfig config;
    try {
        // The parsed JSON is a temporary that dies at the end of this statement. The readers copy
        // the values into strings and flags, so config keeps no reference into it.
        config = ReadConfig(platform::json::ParseJsonOrThrow(fileData));
    } catch (const std::exception& e) {
        throw std::runtime_error("TowerConfig '" + file() + "': " + e.what());
    }
    _towerRooms.clear();
    _towerClusters.clear();
    for (const TowerRoomConfig& room : config.towerRooms) {
        if (room.towerRoomId.empty())
            platform::Log::Error("TowerRoomConfig validation failed. Config has empty ID field");
        else
            _towerRooms.insert_or_assign(room.towerRoomId, room);
        // Story steps address clusters by id alone, so they stay known even under a broken room.
        for (const TowerClusterConfig& cluster : room.roomClusters) _towerClusters.insert_or_assign(cluster.clusterId, cluster);
    }
}

} // namespace Orchardy::Scripts::Tower
