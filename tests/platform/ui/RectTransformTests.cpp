/*
 * Checks how anchors, pivot and size delta turn into rectangles and positions, how screen points
 * map back into them, and how a scaler turns the screen size into a canvas scale. Each layout test
 * builds a small tree under the fixture's canvas, changes one input and compares rectangles,
 * corners or positions with numbers worked out by hand. Positions are read straight after a
 * change, while the scale factor of a canvas is read after a frame, which is when its scaler is
 * applied. The factor's formula is also tested on scalers that belong to no canvas.
 */
#include "UiTestSupport.h"

#include "platform/render/OrthographicCamera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransformUtility.h"

namespace {

using namespace uitest;

// One row of input and result. The expected rect is x, y, width and height measured from the
// child's own pivot; the expected local position is that pivot measured from the parent's.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expectedRect;
    Vector2 expectedLocal;
};

// Parent: 400 x 200, centred pivot, so its rect spans (-200, -100)..(200, 100).
TEST(RectTransform, AnchorsPivotAndSizeGiveRectAndLocalPosition) {
    // Size is the anchors' span plus the size delta. For the top bar that is 400 + 0 by 0 + 40;
    // its pivot is at the top, so the rect starts at y -40, and the pivot sits at 100 - 10 = 90 in
    // the parent.
    const AnchorCase cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 50}, {0, 0, 50, 50}, {-195, -95}},
        {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}, {0, 0}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 40}, {-200, -40, 400, 40}, {0, 90}},
        {"top-right badge", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {30, 30}, {-30, -30, 30, 30}, {190, 90}},
    };
    for (const auto& c : cases) {
        UiFixture f;
        RectTransform* parent = UiFixture::MakeRect(f.canvasNode, "Parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 200});
        RectTransform* rt = UiFixture::MakeRect(&parent->node(), "Child", c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
        ExpectRect(rt->rect(), c.expectedRect, c.name);
        ExpectVec(rt->node().localPosition().xy(), c.expectedLocal, c.name);
        ExpectVec(rt->anchoredPosition(), c.position, c.name);
    }
}

TEST(RectTransform, OffsetsAreInsetsFromTheAnchors) {
    UiFixture f;
    RectTransform* parent = UiFixture::MakeRect(f.canvasNode, "Parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 200});
    RectTransform* rt = UiFixture::MakeRect(&parent->node(), "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -10});
    // With a centred pivot the size delta of -20, -10 is split evenly: 10 and 5 in from the lower
    // left, and the same from the upper right, where insets are negative.
    ExpectVec(rt->offsetMin(), {10, 5}, "offsetMin");
    ExpectVec(rt->offsetMax(), {-10, -5}, "offsetMax");

    // 30 in from the left, flush right, 10 down from the top, flush bottom.
    rt->setOffsetMin({30, 0});
    // Setting one offset must leave the other alone, so position and size delta change together.
    // The rect is now 400 - 30 wide and 200 - 10 high.
    rt->setOffsetMax({0, -10});
    // Corners run from bottom-left to top-left, top-right and bottom-right, so 0 and 2 are
    // opposite.
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    const Vector2 parentBottomLeft = Center({-200, -100});
    ExpectVec(corners[0].xy(), parentBottomLeft + Vector2{30, 0}, "bottom-left");
    ExpectVec(corners[2].xy(), parentBottomLeft + Vector2{400, 190}, "top-right");
    ExpectVec(rt->offsetMin(), {30, 0}, "offsetMin read back");
    ExpectVec(rt->offsetMax(), {0, -10}, "offsetMax read back");
}

TEST(RectTransform, NestedStretchFollowsParentResize) {
    UiFixture f;
    RectTransform* panel = UiFixture::MakeRect(f.canvasNode, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 200});
    RectTransform* body = UiFixture::MakeRect(&panel->node(), "Body", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -20});
    RectTransform* inner = UiFixture::MakeRect(&body->node(), "Inner", {0, 0}, {1, 1}, {0, 1}, {}, {-10, -10});
    RectTransform* badge = UiFixture::MakeRect(&body->node(), "Badge", {1, 1}, {1, 1}, {1, 1}, {}, {20, 20});

    // No frame or layout call follows: the whole chain below has to answer with the new size at
    // once.
    panel->setSizeDelta({600, 300});

    // Each stretch takes its delta off its parent: 600 x 300 gives a body of 580 x 280, and that
    // gives 570 x 270.
    ExpectVec(inner->rect().size(), {570, 270}, "inner size");
    Vector3 corners[4];
    badge->GetWorldCorners(corners);
    // The badge stays in the body's top-right corner, 10 in from the panel's.
    ExpectVec(corners[2].xy(), Center({290, 140}), "badge corner");
    // Its pivot is top-left, so the size delta comes off the right and bottom.
    inner->GetWorldCorners(corners);
    ExpectVec(corners[1].xy(), Center({-290, 140}), "inner top-left");
    // From the top-left corner, -290 + 570 = 280 and 140 - 270 = -130.
    ExpectVec(corners[3].xy(), Center({280, -130}), "inner bottom-right");
}

TEST(RectTransform, MovingTheNodeMovesTheAnchoredPositionWithIt) {
    UiFixture f;
    RectTransform* parent = UiFixture::MakeRect(f.canvasNode, "Parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 200});
    RectTransform* rt = UiFixture::MakeRect(&parent->node(), "Child", {0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {20, 20});

    // A tween writes the node's local position directly.
    rt->node().setLocalPosition({-150, -50, 0});
    // The anchor is the parent's corner at -200, -100, so a local position of -150, -50 lies 50
    // from it both ways.
    ExpectVec(rt->anchoredPosition(), {50, 50}, "read back");

    parent->setSizeDelta({600, 300});
    // The corner is now at -300, -150. The anchored position read back from the move is what is
    // kept, so the node shifts with the corner.
    ExpectVec(rt->node().localPosition().xy(), {-250, -100}, "still 50 from the moved corner");
}

TEST(RectTransform, ReparentingKeepsTheWorldPlace) {
    UiFixture f;
    RectTransform* a = UiFixture::MakeRect(f.canvasNode, "A", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {100, 100});
    RectTransform* b = UiFixture::MakeRect(f.canvasNode, "B", {0, 0}, {0, 0}, {0, 0}, {50, 50}, {200, 200});
    RectTransform* child = UiFixture::MakeRect(&a->node(), "Child", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {20, 20});
    const Vector2 before = child->node().position().xy();

    // The true asks for the world position to be kept, so the anchored position has to be worked
    // out anew against B.
    child->node().SetParent(&b->node(), true);

    ExpectVec(child->node().position().xy(), before, "world position");
    // B's centre anchor sits at its centre (100, 100 from its pivot corner).
    ExpectVec(child->anchoredPosition(), before - (b->node().position().xy() + Vector2{100, 100}), "anchored to B");
    // Growing B moves its centre to 150, 150 from its pivot, and the child goes along with its
    // anchored position unchanged.
    b->setSizeDelta({300, 300});
    ExpectVec(child->node().position().xy() - b->node().position().xy(), child->anchoredPosition() + Vector2{150, 150},
              "follows B's centre");
}

TEST(RectTransform, ScreenPointsOnAnOverlayCanvas) {
    UiFixture f;
    RectTransform* rt = UiFixture::MakeRect(f.canvasNode, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {40, 20});
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // On an overlay canvas at scale 1 a unit is a pixel: the box is centred at 500, 350 and
    // reaches 20 and 10 to each side.
    ExpectVec(corners[0].xy(), {480, 340}, "bottom-left");
    ExpectVec(corners[1].xy(), {480, 360}, "top-left");
    ExpectVec(corners[2].xy(), {520, 360}, "top-right");
    ExpectVec(corners[3].xy(), {520, 340}, "bottom-right");

    Vector2 local;
    // An overlay canvas has no camera, hence the null. The result is measured from the box's
    // pivot: 505 - 500 and 345 - 350.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {505, 345}, nullptr, local));
    ExpectVec(local, {5, -5});
    // One pixel inside the top-right corner, then one pixel past the right edge.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {519, 359}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {521, 350}, nullptr));
}

TEST(RectTransform, ScreenPointsOnACameraCanvas) {
    UiFixture f;
    platform::render::OrthographicCamera camera;
    // This is half the visible height, so the view is 6 units high.
    camera.orthographicSize = 3;
    camera.position = {10, 0};
    camera.SetScreenSize({800, 600});
    f.canvas->setRenderMode(RenderMode::ScreenSpaceCamera);
    f.canvas->setWorldCamera(&camera);
    RectTransform* rt = UiFixture::MakeRect(f.canvasNode, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {40, 20});

    // 6 world units over 600 pixels: one canvas unit is 0.01 units.
    ExpectVec(rt->node().position().xy(), {11, 0}, "world position");
    Vector2 local;
    // The box's centre appears at pixel 500, 300, so this point is 10 right and 5 up, given in
    // canvas units and not in world units.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {510, 305}, &camera, local));
    ExpectVec(local, {10, 5});
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {519, 309}, &camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {500, 311}, &camera));
}

// The match value counts only in the MatchWidthOrHeight rows; the expand and shrink rows pass 0.
struct ScalerCase {
    const char* name;
    Vector2 screen;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float expected;
};

TEST(CanvasScaler, ScaleFactorFromReferenceResolution) {
    using Mode = CanvasScaler::ScreenMatchMode;
    // Against 800 x 600, a screen of 1600 x 600 has a width ratio of 2 and a height ratio of 1.
    // Halfway between them in log space is 2 to the power 0.5, not 1.5; expand takes the smaller
    // ratio and shrink the larger.
    const ScalerCase cases[] = {
        {"uniformly doubled", {1600, 1200}, Mode::MatchWidthOrHeight, 0.3f, 2},
        {"wide, match width", {1600, 600}, Mode::MatchWidthOrHeight, 0, 2},
        {"wide, match height", {1600, 600}, Mode::MatchWidthOrHeight, 1, 1},
        {"wide, halfway in log space", {1600, 600}, Mode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
        {"match beyond 1 is clamped", {1600, 600}, Mode::MatchWidthOrHeight, 3, 1},
        {"expand keeps all visible", {1600, 600}, Mode::Expand, 0, 1},
        {"shrink covers the screen", {1600, 600}, Mode::Shrink, 0, 2},
    };
    for (const auto& c : cases) {
        CanvasScaler scaler;
        scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {800, 600};
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        // The tolerance leaves room for float rounding.
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-4f) << c.name;
    }
    // One scaler asked again after each change answers as a fresh one does.
    CanvasScaler reused;
    reused.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    reused.referenceResolution = {800, 600};
    for (const auto& c : cases) {
        reused.screenMatchMode = c.mode;
        reused.matchWidthOrHeight = c.match;
        EXPECT_NEAR(reused.ComputeScaleFactor(c.screen), c.expected, 1e-4f) << c.name << ", asked of one scaler";
    }
    // The last row left the scaler on Shrink, so the halfway match is set up again before the
    // other inputs are varied.
    reused.screenMatchMode = Mode::MatchWidthOrHeight;
    reused.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(reused.ComputeScaleFactor({1600, 600}), std::sqrt(2.0f), 1e-4f);
    // Halving the reference doubles both ratios, to 4 and 2, whose halfway point is the root of 8.
    reused.referenceResolution = {400, 300};
    EXPECT_NEAR(reused.ComputeScaleFactor({1600, 600}), 2 * std::sqrt(2.0f), 1e-4f) << "a new reference";
    EXPECT_NEAR(reused.ComputeScaleFactor({800, 300}), std::sqrt(2.0f), 1e-4f) << "a new screen";
}

TEST(CanvasScaler, AScalerAddedAfterTheFirstFrameScalesTheRootCanvasAndFollowsTheScreen) {
    UiFixture f;
    f.ui.SetScreenSize({1600, 600});
    f.Frame();
    // Without a scaler the canvas stays at 1 whatever the screen's size.
    EXPECT_FLOAT_EQ(f.canvas->scaleFactor(), 1);
    auto* scaler = f.canvasNode->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800, 600};
    f.Frame();
    // The match value is left at its default, which goes by width here: 1600 / 800 = 2.
    EXPECT_FLOAT_EQ(f.canvas->scaleFactor(), 2);
    f.ui.SetScreenSize({2400, 600});
    f.Frame();
    EXPECT_FLOAT_EQ(f.canvas->scaleFactor(), 3);
    // The canvas is the screen divided by the factor: 2400 / 3 by 600 / 3.
    ExpectVec(f.CanvasRect()->rect().size(), {800, 200}, "canvas size");
    scaler->setEnabled(false);
    // An enabled scaler would give 1 for this screen, so the 3 below can only be the old factor.
    f.ui.SetScreenSize({800, 600});
    f.Frame();
    EXPECT_FLOAT_EQ(f.canvas->scaleFactor(), 3) << "a disabled scaler leaves the factor as it was";
}

TEST(CanvasScaler, RootCanvasTakesTheScreenInCanvasUnits) {
    UiFixture f;
    auto* scaler = f.canvasNode->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800, 600};
    f.ui.SetScreenSize({1600, 600});
    // Full anchors with no size delta make the box exactly as large as the canvas.
    RectTransform* stretched = UiFixture::MakeRect(f.canvasNode, "Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    f.Frame();

    EXPECT_FLOAT_EQ(f.canvas->scaleFactor(), 2);
    ExpectVec(f.CanvasRect()->rect().size(), {800, 300}, "canvas size");
    Vector3 corners[4];
    stretched->GetWorldCorners(corners);
    // The canvas measures 800 x 300 in its own units, but world corners include the scale of 2 and
    // so come out in pixels.
    ExpectVec(corners[0].xy(), {0, 0}, "covers from the screen's corner");
    ExpectVec(corners[2].xy(), {1600, 600}, "to the opposite one");
}

} // namespace
