/*
 * Checks the tower's saved record through its whole life: created from a configuration, merged
 * with a stored text, changed by requests and written out again. TowerStaticData supplies the
 * configuration, and TowerWorld joins it to a service and a persistence registry, so loads and
 * saves go through the registered record. Tests mostly compare the saved text or read the live
 * record through TowerWorld's helpers. Requests reach listeners through the service's streams, so
 * a test subscribes before it makes a request that it wants to see. The last two tests hold the
 * record's own JSON writer to the library's output.
 */
#include "core/save/PersistentRegistry.h"
#include "platform/core/Log.h"
#include "platform/json/JsonText.h"
#include "support/LogLines.h"
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"
#include "tower/model/TowerService.h"
#include "tower/tables/TowerConfigRepository.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace Orchardy::Scripts::Tower;
using Orchardy::Scripts::Core::ELoadingState;
using Orchardy::Scripts::Core::EManualLoadResult;
using Orchardy::Scripts::Core::ESaveLoadReason;
using Orchardy::Scripts::Core::PersistentRegistry;

// R1_door is the one single-style cluster here, so it counts as unlocked from the first start
// while the others do not.
const char* kFirstConfig = R"({"towerRooms":[
    {"towerRoomId":"Room_1","shortId":"R1","roomClusters":[{"clusterId":"R1_floor"},{"clusterId":"R1_door","isSingleStyle":true}]},
    {"towerRoomId":"Room_2","shortId":"R2","roomClusters":[{"clusterId":"R2_hearth"}]}]})";

// The first configuration plus a cluster in Room_1, a third room, and R1_floor turned single-style.
const char* kUpdatedConfig = R"({"towerRooms":[
    {"towerRoomId":"Room_1","shortId":"R1","roomClusters":[{"clusterId":"R1_floor","isSingleStyle":true},{"clusterId":"R1_door","isSingleStyle":true},{"clusterId":"R1_shelf"}]},
    {"towerRoomId":"Room_2","shortId":"R2","roomClusters":[{"clusterId":"R2_hearth"}]},
    {"towerRoomId":"Room_3","shortId":"R3","roomClusters":[{"clusterId":"R3_bed"}]}]})";

// Serves one configuration table at a time. Use destroys the table before it, so a reference taken
// from towerConfig earlier must not be used after that call.
class TowerStaticData final : public testsupport::StaticDataStub {
public:
    explicit TowerStaticData(const char* config) { Use(config); }
    void Use(const char* config) { _tower = testsupport::LoadTable<TowerConfigRepository>(config); }
    const TowerConfigRepository& towerConfig() const override { return *_tower; }

private:
    std::unique_ptr<TowerConfigRepository> _tower;
};

// The service as the save service and the static data drive it: the stored
// record (or none) is loaded first, then static data reports Loaded.
struct TowerWorld {
    // Declared before the service, whose initializer takes it. The two share the object, so a
    // state set here is the one the service sees.
    std::shared_ptr<TowerStaticData> staticData = std::make_shared<TowerStaticData>(kFirstConfig);
    std::shared_ptr<TowerService> service = std::make_shared<TowerService>(staticData);
    PersistentRegistry registry;

    TowerWorld() { TowerService::RegisterPersistence(registry); }

    // Brings the service up in the order the merge relies on: the record, stored or default, is in
    // place before static data reports Loaded, since that is when configured rooms are added to
    // it. A null pointer means that nothing was stored.
    void Start(const std::string* storedText = nullptr) {
        staticData->state.SetValue(ELoadingState::Loading);
        if (storedText) Load(*storedText);
        else service->LoadDefaults();
        service->Initialize();
        staticData->state.SetValue(ELoadingState::Loaded);
    }
    // Returns nothing because ASSERT_EQ needs a void function. A failed load ends only this
    // helper: the test is marked as failed, but its caller runs on.
    void Load(const std::string& text) {
        std::string error;
        const auto result = registry.FindByName("TowerService")->record().load(*service, text, ESaveLoadReason::ResolverRegister, 1, error);
        ASSERT_EQ(result, EManualLoadResult::Loaded) << error;
    }
    std::string SavedText() { return *registry.FindByName("TowerService")->record().save(*service); }
    // Repeats only the static data's signal. The stored text is not read again, so the live record
    // meets the same configuration a second time.
    void LoadAgain() {
        staticData->state.SetValue(ELoadingState::Loading);
        staticData->state.SetValue(ELoadingState::Loaded);
    }

    TowerStateData& state() { return *service->towerStateData().Value(); }
    // `at` throws for an unknown id, so a lookup also checks that the room exists; `cluster` does
    // the same for its two ids. Each call starts from the service's current value, so after a
    // reload it reads the new record.
    TowerRoomStateData& room(const std::string& id) { return state().towerRooms->at(id); }
    TowerClusterStateData& cluster(const std::string& roomId, const std::string& id) { return room(roomId).roomClusters->at(id); }
};

class TowerServiceTest : public testing::Test {
protected:
    // Some tests expect a message to be logged exactly once, so lines left by an earlier test must
    // not be counted.
    void SetUp() override { platform::Log::ClearRecent(); }
};

TEST_F(TowerServiceTest, AFirstStartSavesEveryConfiguredRoomLockedAndEveryClusterAtItsInitialLook) {
    TowerWorld world;
    world.Start();
    // The pieces join into one text without spaces, compared whole, so a field added to the record
    // changes it. Keys come out sorted: R1_door precedes R1_floor although the configuration lists
    // the floor first. With both at style 0, only the single-style flag makes the door's
    // isUnlocked true.
    EXPECT_EQ(world.SavedText(),
              R"({"charactersInTower":{},"towerRooms":{)"
              R"("Room_1":{"isLocked":true,"roomClusters":{)"
              R"("R1_door":{"clusterId":"R1_door","currentStyle":0,"isCleanedUp":false,"isInteractable":false,"isSingleStyle":true,"isUnlocked":true},)"
              R"("R1_floor":{"clusterId":"R1_floor","currentStyle":0,"isCleanedUp":false,"isInteractable":false,"isSingleStyle":false,"isUnlocked":false}},)"
              R"("shortId":"R1","towerRoomId":"Room_1"},)"
              R"("Room_2":{"isLocked":true,"roomClusters":{)"
              R"("R2_hearth":{"clusterId":"R2_hearth","currentStyle":0,"isCleanedUp":false,"isInteractable":false,"isSingleStyle":false,"isUnlocked":false}},)"
              R"("shortId":"R2","towerRoomId":"Room_2"}}})");
}

TEST_F(TowerServiceTest, TheMergeAddsWhatIsNewAndKeepsEverythingStored) {
    struct Case {
        const char* name;
        // Applied to the record that a first start saved, before it is stored again.
        std::function<void(nlohmann::json&)> editStored;
        const char* config;
        std::function<void(TowerWorld&)> expect;
    };
    const Case cases[] = {
        {"added room and cluster arrive new; stored values stay, a changed single-style flag is not applied",
         [](nlohmann::json& stored) {
             // A reference into the stored tree, so the edits land in place. operator[] adds a key
             // that is missing, so a misspelt name would make a new field instead of failing.
             auto& room = stored["towerRooms"]["Room_1"];
             room["isLocked"] = false;
             room["roomClusters"]["R1_floor"]["currentStyle"] = 2;
             room["roomClusters"]["R1_floor"]["isInteractable"] = true;
             room["roomClusters"]["R1_door"]["isCleanedUp"] = true;
         },
         kUpdatedConfig,
         [](TowerWorld& w) {
             EXPECT_FALSE(w.room("Room_1").isLocked);
             const auto& floor = w.cluster("Room_1", "R1_floor");
             EXPECT_EQ(floor.currentStyle, 2);
             EXPECT_TRUE(floor.isInteractable);
             EXPECT_FALSE(floor.isSingleStyle);
             EXPECT_TRUE(w.cluster("Room_1", "R1_door").isCleanedUp);
             const auto& shelf = w.cluster("Room_1", "R1_shelf");
             EXPECT_EQ(shelf.clusterId, "R1_shelf");
             EXPECT_EQ(shelf.currentStyle, 0);
             EXPECT_FALSE(shelf.isCleanedUp || shelf.isInteractable || shelf.isSingleStyle);
             EXPECT_TRUE(w.room("Room_2").isLocked);
             const auto& room3 = w.room("Room_3");
             EXPECT_TRUE(room3.isLocked);
             EXPECT_EQ(room3.towerRoomId, "Room_3");
             EXPECT_EQ(room3.shortId, "R3");
             EXPECT_EQ(w.cluster("Room_3", "R3_bed").currentStyle, 0);
         }},
        {"a stored room without a cluster map is new: locked again, ids from the configuration",
         [](nlohmann::json& stored) {
             // A list of pairs becomes a JSON object, which here replaces the whole room and so
             // drops its clusters. The ids and the open lock differ from what a new room gets, so
             // the checks can tell a room made anew from one that was kept.
             stored["towerRooms"]["Room_2"] = {{"towerRoomId", "stale"}, {"shortId", "old"}, {"isLocked", false}};
         },
         kFirstConfig,
         [](TowerWorld& w) {
             const auto& room = w.room("Room_2");
             EXPECT_TRUE(room.isLocked);
             EXPECT_EQ(room.towerRoomId, "Room_2");
             EXPECT_EQ(room.shortId, "R2");
             EXPECT_EQ(room.roomClusters->size(), 1u);
         }},
        {"rooms no longer configured stay; the derived flag on read is ignored",
         [](nlohmann::json& stored) {
             // The cluster leaves out isInteractable and isSingleStyle, so reading has to cope
             // with absent fields. Its stored isUnlocked is true, yet isUnlocked() gives false:
             // the flag is worked out from the other fields, and style 3 alone does not set it.
             stored["towerRooms"]["Room_9"] = {{"towerRoomId", "Room_9"}, {"shortId", "R9"}, {"isLocked", false},
                                               {"roomClusters", {{"R9_x", {{"clusterId", "R9_x"}, {"currentStyle", 3}, {"isUnlocked", true}}}}}};
         },
         kFirstConfig,
         [](TowerWorld& w) {
             EXPECT_FALSE(w.room("Room_9").isLocked);
             EXPECT_EQ(w.cluster("Room_9", "R9_x").currentStyle, 3);
             EXPECT_FALSE(w.cluster("Room_9", "R9_x").isUnlocked());
         }},
        {"a record without rooms gets them all, locked",
         [](nlohmann::json& stored) { stored.erase("towerRooms"); },
         kFirstConfig,
         [](TowerWorld& w) {
             EXPECT_EQ(w.state().towerRooms->size(), 2u);
             EXPECT_TRUE(w.room("Room_1").isLocked);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case edits the text of its own first start, so no edit carries over to the next
        // case.
        TowerWorld first;
        first.Start();
        nlohmann::json stored = nlohmann::json::parse(first.SavedText());
        c.editStored(stored);

        TowerWorld world;
        // The configuration has to be swapped before Start, which runs the merge. The first world
        // always used kFirstConfig, so this is where a changed configuration meets an older
        // record.
        world.staticData->Use(c.config);
        const std::string text = stored.dump();
        world.Start(&text);
        c.expect(world);
    }
}

TEST_F(TowerServiceTest, ASecondLoadedChangesNothingAndTheRecordRoundTrips) {
    TowerWorld world;
    world.Start();
    // Moves the record away from its defaults. A merge that reset values would then show in the
    // text, which an untouched record could not reveal.
    world.cluster("Room_1", "R1_floor").currentStyle = 1;
    world.service->ChangeCharactersLocations("Room_1", LocationType::Room, {"Willow"});
    const std::string saved = world.SavedText();

    world.LoadAgain();
    EXPECT_EQ(world.SavedText(), saved);

    TowerWorld restarted;
    // The text is read into a new service, merged and written again. Equal text means that no
    // saved field was lost or altered on the way.
    restarted.Start(&saved);
    EXPECT_EQ(restarted.SavedText(), saved);
    EXPECT_EQ(restarted.state().charactersInTower.at("Willow").locationId, "Room_1");
}

TEST_F(TowerServiceTest, AnUnreadableRecordIsReportedCorruptForTheSaveServiceToReset) {
    TowerWorld world;
    std::string error;
    // The rooms are an array where an object keyed by room id belongs. The record is called
    // directly because the Load helper asserts success. No configuration is needed, as reading
    // comes before the merge.
    EXPECT_EQ(world.registry.FindByName("TowerService")->record().load(*world.service, R"({"towerRooms":[1]})",
                                                                         ESaveLoadReason::ResolverRegister, 1, error),
              EManualLoadResult::Corrupt);
}

TEST_F(TowerServiceTest, UnlockingARoomRelaysTheRequestAndOpensItOnlyAfterTheRequestersCallback) {
    TowerWorld world;
    world.Start();
    std::vector<RoomUnlockRequestData> published;
    auto subscription = world.service->onRoomUnlockRequested().Subscribe([&](const RoomUnlockRequestData& r) { published.push_back(r); });

    std::vector<std::string> order;
    // Starts as false, so the later check passes only if the callback ran and found the room still
    // locked.
    bool lockedInRequesterCallback = false;
    const auto result = world.service->TryUnlockNewRoom({"Room_1", [&] {
                                                             order.push_back("requester");
                                                             lockedInRequesterCallback = world.room("Room_1").isLocked;
                                                         }});
    EXPECT_EQ(result, EUnlockRoomResult::Success);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].roomId, "Room_1");
    EXPECT_TRUE(world.room("Room_1").isLocked) << "opens only when the view has played the unlock";
    EXPECT_TRUE(order.empty());

    // The published request carries the service's own completion. It calls the requester first and
    // then opens the room, the order checked below.
    published[0].onComplete();
    EXPECT_EQ(order, std::vector<std::string>{"requester"});
    EXPECT_TRUE(lockedInRequesterCallback);
    EXPECT_FALSE(world.room("Room_1").isLocked);

    struct Case {
        const char* roomId;
        EUnlockRoomResult result;
        const char* log;
    };
    // Room_1 is refused only because the completion above has opened it, so these cases must come
    // after that call.
    const Case refused[] = {
        {"Room_1", EUnlockRoomResult::AlreadyUnlocked, "Room with id Room_1 is already unlocked"},
        {"Room_7", EUnlockRoomResult::RoomNotFound, "Room with id Room_7 not found"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.roomId);
        bool called = false;
        EXPECT_EQ(world.service->TryUnlockNewRoom({c.roomId, [&] { called = true; }}), c.result);
        EXPECT_EQ(testsupport::LogLinesWith(c.log), 1);
        EXPECT_FALSE(called);
    }
    EXPECT_EQ(published.size(), 1u) << "refused requests publish nothing";
}

TEST_F(TowerServiceTest, AnUnlockWithoutARequesterCallbackStillOpensTheRoom) {
    TowerWorld world;
    world.Start();
    std::function<void()> complete;
    auto subscription = world.service->onRoomUnlockRequested().Subscribe([&](const RoomUnlockRequestData& r) { complete = r.onComplete; });
    // The requester's callback is an empty std::function, which throws when called, so the
    // completion has to test it first. What the service publishes is still callable, as the next
    // check shows.
    ASSERT_EQ(world.service->TryUnlockNewRoom({"Room_2", {}}), EUnlockRoomResult::Success);
    ASSERT_TRUE(complete);
    complete();
    EXPECT_FALSE(world.room("Room_2").isLocked);
}

TEST_F(TowerServiceTest, StyleRequestsMarkTheClusterAndGoOutEvenWhenItIsUnknown) {
    TowerWorld world;
    world.Start();
    std::vector<std::string> published;
    auto subscription = world.service->onStyleChangeRequested().Subscribe([&](const StyleChangeRequestData& r) { published.push_back(r.clusterId); });

    world.service->RequestChangeStyle({"Room_1", "R1_floor", {}});
    // The floor is at style 0 and not single-style, so becoming interactable is what turns
    // isUnlocked() true.
    EXPECT_TRUE(world.cluster("Room_1", "R1_floor").isInteractable);
    EXPECT_TRUE(world.cluster("Room_1", "R1_floor").isUnlocked());

    // Two ways to be unknown: a missing cluster in a known room, and a missing room. Each is
    // logged once and still published.
    world.service->RequestChangeStyle({"Room_1", "R1_ghost", {}});
    world.service->RequestChangeStyle({"Room_8", "R8_wall", {}});
    EXPECT_EQ(testsupport::LogLinesWith("Cluster with roomId: Room_1 and clusterId:R1_ghost not found"), 1);
    EXPECT_EQ(testsupport::LogLinesWith("Cluster with roomId: Room_8 and clusterId:R8_wall not found"), 1);
    EXPECT_EQ(published, (std::vector<std::string>{"R1_floor", "R1_ghost", "R8_wall"}));
}

TEST_F(TowerServiceTest, RequestsPublishedWhileNoViewListensAreLost) {
    TowerWorld world;
    world.Start();
    // Both requests go out before anyone subscribes. The empty results below show that the streams
    // do not replay old requests to a late listener.
    world.service->RequestCleanup({"Room_1", {"R1_floor"}, {}});
    world.service->RequestChangeStyle({"Room_1", "R1_door", {}});

    std::vector<std::vector<std::string>> cleanups;
    int styles = 0;
    auto a = world.service->onCleanupRequested().Subscribe([&](const StyleCleanupRequestData& r) { cleanups.push_back(r.clusterIds); });
    auto b = world.service->onStyleChangeRequested().Subscribe([&](const StyleChangeRequestData&) { ++styles; });
    EXPECT_TRUE(cleanups.empty());
    EXPECT_EQ(styles, 0);

    world.service->RequestCleanup({"Room_1", {"R1_floor", "R1_door"}, {}});
    EXPECT_EQ(cleanups, (std::vector<std::vector<std::string>>{{"R1_floor", "R1_door"}}));
    EXPECT_FALSE(world.cluster("Room_1", "R1_floor").isCleanedUp) << "the cluster's view marks it when it plays";
}

TEST_F(TowerServiceTest, MovingParticipantsFreesOthersAtTheLocationAndLeavesTheRestAlone) {
    TowerWorld world;
    world.Start();
    auto& characters = world.state().charactersInTower;
    // Set up around a move of A and B to Room_2: A comes from another room, B has no record yet, C
    // already stands in Room_2 without taking part, and D stays in the room that A leaves.
    characters["A"] = {"A", "Room_1", LocationType::Room};
    characters["C"] = {"C", "Room_2", LocationType::Room};
    characters["D"] = {"D", "Room_1", LocationType::Room};

    world.service->ChangeCharactersLocations("Room_2", LocationType::Room, {"A", "B"});

    struct Expected {
        const char* id;
        std::optional<std::string> locationId;
        LocationType type;
    };
    const Expected expected[] = {
        {"A", "Room_2", LocationType::Room},
        {"B", "Room_2", LocationType::Room},
        {"C", std::nullopt, LocationType::None},
        {"D", "Room_1", LocationType::Room},
    };
    // B was added and C was freed but not erased: 3 + 1 = 4.
    ASSERT_EQ(characters.size(), 4u);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        const auto& record = characters.at(e.id);
        EXPECT_EQ(record.characterId, e.id);
        EXPECT_EQ(record.locationId, e.locationId);
        EXPECT_EQ(record.locationType, e.type);
    }

    const std::string before = world.SavedText();
    world.service->ChangeCharactersLocations("", LocationType::Room, {"C"});
    EXPECT_EQ(world.SavedText(), before) << "an empty location changes nothing";
    // C was freed by the first move. Its missing location is written as null and not left out, and
    // LocationType::None is written as 0.
    EXPECT_NE(before.find(R"("C":{"characterId":"C","locationId":null,"locationType":0})"), std::string::npos) << before;
}

TEST_F(TowerServiceTest, AnUnlockCallbackAfterANewLoadOpensTheRoomOfTheLiveRecord) {
    TowerWorld world;
    world.Start();
    std::function<void()> complete;
    auto subscription = world.service->onRoomUnlockRequested().Subscribe([&](const RoomUnlockRequestData& r) { complete = r.onComplete; });
    ASSERT_EQ(world.service->TryUnlockNewRoom({"Room_1", {}}), EUnlockRoomResult::Success);
    // Saved while the room is still locked, so the reloaded record starts locked and only the
    // completion can open it. That completion was made before the reload, so it must find the room
    // by id when it runs: a reference kept from the old record would leave this one locked.
    const std::string stored = world.SavedText();
    world.Load(stored);
    complete();
    EXPECT_FALSE(world.room("Room_1").isLocked);
}

// The record's own writer gives the bytes the JSON library's tree gave, over
// records with odd texts, absent and empty parts and numbers at their ends.
TEST(TowerRecordText, IsTheLibrarysTextByteForByte) {
    TowerClusterStateData plain{"Cluster_1", 0, false, false, false};
    // The id mixes characters that JSON must escape with a two-byte UTF-8 letter that is valid as
    // it stands. The subtraction spells the smallest 32-bit int, because 2147483648 does not fit
    // in an int.
    TowerClusterStateData odd{"Cl\"us\\ter\t\xC3\xA9", -2147483647 - 1, true, true, true};
    // The byte 0xff never occurs in valid UTF-8, and the library's dump throws on it by default.
    // The expected text therefore comes from DumpJson, and the writer must treat such bytes in the
    // same way.
    TowerClusterStateData broken{std::string("bad\xff"), 2147483647, false, true, false};
    // No cluster map at all, while the next room has an empty one. The service takes the first
    // kind for a new room, so the two must stay distinct in the text.
    TowerRoomStateData newRoom{"Room_1", "r1", std::nullopt, true};
    TowerRoomStateData emptyRoom{"Room_2", "", std::map<std::string, TowerClusterStateData>{}, false};
    // The control characters in the short id need escapes. The clusters are listed out of order,
    // but std::map sorts them by byte, with "A" before "a", and one key holds an invalid byte too.
    TowerRoomStateData fullRoom{"Room \"3\"", "\x01\x1f",
                                std::map<std::string, TowerClusterStateData>{
                                    {"b", plain}, {"A", odd}, {"a", broken}, {std::string("z\xff"), plain}},
                                false};
    CharacterInTowerStateData away{"Cat", std::nullopt, LocationType::None};
    CharacterInTowerStateData inRoom{"Dog\n", std::string("Room \"3\""), LocationType::Room};
    const std::vector<TowerStateData> cases = {
        {},
        {std::map<std::string, TowerRoomStateData>{}, {}},
        {std::map<std::string, TowerRoomStateData>{{"Room_1", newRoom}}, {{"Cat", away}}},
        {std::map<std::string, TowerRoomStateData>{{"Room_2", emptyRoom}, {"Room_1", newRoom}, {"Room 3", fullRoom}},
         {{"Dog\n", inRoom}, {"Cat", away}, {"", inRoom}}},
        {std::nullopt, {{"Cat", inRoom}}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        std::string text;
        // The text starts empty for each record, so nothing from the case before can leak into the
        // comparison.
        WriteJsonText(text, cases[i]);
        EXPECT_EQ(text, platform::json::DumpJson(nlohmann::json(cases[i]))) << "case " << i;
    }
}

TEST(TowerRecordText, TheSaveServiceStoresTheLibrarysTextOfAConfiguredTower) {
    TowerWorld world;
    world.Start();
    // Makes sure that there are rooms to write, or the two texts could match without covering
    // them.
    ASSERT_TRUE(world.state().towerRooms.has_value());
    EXPECT_EQ(world.SavedText(), platform::json::DumpJson(nlohmann::json(*world.service->GetSave())));
}

} // namespace
