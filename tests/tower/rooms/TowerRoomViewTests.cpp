/*
 * Checks the tower's room view against a small hand-built scene: which clusters it sets up,
 * whether its inside or its wall shows, how its bounds are worked out and where characters stand.
 * The fixture wires record, nodes and view together, and gtest constructs it anew for each test,
 * so a test may freely change the record or the view's fields. A test that changes the record
 * calls Setup again to have the view take it up.
 */
#include "../clusters/TowerClusterWorld.h"

#include "tower/characters/CharacterSpot.h"
#include "tower/clusters/RoomClusterView.h"
#include "tower/model/TowerStateData.h"
#include "tower/rooms/TowerRoomView.h"
#include "tower/walls/TowerRoomLockedView.h"

#include "support/LogLines.h"

#include "platform/task/CompletedTasks.h"
#include "platform/task/Scheduler.h"

#include <gtest/gtest.h>

namespace towertest {
namespace {

using namespace Orchardy::Scripts::Tower;

// A character with nothing but a name and a body. Its moves and acts finish at once, so a spot can
// hold it without a frame being run. The body must be assigned before transform() is called, which
// dereferences it; the fixture does that last.
struct Walker final : ITowerCharacterView {
    std::string name = "Acorn";
    Node* body = nullptr;
    const std::string& id() const override { return name; }
    Node& transform() const override { return *body; }
    void Setup(const TowerCharacterViewData&) override {}
    task::Task<void> TeleportTo(CharacterSpot*) override { return task::CompletedTask(); }
    void InstantTeleportTo(CharacterSpot*) override {}
    task::Task<void> Act() override { return task::CompletedTask(); }
    task::Task<void> Act(const std::string&) override { return task::CompletedTask(); }
    void Hide() override {}
    void Show() override {}
    void MoveAwayInstantly() override {}
    void Flip(bool) override {}
    void AssignTaskView(CharacterChoreView&) override {}
};

// Room_1 (R1) at (0, 10) with bounds (-4, -3, 8, 6): clusters Sofa and Lamp, two spots, a wall.
struct Rooms : TowerClusterWorld, ::testing::Test {
    task::Scheduler scheduler{loop};
    TowerRoomStateData record;
    Node* root = nullptr;
    TowerRoomView* room = nullptr;
    TowerRoomLockedView* wall = nullptr;
    Node* inside = nullptr;
    std::vector<CharacterSpot*> spots;
    Walker walker;

    Rooms() {
        record.towerRoomId = "Room_1";
        record.shortId = "R1";
        // The map is optional and has to exist before the next line writes through it. Its key is
        // the room's short id, an underscore and the node's name, so R1 and Sofa give R1_Sofa.
        // Lamp gets no entry, which the lookup test relies on.
        record.roomClusters.emplace();
        (*record.roomClusters)["R1_Sofa"] = TowerClusterStateData{"R1_Sofa", 2, false, true, false};
        record.isLocked = true;

        root = scene.CreateNode("Room_1");
        // The root stays inactive while children and fields are added and is switched on last, so
        // the view first becomes active with its bounds, wall and content already assigned.
        root->SetActive(false);
        root->setLocalPosition({0, 10, 0});
        inside = scene.CreateNode("Inside", root);
        scene.CreateNode("Sofa", inside)->AddComponent<RoomClusterView>();
        scene.CreateNode("Lamp", inside)->AddComponent<RoomClusterView>();
        Node* layer = scene.CreateNode("CharactersLayer", root);
        for (float x : {0.0f, 2.0f}) {
            Node* n = scene.CreateNode("Spot", layer);
            n->setLocalPosition({x, 0, 0});
            spots.push_back(n->AddComponent<CharacterSpot>());
        }
        scene.CreateNode("NotASpot", layer);
        wall = scene.CreateNode("Wall", root)->AddComponent<TowerRoomLockedView>();
        room = root->AddComponent<TowerRoomView>();
        room->towerRoomId = "Room_1";
        room->_roomBounds = {-4, -3, 8, 6};
        room->_towerRoomLockedView = wall;
        room->_clustersContent = inside;
        root->SetActive(true);
        walker.body = scene.CreateNode("Acorn");
    }
};

TEST_F(Rooms, OnlyClustersWithARecordAreSetUpAndFound) {
    room->Setup({&record, nullptr});
    RoomClusterView* sofa = room->GetClusterBy("R1_Sofa");
    ASSERT_TRUE(sofa);
    EXPECT_EQ(sofa->node().name(), "Sofa");
    EXPECT_EQ(sofa->currentStyle(), 2) << "set up with its record";
    EXPECT_TRUE(sofa->isInteractable());
    EXPECT_EQ(room->GetClusterBy("R1_Lamp"), nullptr);
    // The list keeps the order and length of the ids asked for, with null in the place of an
    // unknown one, so a caller can match by index but must check the entries.
    const auto both = room->GetClustersBy({"R1_Sofa", "R1_Lamp"});
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0], sofa);
    EXPECT_EQ(both[1], nullptr);
    EXPECT_EQ(room->charactersSpots.size(), 2u) << "children without a spot are skipped";
}

TEST_F(Rooms, ALockedRoomHidesItsInsideAndShowsItsWallAndTheOtherWayRound) {
    room->Setup({&record, nullptr});
    EXPECT_FALSE(inside->activeSelf());
    EXPECT_TRUE(wall->node().activeSelf());
    record.isLocked = false;
    room->Setup({&record, nullptr});
    EXPECT_TRUE(inside->activeSelf());
    EXPECT_FALSE(wall->node().activeSelf());
}

TEST_F(Rooms, BoundsAnchorAndSpots) {
    // The bounds are centred on the room (-4 + 8/2 = 0 and -3 + 6/2 = 0), so the anchor falls on
    // its position. The bottom is 10 - 3 = 7 and the top 7 + 6 = 13.
    EXPECT_EQ(room->GetCameraAnchorPosition(), platform::Vector2(0, 10));
    EXPECT_FLOAT_EQ(room->GetBottomPosition(), 7);
    EXPECT_FLOAT_EQ(room->GetTopPosition(), 13);
    EXPECT_EQ(room->EvaluateCharacterSpotsBounds(), platform::Rect(-0.5f, 0, 1, 2)) << "no one there: the first spot's own";
    EXPECT_EQ(room->FindCurrentCharacterSpot(walker), nullptr);
    spots[1]->PlaceCharacter(walker);
    EXPECT_EQ(room->FindCurrentCharacterSpot(walker), spots[1]);
    // The occupied spot at x = 2 reaches 2.5, so the span from -0.5 is 3 wide. The y stays 0
    // although the room stands at 10: the rectangle is not in world coordinates.
    EXPECT_EQ(room->EvaluateCharacterSpotsBounds(), platform::Rect(-0.5f, 0, 3, 2));

    room->charactersSpots.clear();
    EXPECT_EQ(room->EvaluateCharacterSpotsBounds(), platform::Rect());
}

TEST_F(Rooms, UnlockStepsOfARoomAuthoredWithoutAWallEndAtOnceAndTheCrackSaysSo) {
    room->_towerRoomLockedView = nullptr;
    const int before = testsupport::LogLinesWith("[Tower] room Room_1 opens without a wall");
    task::Task<void> crack = room->CrackWallAndWaitClick();
    EXPECT_TRUE(crack.IsCompletedSuccessfully());
    EXPECT_EQ(testsupport::LogLinesWith("[Tower] room Room_1 opens without a wall"), before + 1);
    EXPECT_TRUE(room->UnlockRoom().IsCompletedSuccessfully());
    // The record still says locked, yet without a wall to show in its place the inside has to end
    // up visible.
    room->Setup({&record, nullptr});
    room->SetReadyToUnlock();
    EXPECT_TRUE(inside->activeSelf());
}

TEST_F(Rooms, StyleCommandsShowOneStyleChildOfEveryCluster) {
    // Sofa was created first, so it is child 0. No Setup ran, so the command must reach a cluster
    // that was given no record.
    Node* sofa = inside->GetChild(0);
    for (int i = 0; i < 3; ++i) scene.CreateNode("Style_" + std::to_string(i), sofa);
    room->SetActiveStyle(1);
    EXPECT_FALSE(sofa->GetChild(0)->activeSelf());
    EXPECT_TRUE(sofa->GetChild(1)->activeSelf());
    room->SetActiveStyle(-1);
    EXPECT_TRUE(sofa->GetChild(0)->activeSelf() && sofa->GetChild(2)->activeSelf());
}

} // namespace
} // namespace towertest
