/*
 * Cross-checks the shipped JSON files against one another: the tower's configuration, its world
 * template, the content catalogue, the days, the story and the messenger scenarios. Nothing is
 * spawned; the tests walk the raw JSON with small helpers and compare it with the parsed
 * configuration. The fixture reloads configuration, world and catalogue for each test, so no test
 * sees another's changes. When a test here fails, the place to look first is the data, where a
 * name in one file has no counterpart in another.
 */
#include "tower/tables/TowerConfigRepository.h"

#include "support/TableFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace Orchardy::Scripts::Tower;

const fs::path kAssets = testsupport::SourceDir() / "assets";
// Bottom to top: the order the days open them in.
const char* const kRooms[] = {"Room_1", "Room_2", "Room_3", "Room_4", "Room_5", "Room_6"};

// A missing file reads as empty text, which the parser rejects with an exception, so the test
// fails instead of going on with no data.
nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// A file that can't be opened gives an empty string and no error here.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Looks at the node itself and not at its children. A node without components counts as having
// none.
bool HasComponent(const nlohmann::json& node, const std::string& type) {
    for (const auto& c : node.value("components", nlohmann::json::array()))
        if (c.value("type", "") == type) return true;
    return false;
}

// Searches direct children only; the first match wins, and null means no such child. It uses
// find() because value() would return a copy, and the returned pointer has to lead into the
// caller's JSON. The result is valid only as long as that JSON is.
const nlohmann::json* Child(const nlohmann::json& node, const std::string& name) {
    const auto children = node.find("children");
    if (children == node.end()) return nullptr;
    for (const auto& c : *children)
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

// Walks the whole subtree, so clusters may be nested at any depth. Objects that share a name
// collapse into one entry.
void CollectClusterObjects(const nlohmann::json& node, std::set<std::string>& out) {
    if (HasComponent(node, "RoomClusterView")) out.insert(node.value("name", ""));
    for (const auto& c : node.value("children", nlohmann::json::array())) CollectClusterObjects(c, out);
}

struct ShippedTower : ::testing::Test {
    std::unique_ptr<TowerConfigRepository> config =
        testsupport::LoadTable<TowerConfigRepository>(ReadText(kAssets / "config" / "TowerConfig.json"));
    nlohmann::json world = ReadJson(kAssets / "tower" / "TowerWorld.json");
    // Maps address to path. Indexing with an unknown address would add an empty path, so the tests
    // assert count() before they index.
    std::map<std::string, std::string> catalogue;

    ShippedTower() {
        const nlohmann::json shipped = ReadJson(kAssets / "content" / "catalog_1.126.json");
        for (const auto& e : shipped["assets"]) catalogue[e.value("address", "")] = e.value("path", "");
    }
};

TEST_F(ShippedTower, EveryConfiguredClusterHasItsObjectInItsRoomAndItsStylesInTheCatalogue) {
    // The equal size together with the lookups below proves that the configuration holds exactly
    // these six rooms and no extra one.
    ASSERT_EQ(config->towerRooms().size(), std::size(kRooms));
    for (const char* id : kRooms) ASSERT_TRUE(config->towerRooms().count(id)) << id;
    for (const auto& [roomId, room] : config->towerRooms()) {
        const nlohmann::json* node = Child(world, roomId);
        ASSERT_TRUE(node) << roomId << " is in the world";
        ASSERT_TRUE(HasComponent(*node, "TowerRoomView")) << roomId;
        std::set<std::string> objects;
        CollectClusterObjects(*node, objects);
        bool hasClutter = false;
        for (const TowerClusterConfig& cluster : room.roomClusters) {
            const std::string prefix = room.shortId + "_";
            // rfind with position 0 matches only at the start, so this is a prefix test. It also
            // makes the substr below valid: with a shortId of "R2", say, "R2_window" leaves
            // "window", the name the object must have in the world.
            ASSERT_EQ(cluster.clusterId.rfind(prefix, 0), 0u) << cluster.clusterId;
            EXPECT_TRUE(objects.count(cluster.clusterId.substr(prefix.size()))) << cluster.clusterId << " in " << roomId;
            hasClutter |= cluster.clusterId == prefix + "clutter";
            ASSERT_FALSE(cluster.styles.empty()) << cluster.clusterId;
            // Clusters marked as single style are exempt from the count of four, but still need at
            // least one style.
            if (!cluster.isSingleStyle) {
                EXPECT_EQ(cluster.styles.size(), 4u) << cluster.clusterId << " offers styles 0-3";
            }
            for (const ClusterStyleAssetRef& style : cluster.styles) {
                ASSERT_TRUE(catalogue.count(style.address)) << style.address;
                const nlohmann::json tpl = ReadJson(kAssets / catalogue[style.address]);
                EXPECT_TRUE(HasComponent(tpl, "ClusterStyleView")) << style.address;
            }
        }
        EXPECT_TRUE(hasClutter) << roomId << " has clutter to clean up";
    }
    // Styles with a glow carry it as light decoration.
    const nlohmann::json window = ReadJson(kAssets / "tower" / "styles" / "Room_1" / "window_2.json");
    const nlohmann::json* glow = Child(window, "Glow");
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->value("tag", ""), "lightDecor");
}

// The days open the rooms from the bottom up, and a room's renovations and
// cleanups come only after its unlock: a reward for a room still behind its
// wall would change what nobody can see.
TEST_F(ShippedTower, RenovationAndCleanupRewardsFollowTheirRoomsUnlockAndRoomsOpenBottomUp) {
    const nlohmann::json days = ReadJson(kAssets / "config" / "PlayerProgressConfig.json");
    // Turns the configuration round, from cluster to room, so that a reward's cluster id leads to
    // the room that must be open.
    std::map<std::string, std::string> roomOfCluster;
    for (const auto& [roomId, room] : config->towerRooms())
        for (const TowerClusterConfig& cluster : room.roomClusters) roomOfCluster[cluster.clusterId] = roomId;
    // Room_1 is open from the start and needs no unlock reward; the final comparison counts on it
    // being first.
    std::vector<std::string> unlocked{"Room_1"};
    std::set<std::string> renovated, cleaned;
    // The order in the file is taken as the order of play. Each reward is checked against the
    // rooms unlocked so far, so an unlock listed earlier in the same chore already counts.
    for (const auto& day : days["dayProgressJsons"]) {
        for (const auto& chore : day["text"]["chores"]) {
            for (const auto& reward : chore.value("rewards", nlohmann::json::array())) {
                const int type = reward.value("type", 0);
                const std::string id = reward.value("id", "");
                // Types 8 and 14 both name a cluster and differ only in the set they fill; type 11
                // names a room. Other types, including the default 0 for a missing one, are passed
                // over.
                if (type == 8 || type == 14) {
                    ASSERT_TRUE(config->towerClusters().count(id)) << id << " names a cluster";
                    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), roomOfCluster[id]), unlocked.end())
                        << id << " comes before " << roomOfCluster[id] << " is open";
                    (type == 8 ? renovated : cleaned).insert(id);
                } else if (type == 11) {
                    EXPECT_TRUE(config->towerRooms().count(id)) << id << " names a room";
                    unlocked.push_back(id);
                }
            }
        }
    }
    // Comparing whole lists catches a wrong order, a skipped room and a room unlocked twice.
    EXPECT_EQ(unlocked, std::vector<std::string>(std::begin(kRooms), std::end(kRooms)));
    // Every room is tidied and every other cluster renovated within the days.
    for (const auto& [cluster, roomId] : roomOfCluster) {
        // "_clutter" has 8 characters. The size check keeps size() - 8 from wrapping round on
        // short ids: "R2_clutter" has 10, so the comparison starts at 2.
        const bool clutter = cluster.size() > 8 && cluster.compare(cluster.size() - 8, 8, "_clutter") == 0;
        EXPECT_TRUE(clutter ? cleaned.count(cluster) : renovated.count(cluster)) << cluster << " in " << roomId << " is never reached";
    }
}

TEST_F(ShippedTower, TheWorldHasSpotsWallsCameraAndTheTemplatesItNames) {
    int willowSpots = 0;
    // Empty for the lowest room, which has nothing to stand on. After the loop it holds the top
    // room's height, which the check of the tower's bounds uses.
    std::optional<float> below;
    for (const char* roomId : kRooms) {
        ASSERT_TRUE(Child(world, roomId)) << roomId;
        const nlohmann::json& room = *Child(world, roomId);
        // Each room stands on the one below it; the tower's bounds hold them all.
        const float y = room["position"][1].get<float>();
        if (below) {
            EXPECT_GT(y, *below) << roomId;
        }
        below = y;
        const nlohmann::json* layer = Child(room, "CharactersLayer");
        ASSERT_TRUE(layer) << roomId;
        for (const auto& spot : (*layer)["children"])
            for (const auto& c : spot["components"])
                if (c.value("type", "") == "CharacterSpot" && c.value("isWillowSpot", false)) ++willowSpots;
        // Read from the first component, so the one that carries the bounds must stay first in
        // each room's list.
        const auto& bounds = room["components"][0]["roomBounds"];
        EXPECT_EQ(bounds.size(), 4u) << roomId;
        const nlohmann::json* wall = Child(room, "Wall");
        // Works both ways: Room_1 must have no wall, and each other room must have one.
        EXPECT_EQ(wall != nullptr, std::string(roomId) != "Room_1") << "locked rooms have walls";
        if (wall) {
            EXPECT_TRUE(HasComponent(*wall, "BoxCollider2D") && HasComponent(*wall, "TowerRoomLockedView"));
        }
    }
    // A total over all six rooms; it does not tell which room lacks a spot or has one too many.
    EXPECT_EQ(willowSpots, 4) << "Room_1 and the upper rooms each have one";
    const auto& view = Child(world, "TowerView")->at("components")[0];
    const auto& bounds = view["towerBounds"];
    // Entries 1 and 3 are added as bottom and height, giving the tower's top edge. It must lie at
    // least 3 units above the top room's position, so a room at 40 needs a top of 43 or more.
    EXPECT_GE(bounds[1].get<float>() + bounds[3].get<float>(), *below + 3) << "the top room is inside the tower's bounds";
    EXPECT_EQ(view.value("finalRoom", ""), kRooms[std::size(kRooms) - 1]);
    EXPECT_TRUE(Child(world, "Camera"));
    for (const char* address : {"Tower/TowerWallCrack", "tower/materials/ClusterDissolve", "tower/materials/ClusterCondense",
                                "tower/materials/ClusterHold", "tower/materials/TowerWall", "Tower/TowerWorld"}) {
        ASSERT_TRUE(catalogue.count(address)) << address;
        EXPECT_TRUE(fs::exists(kAssets / catalogue[address])) << address;
    }
}

// Whatever the story and the days ask of the tower must be there to play:
// a request for a room or cluster without a view never calls back, and the
// chapter that made it holds for good.
TEST_F(ShippedTower, EveryRoomOrClusterAStepARewardOrAScenarioNamesHasARecordAndAView) {
    std::set<std::string> rooms, clusters;
    const nlohmann::json story = ReadJson(kAssets / "config" / "StoryConfig.json");
    for (const auto& chapter : story["storyChaptersJsons"])
        for (const auto& step : chapter["text"]) {
            const std::string type = step.value("type", "");
            if (type != "TowerRoomUnlockStep" && type != "TowerStylingStep" && type != "TowerCleanupStep") continue;
            // A step without a roomId puts in an empty name, which then fails the record check
            // below. That makes the room compulsory for these three step types.
            rooms.insert(step.value("roomId", ""));
            if (type == "TowerStylingStep") clusters.insert(step.value("clusterId", ""));
            // Read for all three step types, in addition to the single clusterId of a styling
            // step.
            for (const auto& id : step.value("clusterIds", nlohmann::json::array())) clusters.insert(id.get<std::string>());
        }
    const nlohmann::json days = ReadJson(kAssets / "config" / "PlayerProgressConfig.json");
    for (const auto& day : days["dayProgressJsons"])
        for (const auto& chore : day["text"]["chores"])
            for (const auto& reward : chore.value("rewards", nlohmann::json::array())) {
                const int type = reward.value("type", 0);
                if (type == 8 || type == 14) clusters.insert(reward.value("id", ""));
                if (type == 11) rooms.insert(reward.value("id", ""));
            }
    const nlohmann::json messenger = ReadJson(kAssets / "config" / "StoryMessengerConfig.json");
    // Both keys are optional for a scenario, so unlike in the steps an empty value is skipped.
    for (const auto& scenario : messenger["storyMessengerScenarios"])
        for (const char* key : {"locationId", "postLocationId"})
            if (const std::string location = scenario.value(key, ""); !location.empty()) rooms.insert(location);
    // Without these two checks, a renamed key in the files would leave the sets empty and the
    // loops below would pass without testing anything.
    ASSERT_FALSE(rooms.empty());
    ASSERT_FALSE(clusters.empty());

    // Finds a room by the id on its component, not by its node's name, and only among the world's
    // direct children. The pointer leads into the fixture's world and stays valid for the whole
    // test.
    const auto roomView = [this](const std::string& id) -> const nlohmann::json* {
        for (const auto& node : world["children"])
            for (const auto& c : node.value("components", nlohmann::json::array()))
                if (c.value("type", "") == "TowerRoomView" && c.value("towerRoomId", "") == id) return &node;
        return nullptr;
    };
    for (const std::string& room : rooms) {
        EXPECT_TRUE(config->towerRooms().count(room)) << room << " has no state record";
        EXPECT_TRUE(roomView(room)) << room << " has no view";
    }
    for (const std::string& cluster : clusters) {
        // Set by any room that configures the cluster; an id that no room lists would otherwise
        // slip through the loops unnoticed.
        bool recorded = false;
        for (const auto& [roomId, room] : config->towerRooms())
            for (const TowerClusterConfig& configured : room.roomClusters) {
                if (configured.clusterId != cluster) continue;
                recorded = true;
                const nlohmann::json* view = roomView(roomId);
                ASSERT_TRUE(view) << roomId;
                std::set<std::string> objects;
                CollectClusterObjects(*view, objects);
                // Skips the short id and the underscore after it, which relies on the prefix rule
                // checked in the first test.
                EXPECT_TRUE(objects.count(cluster.substr(room.shortId.size() + 1))) << cluster << " has no view in " << roomId;
            }
        EXPECT_TRUE(recorded) << cluster << " has no state record";
    }
}

} // namespace
