/*
 * Plays finger gestures on the shipped tower and checks how the camera, the clusters and the room
 * walls answer. FramedTower builds the world and fits the camera to Room_1, and the two fixtures
 * inherit it, one run per phone size and one at a single size. A test lines up touches on the
 * backend, lets RunScript play them, then reads the camera, the tasks or the animators.
 * Expectations placed before RunScript would see the state from before the gesture. Zoom and
 * camera position carry over from one gesture to the next within a test.
 */
#include "tower/walls/TowerWallAnimator.h"
#include "tower/world/TowerWorld.h"

#include "tower/clusters/ChooseTowerStyleProgressBar.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace towerworld;
using namespace Orchardy::Scripts::Tower;
using platform::Vector2;

// The shipped tower with its camera set up and framing Room_1, as the tower
// view leaves it at scene start.
struct FramedTower {
    // Must stay declared above the tower, whose initializer reads its width and height; members
    // are initialized in declaration order.
    Size screen;
    TowerWorld tower{screen.width, screen.height};

    explicit FramedTower(Size size) : screen(size) {
        tower.SetupCamera();
        TowerRoomView* room = tower.rooms["Room_1"];
        const platform::Vector3 at = room->node().position();
        const task::Task<void> fit = tower.controller->Fit({at.x, at.y}, room->roomBounds(), true, true, false, 0.5f);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return from the function and a
        // constructor does not allow that. The fit has to be complete as soon as the call returns,
        // because no frame runs in between.
        EXPECT_TRUE(fit.IsCompletedSuccessfully());
        tower.controller->ValidateCameraPosition();
        tower.screen.loop.Step(1);
    }
    float size() const { return tower.camera->camera().orthographicSize; }
    Vector2 at() const { return {tower.camera->node().position().x, tower.camera->node().position().y}; }
    Vector2 Pixels(float x, float y) const {
        return {x * static_cast<float>(screen.width), y * static_cast<float>(screen.height)};
    }
};

// GetParam is already usable while the FramedTower base is being built, because gtest sets the
// parameter before it creates the fixture.
struct ShippedTowerInput : ::testing::TestWithParam<Size>, FramedTower {
    ShippedTowerInput() : FramedTower(GetParam()) {}
};

// Without screenshots one phone size is enough.
struct ShippedTowerWalls : ::testing::Test, FramedTower {
    ShippedTowerWalls() : FramedTower({720, 1280}) {}
};

TEST_P(ShippedTowerInput, FingersPinchTheTowerCloserAndPanItWithinItsBorders) {
    const float framed = size();
    // Eight world units across at a width to height ratio of 0.5625 give a height of 14.22, and
    // the orthographic size is half of that, 7.11. Both phone sizes have this ratio, so one number
    // serves them.
    EXPECT_NEAR(framed, 8 / 0.5625f / 2, 1e-3) << "Room_1 fits across the screen";
    // The marker and the familiar see it through their face.
    const ITowerCameraController& face = *tower.controller;
    EXPECT_EQ(&face.transform(), &tower.camera->node());
    EXPECT_EQ(&face.cam(), tower.camera);
    auto& b = tower.backend;
    // Fingers spreading zoom in; released inside the limits, the size stays.
    b.FingerDown(1, Pixels(0.4f, 0.5f)).NextFrame().FingerDown(2, Pixels(0.6f, 0.5f)).NextFrame();
    // The fingers start 0.2 of the screen width apart and end 0.44 apart, at 0.28 and 0.72, moving
    // evenly so that the midpoint stays at the centre.
    for (int i = 1; i <= 6; ++i) b.FingerMove(1, Pixels(0.4f - 0.02f * i, 0.5f)).FingerMove(2, Pixels(0.6f + 0.02f * i, 0.5f)).NextFrame();
    b.FingerUp(2).NextFrame().FingerUp(1).NextFrame();
    tower.RunScript();
    // Gives the size time to settle after the release, so that the value read next can be reused
    // for the pan distances below.
    tower.Seconds(0.25);
    const float zoomed = size();
    EXPECT_LT(zoomed, framed - 0.5f);
    EXPECT_GE(zoomed, tower.controller->_minCameraSize);
    tower.Shot("tower_zoomed", GetParam());

    // The finger moves down a third of the screen: the camera climbs the tower.
    const float before = at().y;
    const Vector2 start = Pixels(0.5f, 0.7f);
    b.FingerDown(1, start).NextFrame();
    // Each move is measured from the start point and not from the last one, so the finger ends
    // exactly 8 * 0.04 = 0.32 of the screen height lower.
    for (int i = 1; i <= 8; ++i) b.FingerMove(1, {start.x, start.y - Pixels(0, 0.04f).y * i}).NextFrame();
    b.FingerUp(1).NextFrame();
    tower.RunScript();
    // The view is twice the orthographic size high, so a drag over 0.32 of the screen moves the
    // camera 0.32 * 2 * zoomed world units.
    EXPECT_NEAR(at().y - before, 2 * zoomed * 0.32f, 0.05f) << "the tower followed the finger";
    tower.Shot("tower_panned", GetParam());

    // Long pans up are stopped by the top border, the top of the highest room.
    float top = 0;
    for (const auto& [id, room] : tower.rooms) top = std::max(top, room->node().position().y + room->roomBounds().max().y);
    // One pan covers 0.8 of the screen height, so twelve would carry the camera 19.2 times the
    // zoomed size if no border stopped it.
    for (int pan = 0; pan < 12; ++pan) {
        b.FingerDown(1, Pixels(0.5f, 0.9f)).NextFrame();
        for (int i = 1; i <= 8; ++i) b.FingerMove(1, Pixels(0.5f, 0.9f - 0.1f * i)).NextFrame();
        b.FingerUp(1).NextFrame();
        tower.RunScript();
    }
    // The view's upper edge, camera height plus zoomed, comes to rest at the padding above the
    // highest room.
    EXPECT_NEAR(at().y, top - zoomed + TowerCameraController::_CAMERA_PADDING, 1e-3);
}

TEST_P(ShippedTowerInput, AHoldOnAClusterFillsTheBarAndTheReleaseEmptiesIt) {
    // The bar lives on the tower screen's canvas, which the tower camera renders.
    Node* canvas = tower.screen.scene.CreateNode("TowerCanvas");
    canvas->AddComponent<platform::ui::RectTransform>();
    auto* c = canvas->AddComponent<platform::ui::Canvas>();
    c->setRenderMode(platform::ui::RenderMode::ScreenSpaceCamera);
    c->setWorldCamera(&tower.camera->camera());
    auto* scaler = canvas->AddComponent<platform::ui::CanvasScaler>();
    scaler->uiScaleMode = platform::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    // The match value makes no difference at these sizes: 720/1080 and 1280/1920 are both 0.667,
    // and the larger phone gives 1 both ways.
    scaler->matchWidthOrHeight = 0.5f;
    const auto loaded = tower.screen.templates.LoadFile("tower/ui/ChooseTowerStyleProgressBar",
                                                        kAssets / "tower" / "ui" / "ChooseTowerStyleProgressBar.json");
    ASSERT_TRUE(loaded.ok()) << loaded.Describe();
    auto* progressBar =
        tower.screen.templates.Instantiate(*loaded.value, *canvas)->GetComponent<ChooseTowerStyleProgressBar>();
    ASSERT_TRUE(progressBar);
    progressBar->Setup();

    // The tower view's part: a held cluster glows and runs the bar; any release stops it.
    std::vector<task::Task<void>> fills;
    RoomClusterView* held = nullptr;
    // Declared after the task list and the held pointer, which the handlers capture by reference,
    // so the subscriptions go first when the test ends.
    rx::CompositeDisposable subs;
    tower.interaction->onClusterHeld()
        .Subscribe([&](const TowerInteractionActionData& data) {
            held = data.roomClusterView;
            // The glow takes a point in the world while the bar takes the raw screen position,
            // hence the conversion for one of them.
            held->PlayHoldFx(tower.camera->camera().ScreenToWorldPoint(data.pointerPosition));
            fills.push_back(progressBar->RunProgress(data.pointerPosition));
        })
        .AddTo(subs);
    tower.interaction->onClusterUntouched().Subscribe([&](const Vector2&) { progressBar->StopProgress(); }).AddTo(subs);

    RoomClusterView* shelves = tower.Cluster("Room_1", "R1_shelves");
    const Vector2 finger = tower.ToScreen({shelves->node().position().x, shelves->node().position().y});
    // The hold action fires after 0.4 s.
    tower.backend.FingerDown(1, finger).NextFrame(26);
    tower.RunScript();
    ASSERT_EQ(held, shelves);
    // Checked before fills[0] is used further down, and it also proves that one long hold is
    // reported once.
    ASSERT_EQ(fills.size(), 1u);
    tower.Seconds(0.2);
    auto* fill = progressBar->_barImage;
    EXPECT_GT(fill->fillAmount(), 0.2f);
    EXPECT_LT(fill->fillAmount(), 1);
    EXPECT_FLOAT_EQ(progressBar->_canvasGroup->alpha, 1);
    EXPECT_TRUE(tower.towerView->towerClusterFxAnimator->isHoldRunning());
    tower.Shot("tower_hold_bar", GetParam());

    tower.backend.FingerUp(1).NextFrame();
    tower.RunScript();
    EXPECT_TRUE(fills[0].IsCanceled()) << "lifted before the bar was full";
    EXPECT_FLOAT_EQ(progressBar->_canvasGroup->alpha, 0);

    tower.backend.FingerDown(1, finger).NextFrame(26);
    tower.RunScript();
    ASSERT_EQ(fills.size(), 2u);
    // Longer than the bar needs to fill. The finger is still down here, so the release that
    // follows comes too late to cancel the task.
    tower.Seconds(1.1);
    EXPECT_TRUE(fills[1].IsCompletedSuccessfully()) << "held until full";
    tower.backend.FingerUp(1).NextFrame();
    tower.RunScript();
}

TEST_F(ShippedTowerWalls, TapsRippleALockedWallAndCrackItOnceItWaitsForTheTap) {
    TowerRoomView* room = tower.rooms["Room_2"];
    auto* animator = room->_towerRoomLockedView->node().GetComponent<TowerWallAnimator>();
    tower.Frame("Room_2", 7.5f);
    // Worked out once after framing and used again for the last tap, which is valid because the
    // camera must not move in between.
    const Vector2 wall = tower.ToScreen(room->GetCameraAnchorPosition());
    tower.backend.FingerDown(1, wall).NextFrame().FingerUp(1).NextFrame();
    tower.RunScript();
    EXPECT_TRUE(animator->isRippling()) << "a locked wall ripples under a tap";
    tower.Seconds(1);

    // The unlock blocks everything but the tap on the wall.
    tower.interaction->BlockAllActions();
    // Has to follow the general block, which would otherwise cover Select again and keep the final
    // tap from reaching the wall.
    tower.interaction->SetActionBlocker(EActionType::Select, false);
    room->SetReadyToUnlock();
    task::Task<void> crack = room->CrackWallAndWaitClick();
    // Lets the cracking play out, so that the task is left waiting for nothing but the tap.
    tower.Seconds(2.6);
    const Vector2 before = at();
    tower.backend.FingerDown(1, Pixels(0.5f, 0.2f)).NextFrame();
    // The drag runs from 0.2 to 0.6 of the screen height, far enough to pan an unblocked camera.
    // It must not count as the tap either, so the crack task stays open.
    for (int i = 1; i <= 4; ++i) tower.backend.FingerMove(1, Pixels(0.5f, 0.2f + 0.1f * i)).NextFrame();
    tower.backend.FingerUp(1).NextFrame();
    tower.RunScript();
    EXPECT_EQ(at(), before) << "no pan while the wall waits";
    EXPECT_FALSE(crack.IsCompleted());
    tower.backend.FingerDown(1, wall).NextFrame().FingerUp(1).NextFrame();
    tower.RunScript();
    EXPECT_TRUE(crack.IsCompletedSuccessfully());
    EXPECT_FALSE(animator->isRippling()) << "a wall ready to open does not ripple";
}

INSTANTIATE_TEST_SUITE_P(Phones, ShippedTowerInput, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
