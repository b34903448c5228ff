/*
 * Checks how canvas size, canvas positions and the safe area are worked out from a screen size,
 * using live canvases spawned from JSON instead of mocks. The canvas tests share one tree builder
 * and set the screen size before spawning it. The parameterised suite varies screen and match to
 * pin the canvas size, while the fixture below it holds one screen at a scale of 2/3 and tests
 * position conversions on it. The ScreenUtils calls are static and take their screen from the
 * current frame loop, so those tests depend on which world's loop is current.
 */
#include "../widgets/WidgetWorld.h"

#include "ui/layout/CanvasScalerHelper.h"
#include "ui/layout/ScreenUtils.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/view/Camera.h"
#include "support/LogLines.h"

namespace {

using namespace widgettest;
using Orchardy::Scripts::Core::CanvasScalerHelper;
using Orchardy::Scripts::Core::ScreenUtils;
using platform::Vector2;
using platform::Vector3;

// A full-screen root canvas scaled to a portrait reference resolution.
nlohmann::json ScaledCanvas(Vector2 reference, float match) {
    // In nlohmann::json a brace list made up of pairs that start with a string becomes an object
    // and other lists become arrays, so the nesting here is significant: the two reference numbers
    // form an array, and each component is an object inside one. The "Safe" child is looked up by
    // that name in the safe-area panel test; the other tests ignore it.
    return {{"name", "Canvas"},
            {"components",
             {{{"type", "RectTransform"}},
              {{"type", "Canvas"}, {"renderMode", "Overlay"}},
              {{"type", "CanvasScaler"},
               {"uiScaleMode", "ScaleWithScreenSize"},
               {"referenceResolution", {reference.x, reference.y}},
               {"matchWidthOrHeight", match}}}},
            {"children",
             {{{"name", "Safe"},
               {"components", {{{"type", "RectTransform"}}, {{"type", "SafeArea"}}}}}}}};
}

// One row of the size table: reference and canvas are in canvas units, screen is in pixels. A
// match of 0 keeps the reference width, 1 keeps its height, and values outside that range are
// allowed as input.
struct ScalerCase {
    Vector2 reference;
    Vector2 screen;
    float match;
    Vector2 canvas;
};

class CanvasScalerHelperTest : public ::testing::TestWithParam<ScalerCase> {
protected:
    // GoogleTest builds a new fixture for each row, so a screen size set by one row does not carry
    // over to the next.
    WidgetWorld world;
};

// The side that is not matched follows the screen's aspect ratio. With reference 1080 x 1920 on a
// 1536 x 2048 screen, match 0 gives 1080 wide and 1080 * 2048 / 1536 = 1440 high.
TEST_P(CanvasScalerHelperTest, RealCanvasSizeKeepsTheMatchedSideOfTheReference) {
    const ScalerCase& c = GetParam();
    world.ui.SetScreenSize(c.screen);
    auto* root = world.Spawn(ScaledCanvas(c.reference, c.match));
    ASSERT_NE(root, nullptr);
    CanvasScalerHelper helper(*root->GetComponent<platform::ui::CanvasScaler>());
    ASSERT_NE(helper.canvas(), nullptr);

    const Vector2 size = helper.GetRealCanvasSize();
    EXPECT_NEAR(size.x, c.canvas.x, 0.01f);
    EXPECT_NEAR(size.y, c.canvas.y, 0.01f);

    // At a full match of either side the scaler's own canvas has that size too.
    if (c.match == 0 || c.match == 1) {
        // The rect is compared after an explicit layout pass, because this test runs no frames
        // that could bring it up to date. Blended matches skip this check, and so does the row
        // with match 3.
        world.ui.UpdateLayout();
        const platform::Rect laidOut = root->GetComponent<platform::ui::RectTransform>()->rect();
        EXPECT_NEAR(laidOut.width, size.x, 0.5f);
        EXPECT_NEAR(laidOut.height, size.y, 0.5f);
    }
    // Viewport coordinates run from 0 to 1 from the bottom left, while canvas positions have their
    // origin in the centre. The bottom-right corner (1, 0) therefore lands at plus half the width
    // and minus half the height.
    const Vector3 corner = helper.ViewportToCanvasPosition({1, 0, 7});
    EXPECT_NEAR(corner.x, size.x / 2, 0.01f);
    EXPECT_NEAR(corner.y, -size.y / 2, 0.01f);
    EXPECT_EQ(corner.z, 0) << "viewport depth is dropped";
}

// The halfway row expects the plain average of the two full matches: (1080 + 1440) / 2 = 1260 and
// (1440 + 1920) / 2 = 1680. The last row passes match 3 and expects the result for 1, so the
// helper has to clamp it.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalerHelperTest,
    ::testing::Values(ScalerCase{{1080, 1920}, {1080, 1920}, 0, {1080, 1920}},
                      ScalerCase{{1080, 1920}, {720, 1280}, 0, {1080, 1920}},
                      ScalerCase{{1080, 1920}, {720, 1280}, 1, {1080, 1920}},
                      ScalerCase{{720, 1280}, {1080, 1920}, 0.5f, {720, 1280}},
                      // A tablet is wider than the reference: width kept, or height kept, or halfway.
                      ScalerCase{{1080, 1920}, {1536, 2048}, 0, {1080, 1440}},
                      ScalerCase{{1080, 1920}, {1536, 2048}, 1, {1440, 1920}},
                      ScalerCase{{1080, 1920}, {1536, 2048}, 0.5f, {1260, 1680}},
                      ScalerCase{{1080, 1920}, {1536, 2048}, 3, {1440, 1920}}));

// Fixture with a 720 x 1280 screen under a 1080 x 1920 reference: one canvas unit is 2/3 of a
// pixel and the canvas measures the full 1080 x 1920. Pixel and canvas numbers differ on purpose,
// so a conversion that forgets the scale fails.
class CanvasPositionsTest : public ::testing::Test {
protected:
    // A fatal assertion in SetUp keeps GoogleTest from running the test body, which is why the
    // tests use root and helper without checking them.
    void SetUp() override {
        world.ui.SetScreenSize({720, 1280});
        root = world.Spawn(ScaledCanvas({1080, 1920}, 0));
        ASSERT_NE(root, nullptr);
        helper = std::make_unique<CanvasScalerHelper>(*root->GetComponent<platform::ui::CanvasScaler>());
    }

    WidgetWorld world;
    platform::scene::Node* root = nullptr;
    // Built in SetUp because it needs a spawned scaler. It is declared after the world so that it
    // is destroyed first, while the scaler it was given still exists.
    std::unique_ptr<CanvasScalerHelper> helper;
};

TEST_F(CanvasPositionsTest, WorldPointsGoThroughTheMainCamera) {
    // Without a main camera the result is the zero vector, not an error. The camera is looked up
    // on each call, as the same helper works once one is added below.
    EXPECT_EQ(helper->WorldToCanvasPosition({1, 1, 0}), Vector3(0, 0, 0)) << "no main camera yet";

    auto* cameraNode = world.scene.CreateNode("Main Camera");
    cameraNode->setTag(std::string(platform::view::Camera::kMainCameraTag));
    auto* camera = cameraNode->AddComponent<platform::view::Camera>();
    camera->camera().orthographicSize = 5;
    cameraNode->setPosition({10, 0, 0});

    struct Case {
        Vector3 world;
        Vector2 canvas;
    };
    // The camera sees 5.625 x 10 world units, the canvas is 1080 x 1920.
    const Case cases[] = {{{10, 0, 0}, {0, 0}}, {{10 + 2.8125f, 5, 0}, {540, 960}}, {{10 - 1.40625f, -2.5f, 0}, {-270, -480}}};
    // A quarter of the view to the left is 1.40625 units and maps to -270, a quarter of 1080; 2.5
    // units down is a quarter of 10 and maps to -480.
    for (const Case& c : cases) {
        const Vector3 at = helper->WorldToCanvasPosition(c.world);
        EXPECT_NEAR(at.x, c.canvas.x, 0.01f) << c.world.x;
        EXPECT_NEAR(at.y, c.canvas.y, 0.01f) << c.world.y;
    }
    // This copy sits at the origin while the main camera stays at x = 10. The point 2.8125 is half
    // a view to the right of the copy, giving 540; through the main camera it would be far off to
    // the left, at -1380.
    platform::render::OrthographicCamera other = camera->camera();
    other.position = {0, 0};
    EXPECT_NEAR(helper->WorldToCanvasPosition({2.8125f, 0, 0}, &other).x, 540, 0.01f) << "a given camera wins";
}

TEST_F(CanvasPositionsTest, CanvasPositionToAnchoredPositionCountsAnchorsAndPivot) {
    auto* parent = world.scene.CreateNode("Panel");
    auto* panel = parent->AddComponent<platform::ui::RectTransform>();
    panel->setSizeDelta({720, 1280});  // the whole screen: 1080 x 1920 canvas units
    auto* child = world.scene.CreateNode("Marker");
    child->SetParent(parent, false);
    auto* marker = child->AddComponent<platform::ui::RectTransform>();
    marker->setSizeDelta({72, 128});  // a tenth of the screen: 108 x 192

    struct Case {
        Vector2 anchor, pivot;
        Vector3 expected;
    };
    // The expected values are the canvas position plus (0.5 - anchor) * parent size plus (0.5 -
    // pivot) * own size, with both sizes in canvas units. In the last row x is 100 + 0.5 * 1080 +
    // 0.5 * 108 = 694 and y is 200 + 0.5 * 1920 - 0.5 * 192 = 1064. Depth passes through
    // unchanged.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, 200, 3}},
        {{1, 1}, {0.5f, 0.5f}, {100 - 540, 200 - 960, 3}},
        {{0, 0}, {0, 1}, {100 + 540 + 54, 200 + 960 - 96, 3}},
    };
    for (const Case& c : cases) {
        marker->setAnchorMin(c.anchor);
        marker->setAnchorMax(c.anchor);
        marker->setPivot(c.pivot);
        const Vector3 at = helper->CanvasPositionToAnchoredPosition(*marker, {100, 200, 3});
        EXPECT_NEAR(at.x, c.expected.x, 0.01f) << c.anchor.x << " " << c.pivot.x;
        EXPECT_NEAR(at.y, c.expected.y, 0.01f) << c.anchor.y << " " << c.pivot.y;
        EXPECT_EQ(at.z, 3);
    }
}

TEST_F(CanvasPositionsTest, CanvasPositionToAnchoredPositionWithoutAParentRectIsZero) {
    auto* lone = world.scene.CreateNode("Lone")->AddComponent<platform::ui::RectTransform>();
    // The count is compared with its value before the call, so matching lines logged earlier do
    // not matter and exactly one new line is required.
    const int before = testsupport::LogLinesWith("Parent is null");
    EXPECT_EQ(helper->CanvasPositionToAnchoredPosition(*lone, {5, 5, 5}), Vector3(0, 0, 0));
    EXPECT_EQ(testsupport::LogLinesWith("Parent is null"), before + 1);

    // The second way to fail: a parent exists but has no RectTransform. It gives the same zero
    // result but a different message.
    auto* plain = world.scene.CreateNode("Plain");
    auto* inner = world.scene.CreateNode("Inner");
    inner->SetParent(plain, false);
    auto* rect = inner->AddComponent<platform::ui::RectTransform>();
    const int rectBefore = testsupport::LogLinesWith("Parent rect transform is null");
    EXPECT_EQ(helper->CanvasPositionToAnchoredPosition(*rect, {5, 5, 5}), Vector3(0, 0, 0));
    EXPECT_EQ(testsupport::LogLinesWith("Parent rect transform is null"), rectBefore + 1);
}

TEST(ScreenUtilsTest, SafeAreaIsTheScreenUntilTheAppSetsOne) {
    WidgetWorld world;
    world.ui.SetScreenSize({720, 1280});
    EXPECT_EQ(ScreenUtils::GetScreen(), platform::Rect(0, 0, 720, 1280));
    EXPECT_EQ(ScreenUtils::GetScreenSafeArea(nullptr), platform::Rect(0, 0, 720, 1280));

    world.ui.SetSafeArea({0, 40, 720, 1180});
    EXPECT_EQ(ScreenUtils::GetScreenSafeArea(nullptr), platform::Rect(0, 40, 720, 1180));

    // Another game's loop, with no interface of its own, sees none of this one's.
    platform::FrameLoop other;
    platform::FrameLoop::SetCurrent(&other);
    // The two queries report a missing interface differently: the safe area is an empty optional,
    // while the screen is a default Rect that callers cannot tell from a real empty one.
    EXPECT_FALSE(ScreenUtils::GetScreenSafeArea(nullptr).has_value()) << "no interface running";
    EXPECT_EQ(ScreenUtils::GetScreen(), platform::Rect());
    // The loop is put back before the test ends, because other is declared after world and is
    // destroyed before it. Otherwise world would be torn down while a different loop was current.
    platform::FrameLoop::SetCurrent(&world.loop);
}

// The safe-area panel lays out in canvas units; read back it gives pixels again.
TEST(ScreenUtilsTest, SafeAreaPanelReadsBackInPixelsUnderAScaledCanvas) {
    struct Case {
        Vector2 screen;
        platform::Rect safe;
    };
    // Only the first row has a scale other than 1: its 40 pixel inset is 60 canvas units at 2/3
    // scale and must read back as 40.
    const Case cases[] = {{{720, 1280}, {0, 40, 720, 1180}},
                          {{1080, 1920}, {30, 90, 1020, 1790}},
                          {{1080, 1920}, {0, 0, 1080, 1920}}};
    for (const Case& c : cases) {
        WidgetWorld world;
        world.ui.SetScreenSize(c.screen);
        world.ui.SetSafeArea(c.safe);
        auto* root = world.Spawn(ScaledCanvas({1080, 1920}, 0));
        ASSERT_NE(root, nullptr);
        // The safe area is set before the spawn and the world is stepped before the read, so the
        // panel has a chance to lay itself out.
        world.Step(1);
        auto* panel = root->Find("Safe")->GetComponent<platform::ui::SafeArea>();
        const auto area = ScreenUtils::GetScreenSafeArea(panel);
        ASSERT_TRUE(area.has_value());
        EXPECT_NEAR(area->x, c.safe.x, 0.01f) << c.screen.x;
        EXPECT_NEAR(area->y, c.safe.y, 0.01f) << c.screen.x;
        EXPECT_NEAR(area->width, c.safe.width, 0.01f) << c.screen.x;
        EXPECT_NEAR(area->height, c.safe.height, 0.01f) << c.screen.x;
    }
}

} // namespace
