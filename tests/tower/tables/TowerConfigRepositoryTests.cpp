/*
 * Loads tower configuration tables and checks how rooms and clusters are indexed by id, which
 * entries are dropped with a log line and which make the load fail. Most tests feed small JSON
 * texts through the table helpers; the last one reads the shipped asset and holds it to the naming
 * and style counts expected of it. Rooms and clusters are kept in two separate maps, so what
 * happens to a room does not decide what happens to its clusters.
 */
#include "data/static_data/FolderFileReader.h"
#include "platform/core/Log.h"
#include "support/LogLines.h"
#include "support/TableFixture.h"
#include "support/TempDir.h"
#include "tower/tables/TowerConfigRepository.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts::Tower;
using testing::HasSubstr;

class TowerConfigRepositoryTest : public testing::Test {
protected:
    // The log outlives a single test, so it is emptied first; that lets the tests compare exact
    // counts such as 2 or 0.
    void SetUp() override { platform::Log::ClearRecent(); }
};

TEST_F(TowerConfigRepositoryTest, MapsRoomsAndClustersByIdWithLaterOnesReplacingEarlier) {
    auto repository = testsupport::LoadTable<TowerConfigRepository>(R"({"towerRooms":[
        {"towerRoomId":"Room_1","shortId":"R1","roomClusters":[
            {"clusterId":"R1_floor","styles":["T/floor_0","T/floor_1"],"isSingleStyle":false,"isStyleUpgrade":true},
            {"clusterId":"R1_door","isSingleStyle":true}]},
        {"towerRoomId":"Room_2","shortId":"R2","roomClusters":[{"clusterId":"R1_door","styles":["T/door_late"]}]},
        {"towerRoomId":"Room_1","shortId":"R1b"}
    ]})");
    const auto& rooms = repository->towerRooms();
    ASSERT_EQ(rooms.size(), 2u);
    // The later Room_1 replaces the earlier one whole, so its missing cluster list leaves the room
    // with none. R1_floor, read from the replaced entry, still stays in the cluster map.
    EXPECT_EQ(rooms.at("Room_1").shortId, "R1b");
    EXPECT_TRUE(rooms.at("Room_1").roomClusters.empty());
    const auto& clusters = repository->towerClusters();
    ASSERT_EQ(clusters.size(), 2u);
    EXPECT_EQ(clusters.at("R1_floor").styles, (std::vector<ClusterStyleAssetRef>{{"T/floor_0"}, {"T/floor_1"}}));
    EXPECT_TRUE(clusters.at("R1_floor").isStyleUpgrade);
    // R1_door is replaced, not merged: its first entry set isSingleStyle, the one under Room_2
    // leaves it out, and the flag is back at false.
    EXPECT_EQ(clusters.at("R1_door").styles, (std::vector<ClusterStyleAssetRef>{{"T/door_late"}}));
    EXPECT_FALSE(clusters.at("R1_door").isSingleStyle);
}

TEST_F(TowerConfigRepositoryTest, ARoomWithoutIdIsLoggedAndLeftOutButItsClustersStayKnown) {
    auto repository = testsupport::LoadTable<TowerConfigRepository>(R"({"towerRooms":[
        {"towerRoomId":"","shortId":"R9","roomClusters":[{"clusterId":"R9_wall"}]},
        {"shortId":"R8"}
    ]})");
    // An empty id and an absent one are treated alike, which gives the two log lines below.
    EXPECT_TRUE(repository->towerRooms().empty());
    EXPECT_TRUE(repository->towerClusters().contains("R9_wall"));
    EXPECT_EQ(testsupport::LogLinesWith("TowerRoomConfig validation failed. Config has empty ID field"), 2);
}

TEST_F(TowerConfigRepositoryTest, UnreadableAssetsFailNamingTheRoomAndCluster) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // Indices in the messages count from 0. In the flag row the empty cluster object at 0 is
    // accepted, so the error names roomClusters[1]. The parse error is compared only up to its
    // kind, as the rest is the JSON library's own wording.
    const Case cases[] = {
        {"not JSON", "{", "TowerConfig 'table': [json.exception.parse_error"},
        {"rooms not a list", R"({"towerRooms":{}})", "TowerConfig 'table': 'towerRooms' is not a list"},
        {"room not an object", R"({"towerRooms":[1]})", "towerRooms[0]: not an object"},
        {"flag as text", R"({"towerRooms":[{"towerRoomId":"R","roomClusters":[{},{"clusterId":"c","isSingleStyle":"yes"}]}]})",
         "towerRooms[0]: roomClusters[1]: 'isSingleStyle' is not true or false"},
        {"empty style slot", R"({"towerRooms":[{"towerRoomId":"R","roomClusters":[{"clusterId":"c","styles":["a",""]}]}]})",
         "towerRooms[0]: roomClusters[0]: styles[1]: not a template address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(testsupport::TableLoadError<TowerConfigRepository>(c.text), HasSubstr(c.message));
    }
}

// Serves files from the source tree's config folder, so the test reads the asset that ships, not a
// copy.
class ShippedConfigAssets final : public Orchardy::Scripts::Data::IFileProvider {
public:
    std::string GetFile(const std::string& address) const override {
        return Orchardy::Scripts::Data::FolderFileReader::Read(testsupport::SourceDir() / "assets" / "config", address);
    }
};

TEST_F(TowerConfigRepositoryTest, ShippedAssetHasTheFirstRoomWithClustersNamedAfterItsShortId) {
    TowerConfigRepository repository(std::make_unique<ShippedConfigAssets>());
    repository.Load("TowerConfig");
    ASSERT_TRUE(repository.towerRooms().contains("Room_1"));
    const TowerRoomConfig& room = repository.towerRooms().at("Room_1");
    ASSERT_FALSE(room.roomClusters.empty());
    for (const TowerClusterConfig& cluster : room.roomClusters) {
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the id begins with the short id and an underscore.
        EXPECT_EQ(cluster.clusterId.rfind(room.shortId + "_", 0), 0u) << cluster.clusterId;
        // The initial look plus at least one style to apply.
        EXPECT_GE(cluster.styles.size(), 2u) << cluster.clusterId;
        // A cluster that offers a choice needs its initial look and three styles to pick from,
        // which makes four.
        if (!cluster.isSingleStyle && !cluster.isStyleUpgrade) {
            EXPECT_EQ(cluster.styles.size(), 4u) << cluster.clusterId;
        }
    }
    EXPECT_EQ(testsupport::LogLinesWith("validation failed"), 0);
}

} // namespace
