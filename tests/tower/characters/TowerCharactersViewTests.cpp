/*
 * Tests who stands where in the tower, how story scenes move people between rooms, and how the
 * familiar flies. A test writes a save, then sets up the view, which creates the characters and
 * gives them spots; later moves are checked through the spots, the service's record, the played
 * sounds and the log. Scene tests step the loop in 10 ms frames and compare the moments at which
 * people take their spots. The flight tests build on the same world, with the familiar switched on
 * and a camera they can move.
 */
#include "tower/characters/FamiliarTowerCharacter.h"
#include "tower/characters/TowerCharactersView.h"
#include "tower/model/TowerService.h"

#include "tower/ui/TowerUiWorld.h"

#include "quests/familiar/IFamiliarQuestService.h"

#include "support/LogLines.h"

#include "platform/core/Log.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/task/CancellationTokenSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace toweruitest;
using Orchardy::Scripts::Quests::FamiliarStateData;
using Orchardy::Scripts::Story::Messenger::StoryParticipant;

// A study of four spots, Willow's first, beside the shipped rooms: room for
// three participants and a bystander.
const char* kStudy = R"({"name": "Study", "position": [0, 30], "components": [
    {"type": "TowerRoomView", "towerRoomId": "Room_Study", "roomBounds": [-4, -3, 8, 6], "clustersContent": "Inside"}],
  "children": [{"name": "Inside"}, {"name": "CharactersLayer", "children": [
    {"name": "Spot_0", "position": [-2.4, -2.4], "components": [{"type": "CharacterSpot", "isWillowSpot": true}]},
    {"name": "Spot_1", "position": [-0.8, -2.4], "components": [{"type": "CharacterSpot"}]},
    {"name": "Spot_2", "position": [0.8, -2.4], "components": [{"type": "CharacterSpot"}]},
    {"name": "Spot_3", "position": [2.4, -2.4], "components": [{"type": "CharacterSpot"}]}]}]})";

// The characters view of the shipped template over the shipped rooms, on a
// real tower service whose record the test writes first.
struct CharactersWorld : TowerUiWorld {
    // Built on the static data from the base class, which is complete before these members are
    // initialised. The familiar's quest is a stand-alone state that tests set by hand.
    std::shared_ptr<TowerService> service = std::make_shared<TowerService>(staticData);
    std::shared_ptr<FamiliarQuest> familiar = std::make_shared<FamiliarQuest>();
    TowerCharactersView* view = nullptr;
    TowerRoomView* study = nullptr;
    // A member because its address is passed to the study's Setup, so it stays valid as long as
    // the world does.
    TowerRoomStateData studyState{"Room_Study", "RS", std::map<std::string, TowerClusterStateData>{}, false};

    CharactersWorld() : TowerUiWorld(360, 640) {
        platform::Log::ClearRecent();
        Node* studyNode = screen.Spawn("Study", kStudy);
        study = studyNode->GetComponent<TowerRoomView>();
        study->Setup({&studyState, towerView});
        // Registered here so that the room is already in the list when SetUp hands the rooms to
        // the view.
        rooms["Room_Study"] = study;
    }
    // Replaces everyone's place but keeps the rest of the base state. Call it before SetUp, which
    // places people by what the service holds at that time.
    void Save(std::map<std::string, CharacterInTowerStateData> characters) {
        TowerStateData saved = state;
        saved.charactersInTower = std::move(characters);
        service->LoadSave(saved, 1);
    }
    // Called by each test after Save, not by the test framework. Construct supplies the service
    // and data that Setup then works with, so their order matters.
    void SetUp() {
        Node* node = screen.SpawnFile(kAssets / "tower" / "TowerCharactersView.json");
        view = node->GetComponent<TowerCharactersView>();
        view->Construct(service, staticData, familiar);
        view->SetServices(nullptr, sounds, nullptr);
        view->Setup({rooms, nullptr, &cameraController});
    }
    ITowerCharacterView* Character(const std::string& id) const { return view->FindCharacter(id); }
    // The spot of `room` (or a shared one) holding or awaiting the character.
    CharacterSpot* SpotOf(const std::string& id, TowerRoomView* room) const {
        // An unknown character gives a null here, and the result is then null as well, so "has no
        // spot" and "does not exist" look the same; tests that care check Character too.
        const ITowerCharacterView* c = Character(id);
        const std::vector<CharacterSpot*>& spots = room ? room->charactersSpots : view->_sharedCharactersSpots;
        for (CharacterSpot* spot : spots)
            if (c && spot->HasCharacter(*c)) return spot;
        return nullptr;
    }
    // Reads what plays on track 0 and gives an empty string when nothing does. The character must
    // exist, since it is used without a check.
    std::string CurrentAnimation(const std::string& id) const {
        auto* skeleton = Character(id)->transform().GetComponentInChildren<platform::skeleton::SkeletonAnimation>(true);
        platform::skeleton::TrackEntry* entry = skeleton ? skeleton->state()->GetCurrent(0) : nullptr;
        return entry ? entry->animation().name : "";
    }
    int Errors(const std::string& text) const { return testsupport::LogLinesWith(text); }
    void Step10ms(int frames = 1) {
        for (int i = 0; i < frames; ++i) screen.loop.Step(1, 0.01);
    }
};

CharacterInTowerStateData InRoom(const std::string& id, const std::string& room) { return {id, room, LocationType::Room}; }

TEST(TowerCharactersViewTest, EveryoneStandsWhereTheSaveSaysAndTheSaveIsNeverRewritten) {
    CharactersWorld world;
    // The map is ordered by id with capitals first, so Willow, bramble and hazel ask for Room_1 in
    // that order. Its two spots are gone by the time hazel is placed.
    world.Save({{"Willow", InRoom("Willow", "Room_1")},
                {"bramble", InRoom("bramble", "Room_1")},
                {"hazel", InRoom("hazel", "Room_1")},
                {"wren", InRoom("wren", "Room_Gone")},
                {"tobin", {"tobin", std::nullopt, LocationType::None}},
                {"nobody", InRoom("nobody", "Room_2")}});
    // Copied by value before SetUp, so the comparison at the end sets the record against its
    // earlier content and not against itself.
    const auto saved = world.service->towerStateData().Value()->charactersInTower;
    world.SetUp();

    TowerRoomView* room1 = world.rooms["Room_1"];
    EXPECT_EQ(world.SpotOf("Willow", room1), room1->charactersSpots[0]) << "Willow's spot";
    EXPECT_EQ(world.SpotOf("bramble", room1), room1->charactersSpots[1]);
    EXPECT_FALSE(world.SpotOf("hazel", room1)) << "the room was full";
    EXPECT_EQ(world.Errors("No available spot for character in room: Room_1"), 1);
    EXPECT_LT(world.Character("hazel")->transform().position().y, -1000) << "left where it waited, out of sight";
    EXPECT_TRUE(world.SpotOf("wren", nullptr)) << "a room without a view: outside the rooms";
    EXPECT_EQ(world.Errors("saved in a room without a view: Room_Gone"), 1);
    EXPECT_TRUE(world.SpotOf("tobin", nullptr)) << "no room saved: outside the rooms";
    EXPECT_FALSE(world.Character("nobody"));
    EXPECT_EQ(world.Errors("character not in the characters configuration: nobody"), 1);
    EXPECT_EQ(world.Character("Familiar"), nullptr) << "the familiar's tower animation is off";

    TowerRoomView* willowRoom = nullptr;
    EXPECT_TRUE(world.view->TryGetWillowRoom(willowRoom));
    EXPECT_EQ(willowRoom, room1);
    const auto& after = world.service->towerStateData().Value()->charactersInTower;
    ASSERT_EQ(after.size(), saved.size());
    for (const auto& [id, entry] : saved) {
        // Even hazel and wren, who could not stand where they were saved, keep their saved room; a
        // failed placement must not leak into the record.
        EXPECT_EQ(after.at(id).locationId, entry.locationId) << id;
        EXPECT_EQ(after.at(id).locationType, entry.locationType) << id;
    }
}

TEST(TowerCharactersViewTest, WillowTakesOnlyHerSpotsAndNobodyElseDoes) {
    CharactersWorld world;
    // Room_2 has no spot of Willow's; Room_1's other spot is taken.
    world.Save({{"Willow", InRoom("Willow", "Room_2")}, {"bramble", InRoom("bramble", "Room_1")},
                {"hazel", InRoom("hazel", "Room_1")}});
    world.SetUp();
    EXPECT_FALSE(world.SpotOf("Willow", world.rooms["Room_2"]));
    TowerRoomView* none = nullptr;
    EXPECT_FALSE(world.view->TryGetWillowRoom(none));
    // Checked before the second world below is built, because each world's constructor clears the
    // recent log lines.
    EXPECT_EQ(world.Errors("No available spot for character in room: Room_2"), 1);
    EXPECT_EQ(world.SpotOf("bramble", world.rooms["Room_1"]), world.rooms["Room_1"]->charactersSpots[1]);
    EXPECT_FALSE(world.SpotOf("hazel", world.rooms["Room_1"])) << "Willow's free spot is not for her";

    // With no room saved Willow goes to a shared spot, which must not be reported as her room.
    CharactersWorld shared;
    shared.Save({{"Willow", {"Willow", std::nullopt, LocationType::None}}});
    shared.SetUp();
    EXPECT_TRUE(shared.SpotOf("Willow", nullptr));
    EXPECT_FALSE(shared.view->TryGetWillowRoom(none)) << "a shared spot is no room";
}

TEST(TowerCharactersViewTest, ACharacterWhoseAvatarIsNotOnTheDeviceIsReportedEachTimeAndLeftOut) {
    CharactersWorld world;
    // The shipped people and one whose tower avatar the catalogue does not hold.
    std::string list = ReadText(kAssets / "config" / "CharactersListConfig.json");
    // Inserted straight after the opening bracket, so the entry comes first and needs its trailing
    // comma to join the list that follows.
    list.insert(list.find('[') + 1, R"({"id": "ghost", "localizationNameKey": "character_ghost_name",
        "towerAvatarAnimatorReference": "Avatars/ghost_tower", "choreAvatarSprite": "Sprites/chore_wren"},)");
    world.characters = testsupport::LoadTable<Orchardy::Scripts::Progress::CharactersConfigRepository>(list);
    // The static data holds a plain pointer to the table, so it must be pointed at the new one as
    // soon as the old one is replaced.
    world.staticData->people = world.characters.get();
    world.Save({{"ghost", InRoom("ghost", "Room_Study")}});
    world.SetUp();
    EXPECT_EQ(world.Errors("[Tower] character avatar not on device: ghost"), 1);
    EXPECT_FALSE(world.Character("ghost"));

    // The scene names the missing character first, to show that its failure neither stops the
    // scene nor blocks the participant after it.
    task::Task<void> scene = world.view->TeleportCharactersToRoomAndAct(
        "Room_Study", world.study, {{"ghost", "wave", false}, {"wren", "", false}}, task::CancellationToken::None());
    world.Step10ms(100);
    EXPECT_EQ(world.Errors("[Tower] character avatar not on device: ghost"), 2) << "once more for this attempt";
    EXPECT_TRUE(world.SpotOf("wren", world.study)) << "the others go on";
    world.Step10ms(100);
    EXPECT_TRUE(scene.IsCompletedSuccessfully());
    // The ghost's act is still part of the scene's request, yet playing all acts has to finish
    // rather than wait for someone who never came.
    task::Task<void> acts = world.view->PlayAllActs();
    world.Step10ms(300);
    EXPECT_TRUE(acts.IsCompletedSuccessfully());
}

// Participants start for the room 300 ms apart, 200 ms later when someone
// had to leave the room first; the bystander leaves at once.
TEST(TowerCharactersViewTest, AStorySceneSendsBystandersOutThenBringsParticipantsInTurn) {
    struct Case {
        const char* name;
        bool bystander;
        std::vector<int> startsMs;
    };
    // Starting times in milliseconds: with a bystander 200, then 200 + 300 = 500, then 800; in an
    // empty room the same steps begin at 0.
    for (const Case& c : {Case{"with a bystander", true, {200, 500, 800}}, Case{"room empty", false, {0, 300, 600}}}) {
        SCOPED_TRACE(c.name);
        CharactersWorld world;
        std::map<std::string, CharacterInTowerStateData> saved{{"Willow", InRoom("Willow", "Room_1")}};
        // The bystander holds one of the study's three ordinary spots, all of which the three
        // participants need. They fit only if it is freed first.
        if (c.bystander) saved["bramble"] = InRoom("bramble", "Room_Study");
        world.Save(saved);
        world.SetUp();
        const std::vector<std::string> ids{"wren", "hazel", "tobin"};
        std::vector<StoryParticipant> participants;
        for (const auto& id : ids) participants.push_back({id, "", false});
        task::Task<void> scene =
            world.view->TeleportCharactersToRoomAndAct("Room_Study", world.study, participants, task::CancellationToken::None());
        if (c.bystander) {
            EXPECT_FALSE(world.SpotOf("bramble", world.study)) << "it has left its spot at once";
            EXPECT_TRUE(world.SpotOf("bramble", nullptr)) << "and is on its way outside";
        }
        // Minus one marks a participant not seen yet, so somebody who never arrives shows up as -1
        // in the comparison.
        std::vector<int> started(ids.size(), -1);
        // Looks before it steps, so a start made inside the call itself counts as 0 ms. The limit
        // of 1500 ms lies well past the last expected start at 800.
        for (int ms = 0; ms <= 1500 && !scene.IsCompleted(); ms += 10) {
            for (size_t i = 0; i < ids.size(); ++i)
                if (started[i] < 0 && world.SpotOf(ids[i], world.study)) started[i] = ms;
            world.Step10ms();
        }
        EXPECT_EQ(started, c.startsMs);
        // Two more seconds let the last arrival and the bystander's way out finish before the
        // record is read.
        world.Step10ms(200);
        EXPECT_TRUE(scene.IsCompleted());
        const auto& characters = world.service->towerStateData().Value()->charactersInTower;
        for (const auto& id : ids) EXPECT_EQ(characters.at(id).locationId, std::optional<std::string>("Room_Study"));
        if (c.bystander) {
            EXPECT_EQ(characters.at("bramble").locationType, LocationType::None) << "freed in the save";
        }
        EXPECT_FALSE(world.SpotOf("Willow", world.study)) << "not taking part, Willow stays in her room";
    }
}

TEST(TowerCharactersViewTest, AParticipantAlreadyInTheRoomStaysAndActs) {
    CharactersWorld world;
    world.Save({{"hazel", InRoom("hazel", "Room_Study")}});
    world.SetUp();
    // Remembered so that the later check can tell staying on this spot from leaving and coming
    // back to another one in the same room.
    CharacterSpot* before = world.SpotOf("hazel", world.study);
    ASSERT_TRUE(before);
    world.sounds->played.clear();
    task::Task<void> scene = world.view->TeleportCharactersToRoomAndAct(
        "Room_Study", world.study, {{"hazel", "wave", false}}, task::CancellationToken::None());
    // After 50 ms the act is already on, as nobody has to travel first.
    world.Step10ms(5);
    EXPECT_EQ(world.SpotOf("hazel", world.study), before);
    EXPECT_TRUE(world.sounds->played.empty()) << "no teleport puff";
    EXPECT_EQ(world.CurrentAnimation("hazel"), "wave");
    EXPECT_FALSE(scene.IsCompleted()) << "the act is awaited";
    world.Step10ms(300);
    EXPECT_TRUE(scene.IsCompleted());

    // The last field of a participant says not to wait: the scene ends within one frame although
    // the act has hardly begun.
    task::Task<void> quick = world.view->TeleportCharactersToRoomAndAct(
        "Room_Study", world.study, {{"hazel", "cheer", true}}, task::CancellationToken::None());
    world.Step10ms(1);
    EXPECT_TRUE(quick.IsCompleted()) << "an act not awaited";
}

TEST(TowerCharactersViewTest, ACancelledSceneEndsCancelledAndMovesNobodyMore) {
    CharactersWorld world;
    world.Save({});
    world.SetUp();
    task::CancellationTokenSource cancel;
    task::Task<void> scene = world.view->TeleportCharactersToRoomAndAct(
        "Room_Study", world.study, {{"wren", "", false}, {"hazel", "", false}}, cancel.Token());
    // The cancellation comes at 100 ms, between the first start at 0 and the second, due at 300
    // ms.
    world.Step10ms(10);
    EXPECT_TRUE(world.SpotOf("wren", world.study)) << "the first starts at once";
    cancel.Cancel();
    // Runs on to 700 ms, past the moment hazel would have set off, so her absence is due to the
    // cancellation.
    world.Step10ms(60);
    EXPECT_TRUE(scene.IsCanceled());
    EXPECT_FALSE(world.SpotOf("hazel", world.study));
}

TEST(TowerCharactersViewTest, TheFamiliarComesWithItsTowerAnimationAndLaterOnlyChangesCloak) {
    CharactersWorld world;
    world.Save({{"Willow", InRoom("Willow", "Room_1")}});
    world.SetUp();
    EXPECT_FALSE(world.view->isFamiliarInited());
    // The two flags are the tower animation and the cloak. The character is there right after the
    // value is set, without a frame in between.
    world.familiar->state.SetValue({true, false});
    auto* familiar = dynamic_cast<FamiliarTowerCharacter*>(world.Character("Familiar"));
    ASSERT_TRUE(familiar);
    EXPECT_TRUE(familiar->isFollowing());
    auto* skeleton = familiar->animator()->node().GetComponent<platform::skeleton::SkeletonAnimation>();
    // Reads the skin anew on each call, so one lambda serves before and after every change.
    const auto skin = [skeleton] { return skeleton->skeleton()->skin()->name; };
    EXPECT_EQ(skin(), "familiar");
    world.familiar->state.SetValue({true, true});
    EXPECT_EQ(skin(), "familiar_cloak");
    // Turning the tower animation off again takes off the cloak but keeps the same character
    // object.
    world.familiar->state.SetValue({false, false});
    EXPECT_EQ(world.Character("Familiar"), familiar) << "never removed, never made twice";
    EXPECT_EQ(skin(), "familiar");
}

// The familiar flies a tenth of the remaining way each frame: two hundred
// frames bring it to its target.
struct FlightWorld : CharactersWorld {
    FamiliarTowerCharacter* flyer = nullptr;

    // The order matters: Willow is saved and placed first, the camera is framed on her room, and
    // then the quest state brings in the familiar. The flyer gets the recording sounds so that
    // tests can see its puffs.
    FlightWorld() {
        Save({{"Willow", InRoom("Willow", "Room_1")}});
        SetUp();
        Frame("Room_1", 7.5f);
        familiar->state.SetValue({true, false});
        flyer = dynamic_cast<FamiliarTowerCharacter*>(Character("Familiar"));
        EXPECT_TRUE(flyer);
        flyer->SetServices(nullptr, sounds, nullptr);
    }
    platform::Vector2 At() const {
        const platform::Vector3 p = flyer->transform().position();
        return {p.x, p.y};
    }
    // Turns a world point into a share of the screen, 0 to 1 along each axis, which is how the
    // tests express the box the familiar keeps to.
    platform::Vector2 Viewport(platform::Vector2 world) { return camera->camera().WorldToViewportPoint(world); }
    // Asks Willow for the anchor on every call; the result is a copy that does not follow her
    // afterwards.
    platform::Vector2 Anchor() const {
        const platform::Vector3 p = dynamic_cast<WillowCharacter*>(Character("Willow"))->familiarAnchor()->position();
        return {p.x, p.y};
    }
    bool hearts() const { return flyer->animator()->isHeartsAnimating(); }
    bool facesRight() const { return flyer->animator()->skeletonNode()->localScale().x > 0; }
    // Moves the camera sideways only and at once, so the familiar finds itself elsewhere on screen
    // in the next frame.
    void Pan(float dx) {
        const platform::Vector3 at = camera->node().localPosition();
        camera->node().setLocalPosition({at.x + dx, at.y, at.z});
    }
};

TEST(FamiliarTowerCharacterTest, WithoutWillowItSettlesLeftOfAndBelowTheCameraCentre) {
    FlightWorld world;
    // Replaces the following that the view set up with Willow; the null stands for her absence.
    world.flyer->FollowCameraAndWillow(&world.cameraController, nullptr);
    // With a tenth covered per frame, 0.9 to the power of 200 is below one in a billion, so what
    // remains is far under the 0.01 tolerance.
    world.Step10ms(200);
    const platform::Vector3 c = world.camera->node().position();
    EXPECT_NEAR(world.At().x, c.x - 2, 0.01f);
    EXPECT_NEAR(world.At().y, c.y - 2, 0.01f);
    EXPECT_FALSE(world.hearts()) << "the hearts are not touched without Willow";
}

TEST(FamiliarTowerCharacterTest, ItFollowsWillowsAnchorOnScreenAndHoversOrKeepsToTheBoxOtherwise) {
    FlightWorld world;
    const platform::Vector2 anchor = world.Anchor();
    // The first part only makes sense with the anchor inside the box, so the test stops here if
    // the framing ever puts it elsewhere.
    ASSERT_GT(world.Viewport(anchor).x, 0.2f);
    ASSERT_LT(world.Viewport(anchor).x, 0.8f);
    world.Step10ms(200);
    EXPECT_NEAR(world.At().x, anchor.x, 0.01f);
    EXPECT_NEAR(world.At().y, anchor.y, 0.01f);
    EXPECT_TRUE(world.hearts());

    // A pan takes the anchor out of the box; the familiar, caught mid-screen, hovers.
    world.Pan(4);
    const platform::Vector3 centre = world.camera->node().position();
    // Put exactly at the camera's centre, it should stay there: twenty frames of pulling towards
    // the anchor would cover almost nine tenths of the way and be plain to see.
    world.flyer->transform().setPosition({centre.x, centre.y, 0});
    ASSERT_LT(world.Viewport(anchor).x, 0.2f);
    world.Step10ms(20);
    EXPECT_FALSE(world.hearts());
    EXPECT_NEAR(world.At().x, centre.x, 0.001f);
    EXPECT_NEAR(world.At().y, centre.y, 0.001f);
    EXPECT_FALSE(world.facesRight());

    // Further on the familiar is out of the box too: it is drawn back to the box's edge.
    world.Pan(6);
    // The familiar was left at the old centre, 6 units behind the new one. It is drawn just to the
    // near edge at 0.2, not back to the middle.
    world.Step10ms(200);
    EXPECT_NEAR(world.Viewport(world.At()).x, 0.2f, 0.01f);
    EXPECT_FALSE(world.hearts());
    EXPECT_TRUE(world.facesRight()) << "it flew right, after the camera";
}

TEST(FamiliarTowerCharacterTest, TeleportingToTheSpotItStandsOnDoesNothing) {
    FlightWorld world;
    CharacterSpot* spot = world.rooms["Room_2"]->charactersSpots[0];
    // Places the familiar without waiting, so the next call really names the spot it stands on;
    // sounds made until then are dropped.
    world.flyer->InstantTeleportTo(spot);
    world.sounds->played.clear();
    // No frame is stepped in this test, so both this task and the one for a null spot have to be
    // complete as soon as they are returned.
    task::Task<void> again = world.flyer->TeleportTo(spot);
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_TRUE(world.sounds->played.empty());
    task::Task<void> none = world.flyer->TeleportTo(nullptr);
    EXPECT_TRUE(none.IsCompleted());
    // The counter-check: a different spot does play the puff, exactly once, so the silence above
    // is not due to missing sounds.
    task::Task<void> elsewhere = world.flyer->TeleportTo(world.rooms["Room_2"]->charactersSpots[1]);
    EXPECT_EQ(world.sounds->played, std::vector<std::string>{"AirPuffClip"});
}

} // namespace
