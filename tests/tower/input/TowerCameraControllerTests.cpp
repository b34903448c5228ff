/*
 * Tests how the tower camera pans, coasts, zooms, fits and moves within the tower's borders.
 * Scripted finger input reaches the controller through the interaction component, while programmed
 * moves call the controller directly and return tasks. Most tests place the camera with Put, act,
 * and compare position and orthographic size with worked numbers. That size is half the visible
 * height, and on the 1080 x 1920 screen half the visible width is 0.5625 times it.
 */
#include "TowerInputWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace towerinput {
namespace {

// The tower camera on the world's camera, listening to the interaction, with
// an open-windows list it asks before panning or zooming.
struct CameraRig : TowerInputWorld {
    std::shared_ptr<OpenWindows> windows = std::make_shared<OpenWindows>();
    TowerCameraController* controller = nullptr;

    explicit CameraRig(Vector2 screen = kScreen, platform::Rect borders = {-50, -50, 100, 150}) : TowerInputWorld(screen) {
        controller = camera->node().AddComponent<TowerCameraController>();
        controller->SetServices(windows, nullptr, nullptr);
        controller->_camera = camera;
        controller->_towerInteraction = interaction;
        // The arguments run top, bottom, right, left. They have to be set before Setup, which
        // already limits the starting size by the borders.
        controller->UpdateBorderAnchorsPositions(borders.y + borders.height, borders.y, borders.x + borders.width, borders.x);
        controller->Setup();
    }
    float size() const { return camera->camera().orthographicSize; }
    Vector2 at() const { return {camera->node().position().x, camera->node().position().y}; }
    // Writes to the camera directly and so skips the controller's limits, which lets a test start
    // outside them. The depth is kept.
    void Put(Vector2 p, float s) {
        camera->node().setPosition({p.x, p.y, camera->node().position().z});
        camera->camera().orthographicSize = s;
    }
    // A pinch whose total change asks for `target` from the present size.
    void PinchTowards(float target, bool lift = true) {
        // Solves the zoom rule, size change = -total / diagonal * zoom power, for the finger
        // distance. From 6 to 5 with power 20 and a diagonal of about 2203 px it gives about 110
        // px: spreading the fingers zooms in.
        const float total = -(target - size()) / controller->zoomPowerScaled() * controller->diagonalPixels();
        Pinch(ToScreen({0, -4}), {total}, lift);
    }
};

TEST(TowerCamera, TheScreensShapeScalesTheAuthoredSizes) {
    struct Case {
        Vector2 screen;
        float factor;
    };
    // The factor is the screen's height to width ratio divided by that of 1080 x 1920, so 2340 /
    // 1920 = 1.21875 for the taller one.
    for (const Case& c : {Case{{1080, 1920}, 1}, Case{{1080, 2340}, 1.21875f}}) {
        CameraRig rig(c.screen);
        EXPECT_FLOAT_EQ(rig.controller->_maxCameraSize, 11 * c.factor) << c.screen.y;
        EXPECT_FLOAT_EQ(rig.controller->_standardCameraSize, 10 * c.factor) << c.screen.y;
        EXPECT_FLOAT_EQ(rig.controller->_minCameraSize, 6.5f * c.factor) << c.screen.y;
        EXPECT_FLOAT_EQ(rig.controller->zoomPowerScaled(), 20 * c.factor) << c.screen.y;
        EXPECT_FLOAT_EQ(rig.size(), 10 * c.factor) << "the camera starts at the standard size";
        EXPECT_FLOAT_EQ(rig.controller->diagonalPixels(), std::sqrt(c.screen.x * c.screen.x + c.screen.y * c.screen.y));
    }
    // 1.21875 gives 13.40625, 12.1875, 7.921875 and 24.375.
    CameraRig tall({1080, 2340});
    EXPECT_FLOAT_EQ(tall.controller->_maxCameraSize, 13.40625f);
    EXPECT_FLOAT_EQ(tall.size(), 12.1875f);

    // The first clamp: a tower too narrow for the standard size takes its width's.
    CameraRig narrow(TowerInputWorld::kScreen, {0, 0, 9, 100});
    // A view 9 units wide needs a size of 9 / (2 * 0.5625) = 8, which is less than the standard
    // 10.
    EXPECT_FLOAT_EQ(narrow.size(), 8);
}

TEST(TowerCamera, TheViewStaysInsideTheBordersAndTheSizeUnderTheirLimit) {
    CameraRig rig(TowerInputWorld::kScreen, {0, 0, 20, 100});
    const auto [min, max] = rig.controller->EvaluateValidCameraMinMaxSize(ECameraMovementMode::NonElastic);
    EXPECT_FLOAT_EQ(min, 6.5f);
    // The borders are 20 wide, which allows 20 / 1.125 = 17.78, and 100 high, which with 1.5 units
    // of slack at each end allows 103 / 2 = 51.5. The authored maximum of 11 is the smallest and
    // wins.
    EXPECT_FLOAT_EQ(max, 11) << "min(51.5, 17.78, 11)";
    const auto [emin, emax] = rig.controller->EvaluateValidCameraMinMaxSize(ECameraMovementMode::Elastic);
    // Elastic mode widens the range by 3 at each end: 6.5 - 3 and 11 + 3.
    EXPECT_FLOAT_EQ(emin, 3.5f);
    EXPECT_FLOAT_EQ(emax, 14);
    EXPECT_FLOAT_EQ(rig.controller->ToValidCameraSize(2, ECameraMovementMode::NonElastic), 6.5f);
    EXPECT_FLOAT_EQ(rig.controller->ToValidCameraSize(30, ECameraMovementMode::Elastic), 14);

    struct Case {
        Vector2 from, to;
    };
    // At size 10 half the view is 5.625 wide, so x stays within 5.625 and 14.375. Vertically the
    // view may pass the borders by 1.5, so y stays within 0 + 10 - 1.5 = 8.5 and 100 - 10 + 1.5 =
    // 91.5. The last two cases are already valid and must not move.
    const Case cases[] = {
        {{-5, -5}, {5.625f, 8.5f}}, {{30, 200}, {14.375f, 91.5f}}, {{10, 50}, {10, 50}}, {{5.625f, 91.5f}, {5.625f, 91.5f}}};
    for (const Case& c : cases) {
        rig.Put(c.from, 10);
        rig.controller->ValidateCameraPosition();
        EXPECT_NEAR(rig.at().x, c.to.x, 1e-4) << c.from.x;
        EXPECT_NEAR(rig.at().y, c.to.y, 1e-4) << c.from.y;
        EXPECT_FLOAT_EQ(rig.camera->node().position().z, 0) << "z never changes";
    }
    // Wider than the borders: below both bounds, the lower one wins.
    rig.Put({-50, 50}, 20);
    rig.controller->ValidateCameraPosition();
    // At size 20 half the width is 11.25, so the lower bound is 11.25 and the upper one 20 - 11.25
    // = 8.75. The bounds have crossed, and the result shows which one is kept.
    EXPECT_FLOAT_EQ(rig.at().x, 11.25f);
}

TEST(TowerCamera, ADragPansTheContentUnderTheFingerAndStopsAtTheBorders) {
    CameraRig rig(TowerInputWorld::kScreen, {-8, -20, 16, 100});
    // Size 9.6 shows 19.2 units over 1920 px, so 100 px is exactly one unit.
    rig.Put({0, 0}, 9.6f);
    const Vector2 start = TowerInputWorld::ToScreen({0, -4});
    // Finger down by 300 px: the tower follows it, the camera goes up 3 units.
    rig.Drag(start, {{start.x, start.y - 100}, {start.x, start.y - 300}});
    EXPECT_NEAR(rig.at().y, 3, 1e-3);
    EXPECT_NEAR(rig.at().x, 0, 1e-3);
    rig.Seconds(0.5);
    EXPECT_NEAR(rig.at().y, 3, 1e-3) << "released without vertical movement: no inertia";

    // A long pan to the left runs into the left border.
    const Vector2 left{40, start.y};
    rig.Drag(left, {{left.x + 100, left.y}, {left.x + 1000, left.y}});
    // The pan asks for 10 units, but the view's left edge stops at -8, which leaves the centre at
    // -8 + 5.4 = -2.6.
    EXPECT_NEAR(rig.at().x, -8 + 9.6f * 0.5625f, 1e-3);
}

TEST(TowerCamera, AReleaseThatMovedVerticallyCoastsForTheInertiaTimeFrameByFrame) {
    CameraRig rig(TowerInputWorld::kScreen, {-20, -20, 40, 100});
    rig.Put({0, 0}, 9.6f);
    const Vector2 start = TowerInputWorld::ToScreen({0, -4});
    rig.backend.FingerDown(1, start).NextFrame().FingerMove(1, {start.x, start.y - 100}).NextFrame();
    rig.backend.FingerMove(1, {start.x, start.y - 150}).NextFrame();
    // The move and the lift share one frame. The movement gives the release its vertical speed,
    // but its 20 px are not panned, so the camera stands at 1.5 and not at 1.7.
    rig.backend.FingerMove(1, {start.x, start.y - 170}).FingerUp(1).NextFrame();
    rig.RunScript();
    const float released = rig.at().y;
    EXPECT_NEAR(released, 1.5f, 1e-3) << "the release frame's movement is no drag step";
    EXPECT_TRUE(rig.controller->isScrollInertiaRunning());
    // Each frame moves by what is left of the last step's displacement (1.5
    // up), fading over 0.135 s (8 frames).
    rig.loop.Step(1);
    const float first = rig.at().y - released;
    rig.loop.Step(1);
    const float second = rig.at().y - released - first;
    EXPECT_GT(first + second, 2.5f);
    EXPECT_LE(first, 1.5f);
    EXPECT_LE(second, first);
    // 18 more frames are well past the 8 of the coast. The later exact comparison shows that
    // nothing moves the camera once the coast has ended.
    rig.Seconds(0.3);
    EXPECT_FALSE(rig.controller->isScrollInertiaRunning());
    const float coasted = rig.at().y;
    EXPECT_GT(coasted - released, 1);
    rig.Seconds(0.3);
    EXPECT_FLOAT_EQ(rig.at().y, coasted);

    // A new drag stops a coast at once.
    rig.backend.FingerDown(1, start).NextFrame().FingerMove(1, {start.x, start.y - 100}).NextFrame();
    rig.backend.FingerMove(1, {start.x, start.y - 150}).FingerUp(1).NextFrame();
    rig.RunScript();
    ASSERT_TRUE(rig.controller->isScrollInertiaRunning());
    // The finger stays down here, so the coast must be stopped by the new drag itself and not by
    // its release.
    rig.backend.FingerDown(1, start).NextFrame().FingerMove(1, {start.x, start.y + 30}).NextFrame();
    rig.RunScript();
    EXPECT_FALSE(rig.controller->isScrollInertiaRunning());
    rig.backend.FingerUp(1).NextFrame();
    rig.RunScript();
}

TEST(TowerCamera, APinchPastALimitMeetsAQuadraticResistanceAndStopsAtTheElasticEdge) {
    struct Case {
        float size, target, expected;
    };
    // With c = 1 - overshoot / 3, the size moves by c squared times the requested change. From 6
    // to 5 the target is 1.5 below the limit of 6.5, so c = 0.5 and the size becomes 6 - 0.25 =
    // 5.75. From 10 to 12 it is 1 above 11, so c = 2/3 and the size becomes about 10.889.
    const Case cases[] = {
        {6, 5, 5.75f},                              // c = 0.5
        {6, 3.5f, 6},                               // the elastic edge: c = 0
        {6, 2, 6},                                  // past it the target is the edge
        {8, 7, 7},                                  // inside the limits the size follows
        {10, 12, 10 + 4.0f / 9 * 2},                // c = 2/3 above the maximum
    };
    for (const Case& c : cases) {
        // A new rig for each case, because the pinch leaves its fingers down.
        CameraRig rig;
        rig.Put({0, 0}, c.size);
        // Passing false keeps the fingers on the screen, so the resisted size can be read before a
        // release starts the snap back.
        rig.PinchTowards(c.target, false);
        EXPECT_NEAR(rig.size(), c.expected, 2e-3) << c.size << " -> " << c.target;
    }
}

TEST(TowerCamera, AReleasedPinchSnapsBackInsideTheLimits) {
    {
        CameraRig rig;
        rig.Put({0, 0}, 6);
        rig.PinchTowards(5, false);
        ASSERT_NEAR(rig.size(), 5.75f, 2e-3);
        // Lifting one of the two fingers is enough to end the pinch and start the snap back, even
        // though finger 1 still touches.
        rig.backend.FingerUp(2).NextFrame();
        rig.RunScript();
        EXPECT_TRUE(rig.controller->isZoomSnapBackRunning());
        rig.Seconds(0.1);
        EXPECT_GT(rig.size(), 5.8f);
        EXPECT_LT(rig.size(), 6.5f);
        // After 15 frames in all, or 0.25 s, the size must sit exactly on the minimum, while at
        // 0.1 s it was still on its way.
        rig.Seconds(0.15);
        EXPECT_FLOAT_EQ(rig.size(), 6.5f);
        EXPECT_FALSE(rig.controller->isZoomSnapBackRunning());
        rig.backend.FingerUp(1).NextFrame();
        rig.RunScript();
    }
    {
        CameraRig rig;
        rig.Put({0, 0}, 10);
        rig.PinchTowards(8);
        EXPECT_NEAR(rig.size(), 8, 2e-3);
        // 8 lies between 6.5 and 11, so there is nothing to snap back to and the size must stay.
        EXPECT_FALSE(rig.controller->isZoomSnapBackRunning());
        rig.Seconds(0.3);
        EXPECT_NEAR(rig.size(), 8, 2e-3);
    }
}

TEST(TowerCamera, WhileAWindowIsOpenDragsAndPinchesLeaveTheCameraAlone) {
    CameraRig rig;
    rig.Put({0, 0}, 9);
    // The type is only a key here; one entry in the list is enough for the controller to treat a
    // window as open.
    rig.windows->windows.Add(typeid(int), Orchardy::Scripts::Core::EWindowState{});
    const Vector2 start = TowerInputWorld::ToScreen({0, -4});
    rig.Drag(start, {{start.x, start.y - 100}, {start.x + 60, start.y - 300}});
    rig.PinchTowards(7);
    EXPECT_EQ(rig.at(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(rig.size(), 9);

    rig.windows->windows.Remove(typeid(int));
    // The same pinch works once the list is empty, which shows that it was the open window that
    // held the camera before.
    rig.PinchTowards(7);
    EXPECT_NEAR(rig.size(), 7, 2e-3);
}

TEST(TowerCamera, AFitFramesTheRectangleAndZoomsInOnlyWhenAsked) {
    CameraRig rig;
    rig.Put({0, 0}, 10);
    // The first two flags together ask for zooming in and for an immediate result, so the task is
    // complete without a frame. Width 10 needs a size of 10 / 1.125 = 8.889 and height 8 needs
    // only 4, so the larger is used. The centre is (1 + 5, 2 + 4).
    task::Task<void> fit = rig.controller->Fit({1, 2}, {0, 0, 10, 8}, true, true, false, 0.5f);
    EXPECT_TRUE(fit.IsCompletedSuccessfully());
    EXPECT_NEAR(rig.size(), 8.889f, 1e-3) << "the width decides";
    EXPECT_EQ(rig.at(), Vector2(6, 6)) << "the rectangle's centre, from the room's origin";

    rig.Put({0, 0}, 10);
    fit = rig.controller->Fit({0, 0}, {0, 0, 10, 8}, false, false, false, 0.5f);
    // 18 frames are short of the half second and 36 are past it, so the two checks enclose the end
    // of the move.
    rig.Seconds(0.3);
    EXPECT_FALSE(fit.IsCompleted());
    rig.Seconds(0.3);
    EXPECT_TRUE(fit.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(rig.size(), 10) << "without zooming in the size stays";
    EXPECT_NEAR(rig.at().x, 5, 1e-4);
    EXPECT_NEAR(rig.at().y, 4, 1e-4);

    // The hard limits apply unless ignored.
    fit = rig.controller->Fit({0, 0}, {0, 0, 2, 2}, true, true, false, 0.5f);
    // A 2 x 2 rectangle needs a size of only 2 / 1.125 = 1.778, which the minimum raises to 6.5.
    // The call after it sets the third flag, which lifts that limit.
    EXPECT_FLOAT_EQ(rig.size(), 6.5f);
    fit = rig.controller->Fit({0, 0}, {0, 0, 2, 2}, true, true, true, 0.5f);
    EXPECT_NEAR(rig.size(), 1.7778f, 1e-3);
}

TEST(TowerCamera, MovesTakeTheirTimeAndAMoveCancelledByTheNextEndsQuietly) {
    CameraRig rig;
    // Both distances must end between 0.45 and 0.55 s, so the duration does not grow with the
    // distance.
    for (float distance : {1.0f, 30.0f}) {
        rig.Put({0, 0}, 10);
        task::Task<void> move = rig.controller->MoveCameraToPositionAndSize({distance, 0}, 7, false);
        rig.Seconds(0.45);
        EXPECT_FALSE(move.IsCompleted()) << distance;
        rig.Seconds(0.1);
        EXPECT_TRUE(move.IsCompletedSuccessfully()) << distance;
        EXPECT_FLOAT_EQ(rig.at().x, distance);
        EXPECT_FLOAT_EQ(rig.size(), 7);
    }

    rig.Put({0, 0}, 10);
    task::Task<void> first = rig.controller->MoveCameraToPosition({10, 10}, false, 1);
    rig.Seconds(0.2);
    task::Task<void> second = rig.controller->MoveCameraToPosition({-4, 0}, false, 0.5f);
    // The second move has to end the first during its own call, as no frame runs in between. The
    // awaiting caller sees a normal completion, not a cancelled task.
    EXPECT_TRUE(first.IsCompletedSuccessfully()) << "cancelled, without an error";
    rig.Seconds(0.6);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    // The first move was heading for (10, 10), so resting exactly on the second target shows that
    // it no longer drives the camera.
    EXPECT_EQ(rig.at(), Vector2(-4, 0));

    // The clamped position, over half a second.
    rig.controller->UpdateBorderAnchorsPositions(100, 0, 20, 0);
    task::Task<void> back = rig.controller->ValidateCameraPositionAsync();
    rig.Seconds(0.55);
    EXPECT_TRUE(back.IsCompletedSuccessfully());
    EXPECT_NEAR(rig.at().x, 5.625f, 1e-4);
    EXPECT_NEAR(rig.at().y, 8.5f, 1e-4);
}

TEST(TowerCamera, DestroyingTheControllerEndsItsMovesQuietly) {
    CameraRig rig;
    task::Task<void> move = rig.controller->MoveCameraToPositionAndSize({10, 0}, 7, false);
    rig.Seconds(0.1);
    platform::scene::Object::Destroy(rig.controller);
    // Lets the destruction take effect. Only 8 frames have passed by then, far fewer than the move
    // needs, so its completion must come from the controller's end.
    rig.loop.Step(2);
    EXPECT_TRUE(move.IsCompletedSuccessfully());
}

} // namespace
} // namespace towerinput
