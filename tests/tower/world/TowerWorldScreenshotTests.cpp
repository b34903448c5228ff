/*
 * Builds the tower in chosen states, drives its animations to a set moment and takes a screenshot,
 * for two phone sizes. Each test makes its own TowerWorld, so nothing carries over between them.
 * The expectations around the shots confirm that the scene really is in the state the picture is
 * meant to show. The waits are tied to the length of the animations: a changed duration can move a
 * shot to another phase even where the checks still pass.
 */
#include "tower/characters/CharacterSpot.h"
#include "tower/clusters/ClusterStyleView.h"
#include "tower/clusters/RoomClusterView.h"
#include "tower/clusters/TowerClusterFxAnimator.h"
#include "tower/clusters/TowerViewDdol.h"
#include "tower/model/TowerStateData.h"
#include "tower/rooms/TowerComponents.h"
#include "tower/rooms/TowerRoomView.h"
#include "tower/tables/TowerConfigRepository.h"
#include "tower/view/TowerView.h"
#include "tower/walls/TowerRoomLockedView.h"
#include "tower/walls/TowerWallAnimator.h"
#include "tower/walls/TowerWallCrackView.h"

#include "tower/world/TowerWorld.h"

#include "data/content/ContentReference.h"

#include "support/ScreenshotWorld.h"
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"

#include "platform/content/ContentSystem.h"
#include "platform/input/PhysicsComponents.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MaterialInstance.h"
#include "platform/rx/Subject.h"
#include "platform/view/Camera.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/ViewComponents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace towerworld;

class TowerScreens : public ::testing::TestWithParam<Size> {};

TEST_P(TowerScreens, TheTowerWithItsLockedRooms) {
    TowerWorld tower(GetParam().width, GetParam().height);
    EXPECT_TRUE(tower.rooms["Room_2"]->_towerRoomLockedView->node().activeSelf());
    // A room that starts open has no locked view at all, so code that walks the rooms has to test
    // this pointer before using it.
    EXPECT_FALSE(tower.rooms["Room_1"]->_towerRoomLockedView);
    ASSERT_TRUE(tower.Cluster("Room_1", "R1_floor"));
    EXPECT_TRUE(tower.Cluster("Room_1", "R1_floor")->currentStyleView()) << "style 0 shown from the shipped content";
    EXPECT_FALSE(tower.rooms["Room_2"]->_clustersContent->activeSelf());
    tower.Shot("tower_locked_walls", GetParam());
}

TEST_P(TowerScreens, ARoomMidSwitchAndMidCleanup) {
    TowerWorld tower(GetParam().width, GetParam().height);
    tower.Frame("Room_1", 7.5f);
    RoomClusterView* floor = tower.Cluster("Room_1", "R1_floor");
    RoomClusterView* window = tower.Cluster("Room_1", "R1_window");
    floor->TryNewStyle(2);
    // The second switch starts 0.2 s after the first, so the shot catches the floor 0.4 s and the
    // window 0.2 s into their change.
    tower.Seconds(0.2);
    window->TryNewStyle(3);
    tower.Seconds(0.2);
    EXPECT_TRUE(tower.towerView->towerClusterFxAnimator->isSwitchRunning());
    tower.Shot("room_mid_switch", GetParam());

    tower.Seconds(1);
    RoomClusterView* clutter = tower.Cluster("Room_1", "R1_clutter");
    ClusterStyleView* cleaned = nullptr;
    // Hands the removed style view back through the argument. The effect below needs that view, so
    // the test stops here if nothing was cleaned.
    ASSERT_TRUE(clutter->CleanupCluster(cleaned));
    const platform::Rect bounds = tower.rooms["Room_1"]->roomBounds();
    const platform::Vector2 at = tower.rooms["Room_1"]->GetCameraAnchorPosition();
    TowerViewDdol* store = tower.towerView->ddolInstances;
    // The area is given as its lower left corner and its size, so half the size is taken off the
    // anchor: with a width of 8 and an anchor at x = 0 it starts at x = -4.
    tower.towerView->towerClusterFxAnimator->PlayCleanup(
        {cleaned}, {at.x - bounds.width / 2, at.y - bounds.height / 2, bounds.width, bounds.height}, 1.5f,
        [store](const std::vector<ClusterStyleView*>& styles) {
            for (ClusterStyleView* s : styles) store->EvacuateClusterStyleView(s);
        });
    // Stops while the closing effect is still playing. The further 1.5 s after the shot let the
    // animator finish and hand the styles to the callback, which parks them in the store.
    tower.Seconds(1.35);
    EXPECT_TRUE(tower.towerView->towerClusterFxAnimator->_afterRenovationFx->isPlaying());
    tower.Shot("room_mid_cleanup", GetParam());
    tower.Seconds(1.5);
    EXPECT_FALSE(cleaned->node().activeSelf()) << "parked after the cleanup";
}

TEST_P(TowerScreens, ACrackedWallWithItsClickHint) {
    TowerWorld tower(GetParam().width, GetParam().height);
    tower.Frame("Room_2", 7.5f);
    TowerRoomView* room = tower.rooms["Room_2"];
    auto* animator = room->_towerRoomLockedView->node().GetComponent<TowerWallAnimator>();
    // Without this check an empty window list would let the loop further down pass without testing
    // anything.
    ASSERT_EQ(animator->_windowsSr.size(), 4u);
    room->SetReadyToUnlock();
    // The task is kept because it spans the whole unlock: it stays open after the crack has played
    // and completes on the tap.
    task::Task<void> crack = room->CrackWallAndWaitClick();
    tower.Seconds(2.6);
    TowerWallCrackView* view = room->_towerRoomLockedView->node().GetComponentInChildren<TowerWallCrackView>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->node().Find("ClickHint")->activeSelf());
    EXPECT_FALSE(crack.IsCompleted()) << "waiting for the tap";
    for (auto* window : animator->_windowsSr) EXPECT_EQ(window->node().localScale().x, 0) << "the windows have gone";
    tower.Shot("cracked_wall_hint", GetParam());
    // Taken after Frame has placed the camera, since the screen position of the wall depends on
    // the view.
    const platform::Vector2 wall = tower.ToScreen(room->GetCameraAnchorPosition());
    tower.backend.FingerDown(1, wall).NextFrame().FingerUp(1).NextFrame();
    tower.RunScript();
    EXPECT_TRUE(crack.IsCompletedSuccessfully()) << "the tap on the wall";
}

TEST_P(TowerScreens, AHoldHighlight) {
    TowerWorld tower(GetParam().width, GetParam().height);
    tower.Frame("Room_1", 7.5f);
    RoomClusterView* shelves = tower.Cluster("Room_1", "R1_shelves");
    platform::Bounds b;
    // The bounds may be read only after this succeeds; the glow is then placed 0.6 above their
    // centre.
    ASSERT_TRUE(shelves->TryGetCurrentStyleBounds(b));
    shelves->PlayHoldFx({b.center.x, b.center.y + 0.6f});
    tower.Seconds(0.5);
    EXPECT_TRUE(tower.towerView->towerClusterFxAnimator->isHoldRunning());
    tower.Shot("hold_highlight", GetParam());
}

// The upper rooms open, as the later days leave them: first as found (style 0,
// clutter in place), then renovated and tidied.
TEST_P(TowerScreens, TheUpperRoomsAsFoundAndRenovated) {
    for (const bool renovated : {false, true}) {
        // The state is edited through the constructor's callback, so the rooms are unlocked before
        // the test looks at them. The first pass stops at the unlocking and leaves styles and
        // clutter as they were.
        TowerWorld tower(GetParam().width, GetParam().height, [renovated](TowerStateData& state) {
            for (auto& [id, room] : *state.towerRooms) {
                room.isLocked = false;
                if (!renovated) continue;
                int style = 0;
                for (auto& [clusterId, cluster] : *room.roomClusters) {
                    // Clutter is tidied and takes no style. The others cycle through 1, 2, 3, 1
                    // and so on, with the count restarting in each room; a single-style cluster
                    // gets 1 without advancing the count.
                    if (clusterId.ends_with("_clutter")) cluster.isCleanedUp = true;
                    else cluster.currentStyle = cluster.isSingleStyle ? 1 : 1 + style++ % 3;
                }
            }
        });
        for (const char* roomId : {"Room_4", "Room_5", "Room_6"}) {
            TowerRoomView* room = tower.rooms[roomId];
            ASSERT_TRUE(room) << roomId;
            EXPECT_TRUE(room->_clustersContent->activeSelf()) << roomId << " shows its inside";
            // A cleaned-up clutter is gone; every other cluster shows its style.
            for (RoomClusterView* cluster : room->_clusters) {
                // The node is named plain "clutter", whereas the state's ids carry it as a suffix,
                // so the two checks compare different strings.
                const bool cleaned = renovated && cluster->node().name() == "clutter";
                EXPECT_EQ(cluster->currentStyleView() != nullptr, !cleaned) << roomId << " " << cluster->node().name();
            }
        }
        // Room_5 is the middle one of the three, and the size is larger than the 7.5 used for
        // single rooms so that its neighbours come into view.
        tower.Frame("Room_5", 13.5f);
        tower.Seconds(0.2);
        tower.Shot(renovated ? "upper_rooms_renovated" : "upper_rooms_as_found", GetParam());
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, TowerScreens, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // so the sizes are joined with an "x".
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
