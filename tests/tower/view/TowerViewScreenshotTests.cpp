/*
 * Takes pictures of the whole tower view at points where a flow is still running. Each test loads
 * the tower, starts a flow through a request, the service or a scripted finger, and advances the
 * clock just far enough. Finger moves are first written to the backend and then played by
 * RunScript(). The checks before each shot confirm that the flow has not yet ended.
 */
#include "tower/view/TowerViewWorld.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

namespace {

using namespace towerviewtest;
using platform::Vector2;

// The tower's flows caught mid-way, as the player sees them.
class TowerViewScreens : public ::testing::TestWithParam<Size> {};

TEST_P(TowerViewScreens, TheStyleChoiceWithTheMarkerAfterThePlayerPannedAway) {
    TowerViewWorld world(GetParam().width, GetParam().height);
    world.LoadAndSetUp();
    world.RequestChoice("R1_window", nullptr);
    world.Tap(world.panel->styleToggle(1)->node());
    world.Seconds(1.2);
    // A drag up the screen: the camera climbs away from the window.
    const Vector2 start{GetParam().width * 0.5f, GetParam().height * 0.75f};
    world.backend.FingerDown(1, start).NextFrame();
    // Eight moves of 4% of the width and 3% of the height. At 1080 x 1920 the finger goes from
    // (540, 1440) to (194.4, 979.2). As fractions of the screen, the gesture is the same on both
    // phones.
    for (int i = 1; i <= 8; ++i) world.backend.FingerMove(1, {start.x - i * GetParam().width * 0.04f, start.y - i * GetParam().height * 0.03f}).NextFrame();
    world.backend.FingerUp(1).NextFrame();
    world.RunScript();
    world.Seconds(0.5);
    world.Layout();
    EXPECT_TRUE(world.marker->isActive());
    EXPECT_EQ(world.marker->canvasGroup()->alpha, 1) << "the window is out of view";
    EXPECT_TRUE(world.panel->node().activeSelf());
    world.Shot("tower_view_style_choice", GetParam());
}

TEST_P(TowerViewScreens, TheHoldBarFillingOverTheHeldPiece) {
    TowerViewWorld world(GetParam().width, GetParam().height);
    world.LoadAndSetUp();
    world.Frame("Room_1", 7.5f);
    RoomClusterView* window = world.Cluster("Room_1", "R1_window");
    // The finger goes down and is not lifted in this script, so the 62 frames end with the hold
    // still on and the bar part of the picture.
    world.backend.FingerDown(1, world.ToScreen({window->node().position().x, window->node().position().y})).NextFrame(26 + 36);
    world.RunScript();
    world.Layout();
    EXPECT_TRUE(world.bar->isRunning());
    world.Shot("tower_view_hold_bar", GetParam());
}

TEST_P(TowerViewScreens, TheUnlockWaitingForTheTapOnTheCrackedWall) {
    TowerViewWorld world(GetParam().width, GetParam().height);
    world.LoadAndSetUp();
    ASSERT_EQ(world.service->TryUnlockNewRoom({"Room_2", nullptr}), EUnlockRoomResult::Success);
    // 3.7 s in all, and no tap is sent, so the flow stops at the wall with the room still locked
    // and the display still hidden.
    world.Seconds(0.5 + 1.2 + 2);
    EXPECT_TRUE(world.RoomRecord("Room_2").isLocked);
    EXPECT_FALSE(world.display.shown);
    world.Shot("tower_view_unlock_awaiting_tap", GetParam());
}

TEST_P(TowerViewScreens, AStorySceneWithItsParticipantsInTheRoom) {
    TowerViewWorld world(GetParam().width, GetParam().height);
    // The save is edited before SetUp(), so the view finds Willow already in the room when the
    // scene brings in the other participant.
    world.Load([](TowerStateData& saved) {
        saved.charactersInTower["Willow"] = {"Willow", std::string("Room_1"), LocationType::Room};
    });
    world.SetUp();
    // The scenario carries one message, and the window showing it is not closed here. That keeps
    // the request open while the picture is taken.
    StoryRequest request =
        world.messenger->Publish({"arrival", "Room_1", {{"bramble", "", false}}, {{}}, "", {}});
    world.Seconds(2.5);
    EXPECT_EQ(world.windows->shownScenarios.size(), 1u) << "the messages wait over the scene";
    EXPECT_FALSE(request.completionSource.task().IsCompleted());
    world.Shot("tower_view_story_scene", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Phones, TowerViewScreens, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
