/*
 * Checks how the camera frames the merge board, first as plain arithmetic and then as a live
 * component. MiniMergeCamera::Evaluate gets a rectangle to centre on, a rectangle that sets the
 * zoom, the screen rectangles and the two bands, and its results are compared with numbers worked
 * out by hand. CameraScene then builds a HUD and a camera node on one frame loop, so the later
 * tests hand over config and HUD, step the loop and read the size back. fitCount shows whether a
 * step fitted again, which an unchanged size could not.
 */
#include "mini_merge/BoardFixture.h"

#include "mini_merge/scene/MiniMergeCamera.h"

#include "platform/render/OutputSize.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/Camera.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

namespace {

using namespace boardtest;
using platform::Rect;

// Seven columns of hexagons one unit wide at a pitch of 0.75 give 6 * 0.75 + 1 = 5.5. Nine rows of
// 0.8660254 plus half a row for the stagger give 8.2272413. The origin is the first cell's centre,
// hence the negative corner.
const Rect kBoard79{-0.5f, -0.4330127f, 5.5f, 8.2272413f};
const Rect kPhone{0, 0, 1080, 1920};

TEST(MiniMergeCamera, ASevenByNineBoardFitsTheFullWidthAndCentresInTheFreeBand) {
    struct Case {
        const char* what;
        float top, bottom;
        float size;
        float centreY;
    };
    // Equal bands leave the centre on the board's; a taller top band lifts the
    // camera, so the board shows lower, in the middle of the free band.
    const float h = 8.2272413f * 1920.0f / 1320.0f;
    // By width the size is 2.75 / (1080 / 1920) = 4.8888889. With 600 pixels of bands the board
    // must fit in 1320 of 1920 pixels, so h is about 11.967 and half of it, 5.983, exceeds the
    // width's demand and wins. For 400 over 200 the lift is 100 pixels of h / 1920 units, about
    // 0.623.
    const std::vector<Case> cases = {
        {"no bands: the width decides", 0, 0, 4.8888889f, 3.6806080f},
        {"300 and 300: the band height decides", 300, 300, h / 2, 3.6806080f},
        {"400 over 200: lifted by half the difference", 400, 200, h / 2, 3.6806080f + 100 * h / 1920},
        {"bands over the whole height: a one-pixel band", 1000, 1000, 8.2272413f * 1920.0f / 2, 3.6806080f},
    };
    for (const Case& c : cases) {
        const auto fit = MiniMergeCamera::Evaluate(kBoard79, kBoard79, kPhone, kPhone, c.top, c.bottom);
        // The tolerance grows with the expected size, because the one-pixel band gives about 7898,
        // where a float cannot hold an absolute 1e-3.
        EXPECT_NEAR(fit.orthographicSize, c.size, 1e-3f * std::max(1.0f, c.size)) << c.what;
        EXPECT_NEAR(fit.centre.x, 2.25f, 1e-5f) << c.what;
        EXPECT_NEAR(fit.centre.y, c.centreY, 1e-3f) << c.what;
    }
}

TEST(MiniMergeCamera, AReferenceGridSetsTheZoomAndTheStageItsOwnCentre) {
    const Rect small = MiniMergeFieldData::EvaluateWorldRect(5, 5);
    // The 5 by 5 stage alone would need a smaller size, so getting the 7 by 9 result proves that
    // the second rectangle drives the zoom and the first just the centre.
    const auto fit = MiniMergeCamera::Evaluate(small, kBoard79, kPhone, kPhone, 0, 0);
    EXPECT_NEAR(fit.orthographicSize, 4.8888889f, 1e-4f);
    EXPECT_NEAR(fit.centre.x, small.x + small.width / 2, 1e-5f);
    EXPECT_NEAR(fit.centre.y, small.y + small.height / 2, 1e-5f);
    // A board 0.1 wide would ask for 0.05 / 0.5625, about 0.09, and is held at 1.
    EXPECT_FLOAT_EQ(MiniMergeCamera::Evaluate({0, 0, 0.1f, 0.1f}, {0, 0, 0.1f, 0.1f}, kPhone, kPhone, 0, 0).orthographicSize, 1)
        << "never below 1";
}

// Offsets are measured from the anchors, so the anchors are set first and the offsets then fix the
// final edges.
void Place(platform::ui::RectTransform* rect, platform::Vector2 anchorMin, platform::Vector2 anchorMax, platform::Vector2 offsetMin,
           platform::Vector2 offsetMax) {
    rect->setAnchorMin(anchorMin);
    rect->setAnchorMax(anchorMax);
    rect->setOffsetMin(offsetMin);
    rect->setOffsetMax(offsetMax);
}

// The camera component in a scene with a HUD field area.
struct CameraScene {
    // Declared first because the scenes and the UI are built on it; it is therefore also destroyed
    // last.
    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    platform::ui::UiSystem ui{loop};
    platform::scene::Scene& scene = scenes.CreateScene("MiniMergeTestScene");
    MiniMergeCamera* camera = nullptr;
    platform::ui::RectTransform* fieldArea = nullptr;
    platform::ui::RectTransform* topChrome = nullptr;

    CameraScene() {
        platform::FrameLoop::SetCurrent(&loop);
        Resize({1080, 1920});
        ui.MakeCurrent();
        platform::scene::Node* canvas = scene.CreateNode("HudCanvas");
        canvas->AddComponent<platform::ui::RectTransform>();
        canvas->AddComponent<platform::ui::Canvas>();
        platform::scene::Node* safe = canvas->CreateChild("SafeArea");
        Place(safe->AddComponent<platform::ui::RectTransform>(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
        fieldArea = safe->CreateChild("FieldArea")->AddComponent<platform::ui::RectTransform>();
        Place(fieldArea, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        topChrome = safe->CreateChild("TopChrome")->AddComponent<platform::ui::RectTransform>();
        // Anchored to the top edge with its lower edge 250 units below, which is the band the fit
        // test expects.
        Place(topChrome, {0, 1}, {1, 1}, {0, -250}, {0, 0});
        platform::scene::Node* node = scene.CreateNode("MiniMergeCamera");
        node->AddComponent<platform::view::Camera>();
        camera = node->AddComponent<MiniMergeCamera>();
    }
    ~CameraScene() { platform::FrameLoop::SetCurrent(nullptr); }

    void Resize(platform::Vector2 pixels) {
        platform::render::OutputSize::Of(loop.world()).Set(pixels);
        ui.SetScreenSize(pixels);
    }
    float size() const { return camera->node().GetComponent<platform::view::Camera>()->camera().orthographicSize; }
};

TEST(MiniMergeCamera, TheSceneCameraFitsBetweenTheHudBandsAndAgainOnANewWindowSize) {
    CameraScene s;
    s.camera->SetRuntimeConfig(TestSkin(), ParseLayout(TestLayout()));
    s.camera->SetHud(nullptr, s.fieldArea, s.topChrome);
    s.camera->ReserveFieldAreaBottom(300);
    s.camera->ReserveFieldAreaBottom(100);
    EXPECT_FLOAT_EQ(s.fieldArea->offsetMin().y, 300) << "a reserve only ever enlarges a band";
    s.loop.Step(1);
    ASSERT_EQ(s.camera->fitCount(), 1);
    EXPECT_FLOAT_EQ(s.fieldArea->offsetMax().y, -250) << "the top band reaches the top chrome's bottom edge";

    // The margin goes on every side: each origin coordinate drops by 0.5 and each extent grows by
    // 1, so 5.5 becomes 6.5.
    const Rect board{-1, -0.9330127f, 6.5f, 9.2272413f};  // the test skin's margin of 0.5
    const auto expected = MiniMergeCamera::Evaluate(board, board, kPhone, kPhone, 250, 300);
    EXPECT_NEAR(s.size(), expected.orthographicSize, 1e-4f);
    EXPECT_NEAR(s.camera->node().position().y, expected.centre.y, 1e-4f);

    s.loop.Step(5);
    EXPECT_EQ(s.camera->fitCount(), 1) << "an unchanged screen is not fitted again";
    // The aspect ratio stays the same, yet the size must change: the bands keep their 550 units
    // while the height shrinks, so the board gets 730 of 1280 instead of 1370 of 1920 and the size
    // rises from about 6.47 to 8.09.
    s.Resize({720, 1280});
    s.loop.Step(1);
    EXPECT_EQ(s.camera->fitCount(), 2);
    const auto resized = MiniMergeCamera::Evaluate(board, board, {0, 0, 720, 1280}, {0, 0, 720, 1280}, 250, 300);
    EXPECT_NEAR(s.size(), resized.orthographicSize, 1e-4f);
}

TEST(MiniMergeCamera, MissingPiecesAreLoggedAndTheAuthoredCameraStays) {
    CameraScene s;
    // A value that no fit here produces, so finding it again after the step shows that the camera
    // was left alone.
    s.camera->node().GetComponent<platform::view::Camera>()->camera().orthographicSize = 7;
    s.loop.Step(1);
    EXPECT_EQ(s.camera->fitCount(), 0);
    EXPECT_FLOAT_EQ(s.size(), 7);
    EXPECT_GE(testsupport::LogLinesWith("MiniMergeCamera: config/field data not assigned on MiniMergeCamera"), 1);

    s.camera->ReserveFieldAreaTop(120);
    EXPECT_GE(testsupport::LogLinesWith("the HUD's top strip (120 canvas units) cannot be reserved"), 1);

    // A top block that is not a sibling, or not top-anchored, leaves the band as authored.
    s.camera->SetHud(nullptr, s.fieldArea);
    platform::scene::Node* stray = s.scene.CreateNode("Stray");
    s.camera->ReserveFieldAreaTopTo(stray->AddComponent<platform::ui::RectTransform>());
    EXPECT_GE(testsupport::LogLinesWith("Stray is not a sibling of FieldArea"), 1);
    // With its lower anchor at half height the block stretches with its parent, so its bottom edge
    // is not a fixed distance from the top.
    Place(s.topChrome, {0, 0.5f}, {1, 1}, {0, -250}, {0, 0});
    s.camera->ReserveFieldAreaTopTo(s.topChrome);
    EXPECT_GE(testsupport::LogLinesWith("TopChrome must be top-anchored"), 1);
    EXPECT_FLOAT_EQ(s.fieldArea->offsetMax().y, 0);

    s.camera->SetFieldDataJson(TestLayout());
    s.camera->SetRuntimeConfig(TestSkin(), std::nullopt);
    // Called directly, without a loop step, so the one counted fit comes from this call.
    s.camera->SetupToFitMergeField();
    EXPECT_EQ(s.camera->fitCount(), 1) << "the test scene's layout text is parsed when none was handed over";
}

} // namespace
