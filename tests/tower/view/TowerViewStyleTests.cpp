/*
 * Plays the tower view in a full scene and checks it from outside, through the camera, the
 * service's live records, the canvases, the display stub and the log. Each test builds a world,
 * edits the save through Load, runs SetUp, and only then sends requests or scripted touches and
 * steps frames. The camera's place and size are read after SetUp and compared once the sequence
 * ends, since the view has to put back what it borrowed. Timing checks come in pairs: a moment at
 * which the callback must not have come yet, then a wait for it with a limit.
 */
#include "tower/view/TowerViewWorld.h"

#include "tower/clusters/TowerClusterFxAnimator.h"
#include "tower/clusters/ClusterStyleView.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

namespace {

using namespace towerviewtest;
using platform::Vector2;

// Where the camera looks first: Willow's room, else the last open room with
// a piece not yet unlocked, else where the camera's own set-up left it.
struct FirstFrameCase {
    const char* name;
    bool willowInRoom1;
    bool room2OpenWithLockedPiece;
    const char* framedRoom; // empty: no room framed
};

class TowerViewFirstFrame : public ::testing::TestWithParam<FirstFrameCase> {};

TEST_P(TowerViewFirstFrame, FramesWillowsRoomThenTheCandidateThenNothing) {
    const FirstFrameCase& c = GetParam();
    TowerViewWorld world;
    // The height is set before SetUp so that the case with no room to frame has a known value to
    // find untouched.
    world.camera->node().setLocalPosition({0, 14, 0});
    world.Load([&](TowerStateData& saved) {
        if (c.room2OpenWithLockedPiece) {
            saved.towerRooms->at("Room_2").isLocked = false;
            // An open room alone does not make Room_2 the candidate; it also needs a piece that is
            // not interactable yet, which this line provides.
            TowerViewWorld::In(saved, "Room_2", "R2_bed").isInteractable = false;
        }
        if (c.willowInRoom1) saved.charactersInTower["Willow"] = {"Willow", std::string("Room_1"), LocationType::Room};
    });
    world.SetUp();

    // An empty string starts with its terminating zero, so this branch is the case where no room
    // is framed.
    if (!*c.framedRoom) {
        EXPECT_NEAR(world.CameraAt().y, 14, 0.01f) << "left where it was";
        return;
    }
    // Room_1 sits on the tower's bottom border, which holds the camera a little above it.
    std::string nearest;
    // The nearest room centre is taken instead of an exact height, because the border clamp shifts
    // the camera away from the centre of Room_1.
    float best = 1e9f;
    for (const char* room : {"Room_1", "Room_2", "Room_3"})
        if (const float d = std::abs(world.CameraAt().y - world.RoomCentre(room).y); d < best) best = d, nearest = room;
    EXPECT_EQ(nearest, c.framedRoom);
    // The orthographic size is half the visible height. A width of 8 at the 360 by 640 aspect of
    // 0.5625 gives a height of about 14.22, so the size is about 7.11.
    EXPECT_NEAR(world.CameraSize(), 8 / 0.5625f / 2, 1e-3) << "the room fits across the screen at once";
}

// The first case also opens Room_2 with its locked piece, so it proves that Willow's room wins
// over a valid candidate. The names become part of the test names, so they must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TowerViewFirstFrame,
                         ::testing::Values(FirstFrameCase{"Willow", true, true, "Room_1"},
                                           FirstFrameCase{"Candidate", false, true, "Room_2"},
                                           FirstFrameCase{"None", false, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TowerViewSetupTest, ARoomWithoutARecordIsMappedButNotSetUpAndTheFinalRoomEffectWaits) {
    TowerViewWorld world;
    // Only the saved record goes; the room itself stays in the scene, which is why the view's
    // dictionary must still list it.
    world.Load([](TowerStateData& saved) { saved.towerRooms->erase("Room_3"); });
    world.SetUp();
    EXPECT_EQ(world.towerView->towerRoomsDic().count("Room_3"), 1u);
    // Set-up hands the rooms the service's live records; Room_3 keeps what the scene gave it.
    world.Record("Room_1", "R1_floor").currentStyle = 2;
    // Nothing is stepped between the write and this read, so the view can only show 2 by sharing
    // the record with the service. A copy made during set-up would fail here.
    EXPECT_EQ(world.Cluster("Room_1", "R1_floor")->currentStyle(), 2);
    (*(*world.state.towerRooms)["Room_3"].roomClusters)["R3_table"].currentStyle = 1;
    EXPECT_EQ(world.Cluster("Room_3", "R3_table")->currentStyle(), 1) << "not set up again";
    ASSERT_TRUE(world.towerView->_finalRoomVfx);
    EXPECT_FALSE(world.towerView->_finalRoomVfx->node().activeSelf());
    EXPECT_TRUE(world.towerView->ddolInstances);
}

// A request the view cannot play is logged and never called back; nothing on screen changes.
struct UnplayableCase {
    const char* name;
    // Takes the world as an argument because the cases are created before any test has built one.
    std::function<void(TowerViewWorld&, std::function<void()>)> request;
    const char* error;
};

class TowerViewUnplayable : public ::testing::TestWithParam<UnplayableCase> {};

TEST_P(TowerViewUnplayable, LogsOnceAndNeverCallsBack) {
    TowerViewWorld world;
    world.LoadAndSetUp();
    int called = 0;
    GetParam().request(world, [&] { ++called; });
    // Five seconds of frames give a delayed callback time to show up, so the zero below covers
    // late calls as well as immediate ones.
    world.Seconds(5);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(world.Logged(GetParam().error), 1);
    // Counting hides catches a display that was hidden and shown again, which looking at its final
    // state would miss.
    EXPECT_EQ(world.display.hides, 0);
    EXPECT_EQ(world.windowCanvas->alpha, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TowerViewUnplayable,
    ::testing::Values(
        UnplayableCase{"StyleRoom",
                       [](TowerViewWorld& w, auto done) { w.service->RequestChangeStyle({"Room_9", "R1_floor", done}); },
                       "StyleChangeRequest failed. There is no roomView with id: Room_9"},
        UnplayableCase{"StyleCluster",
                       [](TowerViewWorld& w, auto done) { w.service->RequestChangeStyle({"Room_1", "R1_nope", done}); },
                       "StyleChangeRequest failed. There is no clusterView with Id: R1_nope"},
        UnplayableCase{"CleanupRoom",
                       [](TowerViewWorld& w, auto done) { w.service->RequestCleanup({"Room_9", {"R1_clutter"}, done}); },
                       "HandleCleanupRequest failed. There is no roomView with id: Room_9"},
        UnplayableCase{"CleanupNoIds", [](TowerViewWorld& w, auto done) { w.service->RequestCleanup({"Room_1", {}, done}); },
                       "HandleCleanupRequest failed. There are no clusterViews with Ids: "},
        UnplayableCase{"UnlockRoom",
                       [](TowerViewWorld& w, auto done) {
                           // Goes straight to the view's handler, whereas the other cases travel
                           // through the service's requests.
                           w.towerView->HandleUnlockRoomRequest({"Room_9", done});
                       },
                       "RoomUnlockRequest failed. There is no roomView with id: Room_9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TowerViewStyleTest, ASingleStyleRequestAppliesStyleOneSettlesAndRestoresEverything) {
    TowerViewWorld world;
    world.LoadAndSetUp();
    // Taken after set-up has framed its room, so this is the view the player must get back.
    const Vector2 before = world.CameraAt();
    const float size = world.CameraSize();
    int called = 0;
    world.service->RequestChangeStyle({"Room_1", "R1_hearth", [&] { ++called; }});
    world.screen.loop.Step(1);
    EXPECT_FALSE(world.display.shown);
    EXPECT_FALSE(world.windowCanvas->blocksRaycasts) << "the window canvas lets taps through at once";
    EXPECT_FALSE(world.panel->node().activeSelf()) << "no choice is offered";

    // Fit 0.5 s, the renovation, then 400 ms more before anything comes back.
    world.Seconds(0.85);
    // The fit and the closing delay alone take 0.5 + 0.4 = 0.9 s, so at 0.85 s no callback is due
    // however short the renovation is.
    EXPECT_EQ(called, 0);
    ASSERT_TRUE(world.StepUntil([&] { return called > 0; }));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(world.Record("Room_1", "R1_hearth").currentStyle, 1) << "committed";
    EXPECT_TRUE(world.display.shown);
    EXPECT_TRUE(world.windowCanvas->blocksRaycasts);
    // The callback comes before the camera is back, so the return gets its own time before
    // position and size are compared.
    world.Seconds(0.6);
    EXPECT_NEAR(world.CameraAt().x, before.x, 1e-3);
    EXPECT_NEAR(world.CameraAt().y, before.y, 1e-3);
    EXPECT_NEAR(world.CameraSize(), size, 1e-3);
    EXPECT_FLOAT_EQ(world.windowCanvas->alpha, 1);
}

TEST(TowerViewStyleTest, AnUpgradeCommitsTheNextStyleOnlyJustBeforeTheCallback) {
    TowerViewWorld world;
    world.Load([](TowerStateData& saved) { TowerViewWorld::In(saved, "Room_1", "R1_shelves").currentStyle = 2; });
    world.SetUp();
    RoomClusterView* shelves = world.Cluster("Room_1", "R1_shelves");
    // Starts at -1, which is no style in use here, so the value tells both whether the callback
    // ran and which style it found.
    int seenInCallback = -1;
    world.service->RequestChangeStyle(
        {"Room_1", "R1_shelves", [&] { seenInCallback = world.Record("Room_1", "R1_shelves").currentStyle; }});
    bool committedEarly = false;
    ASSERT_TRUE(world.StepUntil([&] {
        // The check runs between frames. When commit and callback fall in the same frame,
        // seenInCallback is already set here and the commit does not count as early; a commit even
        // one frame ahead of the callback does.
        if (seenInCallback < 0 && world.Record("Room_1", "R1_shelves").currentStyle != 2) committedEarly = true;
        return seenInCallback >= 0;
    }));
    EXPECT_FALSE(committedEarly) << "the record keeps style 2 while the upgrade plays";
    EXPECT_EQ(seenInCallback, 3);
    EXPECT_EQ(shelves->tempStyle(), 3);
    EXPECT_FALSE(world.panel->node().activeSelf());
}

TEST(TowerViewStyleTest, AnUpgradeWithNoLoadableStyleCallsBackAtOnceWithoutMovingAnything) {
    TowerViewWorld world;
    // Style 3 makes the next one 4, which cannot be loaded, so the request ends before any
    // animation starts.
    world.Load([](TowerStateData& saved) { TowerViewWorld::In(saved, "Room_1", "R1_shelves").currentStyle = 3; });
    world.SetUp();
    const Vector2 before = world.CameraAt();
    int called = 0;
    world.service->RequestChangeStyle({"Room_1", "R1_shelves", [&] { ++called; }});
    EXPECT_EQ(called, 1) << "in the same frame";
    EXPECT_EQ(world.Logged("Style upgrade failed. Style index 4 is not loadable for cluster: "), 1);
    world.Seconds(1);
    // Compared exactly, unlike the other camera checks, because the camera must not have moved at
    // all.
    EXPECT_EQ(world.CameraAt().y, before.y);
    EXPECT_EQ(world.display.hides, 0);
    EXPECT_EQ(world.Record("Room_1", "R1_shelves").currentStyle, 3);
}

// A hold on a piece fills the bar, frames the piece and offers its styles;
// the pick is committed on submit and the camera goes back.
TEST(TowerViewStyleTest, HoldBarChoiceSubmitCommitAndCameraBack) {
    TowerViewWorld world;
    world.LoadAndSetUp();
    const Vector2 before = world.CameraAt();
    const float size = world.CameraSize();
    RoomClusterView* window = world.Cluster("Room_1", "R1_window");
    const Vector2 at{window->node().position().x, window->node().position().y};

    // Lifted before the bar is full: the glow goes, nothing opens.
    world.HoldAt(at, 40);
    world.RunScript();
    world.Seconds(1.5);
    EXPECT_FALSE(world.towerView->towerClusterFxAnimator->isHoldRunning());
    EXPECT_FALSE(world.panel->node().activeSelf());
    EXPECT_EQ(world.display.hides, 0);

    // Held through the bar: the panel opens over the framed piece with the marker.
    world.backend.FingerDown(1, world.ToScreen(at)).NextFrame(26 + 66);
    world.RunScript();
    world.Seconds(0.6);
    ASSERT_TRUE(world.panel->node().activeSelf());
    EXPECT_EQ(world.panel->cluster(), window);
    EXPECT_TRUE(world.marker->isActive());
    EXPECT_FALSE(world.display.shown);
    world.backend.FingerUp(1).NextFrame();
    world.RunScript();
    world.Layout();

    // Toggles count from 0 and styles from 1: toggle 1 previews style 2, the value the record must
    // hold after the submit.
    world.Tap(world.panel->styleToggle(1)->node());
    world.Layout();
    EXPECT_EQ(world.Record("Room_1", "R1_window").currentStyle, 0) << "a pick only previews";
    world.Tap(world.panel->submitButton()->node());
    // A hold has no callback to wait for, so the display coming back marks the end of the
    // sequence.
    ASSERT_TRUE(world.StepUntil([&] { return world.display.shown; }));
    EXPECT_EQ(world.Record("Room_1", "R1_window").currentStyle, 2);
    EXPECT_FALSE(world.marker->isActive());
    world.Seconds(0.6);
    EXPECT_NEAR(world.CameraAt().y, before.y, 1e-3);
    EXPECT_NEAR(world.CameraSize(), size, 1e-3);
}

TEST(TowerViewStyleTest, HoldsOnSingleStyleAndUpgradePiecesDoNothing) {
    TowerViewWorld world;
    world.LoadAndSetUp();
    for (const char* id : {"R1_hearth", "R1_shelves"}) {
        RoomClusterView* piece = world.Cluster("Room_1", id);
        // 106 frames is longer than the 92 that open the panel for R1_window, so a hold that was
        // too short cannot be why nothing happens.
        world.HoldAt({piece->node().position().x, piece->node().position().y}, 26 + 80);
        world.RunScript();
        world.Seconds(1);
        EXPECT_FALSE(world.bar->isRunning()) << id;
        EXPECT_FALSE(world.panel->node().activeSelf()) << id;
        // Both pieces share one world and the count is never reset, so a hide caused by the first
        // piece would show up for the second too.
        EXPECT_EQ(world.display.hides, 0) << id;
    }
}

TEST(TowerViewStyleTest, AChoiceRequestCallsBackOnlyAfterTheSubmit) {
    TowerViewWorld world;
    world.LoadAndSetUp();
    int called = 0;
    world.RequestChoice("R1_floor", [&] { ++called; });
    ASSERT_TRUE(world.panel->node().activeSelf());
    // The panel is already open, so these three seconds show that time alone does not finish the
    // request.
    world.Seconds(3);
    EXPECT_EQ(called, 0) << "the story waits for the player";
    world.Tap(world.panel->styleToggle(2)->node());
    world.Layout();
    world.Tap(world.panel->submitButton()->node());
    ASSERT_TRUE(world.StepUntil([&] { return called > 0; }));
    EXPECT_EQ(called, 1);
    // Toggle 2 stands for style 3, by the same shift of one as in the hold test.
    EXPECT_EQ(world.Record("Room_1", "R1_floor").currentStyle, 3);
}

TEST(TowerViewCleanupTest, TwoPiecesOneShowingAStyleFramesItCleansBothAndSkipsAMissingId) {
    TowerViewWorld world;
    world.Load([](TowerStateData& saved) {
        TowerClusterStateData& hearth = TowerViewWorld::In(saved, "Room_1", "R1_hearth");
        // Leaves the hearth without a shown style, so the clutter is the only piece of the two
        // whose bounds the camera can frame. The asserts after SetUp confirm this starting point.
        hearth.isCleanedUp = true;
    });
    world.SetUp();
    RoomClusterView* clutter = world.Cluster("Room_1", "R1_clutter");
    ASSERT_TRUE(clutter->currentStyleView());
    ASSERT_FALSE(world.Cluster("Room_1", "R1_hearth")->currentStyleView());
    platform::Bounds shown;
    // The bounds are kept now because the clutter's style view is gone once the cleanup ends.
    ASSERT_TRUE(clutter->TryGetCurrentStyleBounds(shown));
    const Vector2 before = world.CameraAt();

    int called = 0;
    world.service->RequestCleanup({"Room_1", {"R1_clutter", "R1_gone", "R1_hearth"}, [&] { ++called; }});
    // Checked before any frame is stepped: the missing id is reported during the request itself,
    // and the other two pieces still go ahead.
    EXPECT_EQ(world.Logged("has no clusterView with Id: R1_gone"), 1);
    world.Seconds(0.55);
    EXPECT_NEAR(world.CameraAt().x, shown.center.x, 0.01f) << "the shown style's bounds are framed";
    EXPECT_NEAR(world.CameraAt().y, shown.center.y, 0.01f);
    // The records are already marked while the cleanup is still playing, unlike a style upgrade,
    // which commits just before its callback.
    EXPECT_TRUE(world.Record("Room_1", "R1_clutter").isCleanedUp);
    EXPECT_TRUE(world.Record("Room_1", "R1_hearth").isCleanedUp);
    // Brings the total to 0.55 + 1.35 = 1.9 s, just under the 0.5 s fit plus 1.5 s of cleanup. The
    // wait after it allows one more second, so a callback that comes much too late fails as well.
    world.Seconds(1.35);
    EXPECT_EQ(called, 0) << "the cleanup lasts 1.5 s";
    ASSERT_TRUE(world.StepUntil([&] { return called > 0; }, 1));
    EXPECT_FALSE(clutter->currentStyleView());
    world.Seconds(0.6);
    EXPECT_NEAR(world.CameraAt().y, before.y, 1e-3);
    EXPECT_TRUE(world.display.shown);
}

} // namespace
