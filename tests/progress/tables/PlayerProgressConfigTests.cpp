/*
 * Checks how the list of day documents becomes a map of days by id and an order of room unlocks.
 * The small builders Day and Config assemble inline tables for the parsing, logging and error
 * tests, and the last test walks the shipped days by their nextDayId links. Null documents and
 * days without an id are logged and skipped, while malformed values fail the load. The log is
 * shared by the tests, so the fixture clears it first.
 */
#include "ShippedFiles.h"
#include "platform/core/Log.h"
#include "progress/tables/PlayerProgressConfigRepository.h"
#include "support/LogLines.h"
#include "support/TableFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Orchardy::Scripts::Progress;
using Orchardy::Scripts::Rewards::ERewardType;
using Orchardy::Scripts::Rewards::PendingRewardData;
using testing::ElementsAre;
using testing::HasSubstr;

// Expected at the end of a chore's rewards, whatever the document itself lists.
const PendingRewardData kChoreXp{"xp", 10, ERewardType::Xp};

// Both arguments are spliced in as they are: the day must be valid JSON on its own, which is how a
// null or an object can stand as the text.
std::string Day(const std::string& name, const std::string& day) { return R"({"name":")" + name + R"(","text":)" + day + "}"; }

std::string Config(const std::string& days) { return R"({"dayProgressJsons":[)" + days + "]}"; }

class PlayerProgressConfigRepositoryTest : public testing::Test {
protected:
    // The tests compare exact numbers of log lines, so lines left by an earlier test would spoil
    // the counts.
    void SetUp() override { platform::Log::ClearRecent(); }
};

TEST_F(PlayerProgressConfigRepositoryTest, EveryChoreEndsWithOneXpRewardAndRoomsFollowDocumentThenChoreOrder) {
    auto repository = testsupport::LoadTable<PlayerProgressConfigRepository>(Config(
        Day("late", R"({"id":"day_2","nextDayId":"day_2","day":2,"chores":[{"type":1,"price":2,"rewards":[
            {"id":"Room_3","count":1,"type":11}]}]})") + "," +
        Day("early", R"({"id":"day_1","nextDayId":"day_2","day":1,"chores":[
            {"type":0,"title":"Sweep","provider":"wren","price":50,"rewards":[{"id":"xp","count":10,"type":10},
             {"id":"Room_2","count":1,"type":11}],"triggerEvents":["intro"]}]})")));
    const auto& days = repository->daysProgressData();
    ASSERT_EQ(days.size(), 2u);
    const ChoreData& chore = days.at("day_1").chores.at(0);
    EXPECT_EQ(chore.title, "Sweep");
    EXPECT_EQ(chore.provider, "wren");
    EXPECT_EQ(chore.price, 50);
    EXPECT_THAT(chore.triggerEvents, ElementsAre("intro"));
    // Added even where the document already lists an experience reward.
    EXPECT_THAT(chore.rewards, ElementsAre(kChoreXp, PendingRewardData("Room_2", 1, ERewardType::RoomUnlock), kChoreXp));
    EXPECT_EQ(days.at("day_2").chores.at(0).type, EChoreType::FeedFlask);
    // Room_1 leads although no chore unlocks it. Room_3 precedes Room_2 because its document is
    // listed first, even though it belongs to day 2.
    EXPECT_THAT(repository->roomsUnlockOrder(), ElementsAre("Room_1", "Room_3", "Room_2"));
    // A day that names itself as the next day is the last story day.
    EXPECT_TRUE(days.at("day_2").isLastStoryDay());
    EXPECT_FALSE(days.at("day_1").isLastStoryDay());
}

TEST_F(PlayerProgressConfigRepositoryTest, MissingDocumentsAndDaysWithoutIdAreLoggedAndLeftOut) {
    auto repository = testsupport::LoadTable<PlayerProgressConfigRepository>(
        Config(R"(null,{"name":"gone","text":null},)" + Day("nameless", R"({"nextDayId":"","chores":[{"type":0}]})") + "," +
               Day("day_1", R"({"id":"day_1","nextDayId":"","chores":[{"type":0}]})")));
    // Two lines: one for the bare null entry, one for the entry whose text is null.
    EXPECT_EQ(testsupport::LogLinesWith("Day progress data JSON file not found at path: "), 2);
    EXPECT_EQ(testsupport::LogLinesWith("DayProgress validation failed. Config has empty ID field. Json name: nameless"), 1);
    ASSERT_EQ(repository->daysProgressData().size(), 1u);
    // An empty nextDayId does not make a day the last one; only the link to itself does.
    EXPECT_FALSE(repository->daysProgressData().at("day_1").isLastStoryDay());
    EXPECT_THAT(repository->roomsUnlockOrder(), ElementsAre("Room_1"));
}

TEST_F(PlayerProgressConfigRepositoryTest, UnreadableDocumentsFailNamingTheDayAndChore) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"not an object", "[]", "PlayerProgressConfig 'table': not a JSON object"},
        {"negative reward", Config(Day("d1", R"({"id":"d1","chores":[{"type":0},{"rewards":[{"id":"g","count":-2,"type":4}]}]})")),
         "day 'd1': chores[1]: rewards[0]: "},
        {"unknown chore type", Config(Day("d1", R"({"id":"d1","chores":[{"type":5}]})")), "day 'd1': chores[0]: 'type' 5 is not a chore type"},
        {"price as text", Config(Day("d1", R"({"id":"d1","chores":[{"price":"50"}]})")), "chores[0]: 'price' is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(testsupport::TableLoadError<PlayerProgressConfigRepository>(c.text), HasSubstr(c.message));
    }
}

TEST_F(PlayerProgressConfigRepositoryTest, ShippedDaysFormOneChainFromTheFirstDayToTheLastStoryDay) {
    auto repository = LoadShippedAsset<PlayerProgressConfigRepository>("PlayerProgressConfig");
    const auto& days = repository->daysProgressData();
    std::set<std::string> visited;
    std::string id = "day_1";
    // insert reports false for an id seen before, so a loop in the links ends the walk instead of
    // running forever.
    while (visited.insert(id).second) {
        ASSERT_TRUE(days.contains(id)) << id;
        const DayProgressData& day = days.at(id);
        EXPECT_FALSE(day.chores.empty()) << id;
        if (day.isLastStoryDay()) break;
        id = day.nextDayId;
    }
    // Fails when the walk ended by coming back to an earlier day rather than at the last one.
    EXPECT_TRUE(days.at(id).isLastStoryDay());
    // A day that no link reaches makes visited smaller than the map.
    EXPECT_EQ(visited.size(), days.size());
    EXPECT_EQ(repository->roomsUnlockOrder().front(), "Room_1");
    EXPECT_EQ(testsupport::LogLinesWith("DayProgress"), 0);
}

} // namespace
