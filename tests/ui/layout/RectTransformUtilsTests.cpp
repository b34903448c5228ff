/*
 * Checks the geometry helpers for rectangles: finding a named point on one, placing one against
 * another or against a box, and converting to screen coordinates or stretching to a parent.
 * Alignment rests on a pairing of opposites: the bubble's opposite point is put on the named point
 * of the target, so the pairing is tested first. Most tests build their rectangles through one
 * fixture helper and compare with positions worked out by hand. Values that cannot be aligned are
 * expected to throw.
 */
#include "../widgets/WidgetWorld.h"

#include "ui/layout/RectTransformUtils.h"

#include "platform/ui/RectTransform.h"
#include "platform/view/Camera.h"

#include <stdexcept>

namespace {

using namespace widgettest;
using Orchardy::Scripts::Core::RectTransformAlignment;
using Orchardy::Scripts::Core::RectTransformUtils;
using A = RectTransformAlignment;
using platform::Vector3;

// The values 0 to 13 must survive being reversed twice. A function that returned its argument
// would pass that too, so two named pairs also pin the mirroring itself. The first value past the
// range throws.
TEST(RectTransformUtilsTest, OppositeIsItsOwnInverseAndPairsSides) {
    for (int i = 0; i <= 13; ++i) {
        const auto a = static_cast<A>(i);
        EXPECT_EQ(RectTransformUtils::Opposite(RectTransformUtils::Opposite(a)), a) << i;
    }
    EXPECT_EQ(RectTransformUtils::Opposite(A::TopRight), A::BottomLeft);
    EXPECT_EQ(RectTransformUtils::Opposite(A::LeftCenter), A::RightCenter);
    EXPECT_THROW(RectTransformUtils::Opposite(static_cast<A>(14)), std::out_of_range);
}

class AlignmentTest : public ::testing::Test {
protected:
    // Makes an unparented rectangle whose pivot lies at the given position; size is before
    // scaling. The node lives in the fixture's world, so the returned pointer must not outlive it.
    platform::ui::RectTransform* Box(const char* name, platform::Vector2 size, platform::Vector2 pivot, Vector3 position,
                                     Vector3 scale = {1, 1, 1}) {
        auto* node = world.scene.CreateNode(name);
        auto* rect = node->AddComponent<platform::ui::RectTransform>();
        rect->setPivot(pivot);
        rect->setSizeDelta(size);
        node->setPosition(position);
        node->setLocalScale(scale);
        return rect;
    }
    WidgetWorld world;
};

TEST_F(AlignmentTest, PointsOfARectangleCountPivotAndScale) {
    auto* plain = Box("Plain", {100, 40}, {0.5f, 0.5f}, {200, 300, 0});
    auto* corner = Box("Corner", {100, 40}, {0, 0}, {200, 300, 0}, {2, 3, 1});
    struct Case {
        platform::ui::RectTransform* rect;
        A alignment;
        bool scaled;
        float x, y;
    };
    // Offsets run from the pivot. The corner box has its pivot at the bottom left and a scale of
    // (2, 3), so its top right is (200 + 2 * 100, 300 + 3 * 40) = (400, 420), or (300, 340) when
    // scaling is turned off.
    const Case cases[] = {
        {plain, A::BottomRight, true, 250, 280}, {plain, A::Center, true, 200, 300},
        {plain, A::TopCenter, true, 200, 320},   {plain, A::LeftCenter, true, 150, 300},
        {corner, A::Center, true, 300, 360},     {corner, A::TopRight, true, 400, 420},
        {corner, A::TopRight, false, 300, 340},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect->node().name() << " " << static_cast<int>(c.alignment) << " " << c.scaled);
        Vector3 at;
        RectTransformUtils::AlignmentToPosition(*c.rect, c.alignment, at, c.scaled);
        EXPECT_NEAR(at.x, c.x, 1e-3);
        EXPECT_NEAR(at.y, c.y, 1e-3);
    }
    Vector3 unused;
    // Custom names no point on the rectangle, so there is no position to return and the call
    // throws.
    EXPECT_THROW(RectTransformUtils::AlignmentToPosition(*plain, A::Custom, unused), std::out_of_range);
}

TEST_F(AlignmentTest, RectOverloadMatchesTheRectangle) {
    Vector3 at;
    // This overload has no node to take a position from: the point comes from the Rect's own
    // coordinates, so the bottom right is (100, 0).
    RectTransformUtils::AlignmentToPosition(platform::Rect{0, 0, 100, 40}, {1, 1, 1}, {0.5f, 0.5f}, A::BottomRight, at);
    EXPECT_NEAR(at.x, 100, 1e-3);
    EXPECT_NEAR(at.y, 0, 1e-3);
}

TEST_F(AlignmentTest, AlignToPutsTheOppositeSideOnTheTarget) {
    auto* target = Box("Target", {200, 100}, {0.5f, 0.5f}, {500, 500, 0});
    auto* bubble = Box("Bubble", {80, 40}, {0.5f, 0.f}, {0, 0, 0});
    // The target spans 400 to 600 by 450 to 550. TopCenter puts the bubble's bottom centre on
    // (500, 550).
    RectTransformUtils::AlignTo(*bubble, *target, A::TopCenter);
    const platform::Rect placed = RectTransformUtils::GetWorldRect(*bubble);
    EXPECT_NEAR(placed.center().x, 500, 1e-3) << "centred over the target";
    EXPECT_NEAR(placed.y, 550, 1e-3) << "its bottom on the target's top";

    // The bubble is aligned again from where the first call left it, and its earlier place has no
    // effect: its top right goes to the target's bottom left, (400, 450).
    RectTransformUtils::AlignTo(*bubble, *target, A::BottomLeft);
    const platform::Rect corner = RectTransformUtils::GetWorldRect(*bubble);
    EXPECT_NEAR(corner.x + corner.width, 400, 1e-3);
    EXPECT_NEAR(corner.y + corner.height, 450, 1e-3);
}

// A hint bubble 80 x 40 (pivot at its bottom centre) at (30, 70) against the
// world box of a sprite centred on (500, 500), 200 x 100.
TEST_F(AlignmentTest, AlignToABoxMovesOnlyTheNamedAxisForSides) {
    // The second triple holds half sizes, so the box spans 400 to 600 by 450 to 550.
    const Orchardy::Scripts::Core::Bounds box{{500, 500, 3}, {100, 50, 1}};
    struct Case {
        A alignment;
        float x, y;
    };
    // Expected values are pivot positions, and the pivot is at the bubble's bottom centre. For
    // Bottom the top edge is at 450, so y is 450 - 40 = 410; for Left the right edge is at 400, so
    // x is 400 - 40 = 360. Center puts the bubble's middle on 500, hence y = 500 - 20 = 480.
    const Case cases[] = {
        // Sides keep the bubble's other coordinate as an offset from the box's centre line.
        {A::Top, 530, 550},      // bottom on the box's top; x = centre + 30
        {A::Bottom, 530, 410},   // top on the box's bottom
        {A::Right, 640, 570},    // left edge on the box's right; y = centre + 70
        {A::Left, 360, 570},
        // Corners and the centre place the bubble absolutely.
        {A::TopRight, 640, 550}, // its bottom-left on the box's top-right
        {A::BottomLeft, 360, 410},
        {A::Center, 500, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        // Side alignments read the bubble's current position as an offset, so every case needs a
        // new bubble at (30, 70). Reusing one would add the previous result to the next.
        auto* bubble = Box("Bubble", {80, 40}, {0.5f, 0}, {30, 70, 5});
        RectTransformUtils::AlignTo(*bubble, box, c.alignment);
        const Vector3 at = bubble->node().position();
        EXPECT_NEAR(at.x, c.x, 1e-3);
        EXPECT_NEAR(at.y, c.y, 1e-3);
        // Depth is reset to 0, taken neither from the bubble's 5 nor from the box's 3.
        EXPECT_EQ(at.z, 0);
        platform::scene::Object::Destroy(&bubble->node());
    }
    auto* bubble = Box("Bubble", {80, 40}, {0.5f, 0}, {30, 70, 5});
    EXPECT_THROW(RectTransformUtils::AlignTo(*bubble, box, A::Custom), std::out_of_range);
}

TEST_F(AlignmentTest, ScreenSpaceRectIsCentredOnThePositionAndScaled) {
    struct Case {
        platform::Vector2 pivot;
        Vector3 scale;
        platform::Rect expected;
    };
    // The size is multiplied by the scale and then centred on the position. In the last row 100 x
    // 40 becomes 200 x 20, so the corner is (200 - 100, 300 - 10) = (100, 290).
    const Case cases[] = {
        {{0.5f, 0.5f}, {1, 1, 1}, {150, 280, 100, 40}},
        {{0, 0}, {1, 1, 1}, {150, 280, 100, 40}},  // the pivot does not move it
        {{0.5f, 0.5f}, {2, 0.5f, 1}, {100, 290, 200, 20}},
    };
    for (const Case& c : cases) {
        auto* rect = Box("Rect", {100, 40}, c.pivot, {200, 300, 0}, c.scale);
        EXPECT_EQ(RectTransformUtils::RectTransformToScreenSpace(*rect), c.expected) << c.scale.x << " " << c.pivot.x;
    }
}

TEST_F(AlignmentTest, UiPositionNeedsAMainCamera) {
    auto* target = world.scene.CreateNode("Target");
    target->setPosition({12, 3, 0});
    // Starts at a nonzero value to show that a failed call overwrites the output with zero instead
    // of leaving it alone.
    platform::Vector2 at{7, 7};
    EXPECT_FALSE(RectTransformUtils::GetUiPosition(*target, at));
    EXPECT_EQ(at, (platform::Vector2{0, 0}));

    auto* other = world.scene.CreateNode("Other Camera")->AddComponent<platform::view::Camera>();
    (void)other;
    EXPECT_FALSE(RectTransformUtils::GetUiPosition(*target, at)) << "an untagged camera is not the main one";

    auto* cameraNode = world.scene.CreateNode("Main Camera");
    cameraNode->setTag(std::string(platform::view::Camera::kMainCameraTag));
    auto* camera = cameraNode->AddComponent<platform::view::Camera>();
    camera->camera().orthographicSize = 8;  // 16 units tall, 9 wide: 120 pixels a unit
    cameraNode->setPosition({10, 0, -10});
    // The target is 2 units right of the camera and 3 above it, so it lies 240 and 360 pixels from
    // the screen centre. The test sets no screen size itself; the centre (540, 960) relies on the
    // world starting at 1080 x 1920.
    ASSERT_TRUE(RectTransformUtils::GetUiPosition(*target, at));
    EXPECT_NEAR(at.x, 540 + 2 * 120, 1e-2);
    EXPECT_NEAR(at.y, 960 + 3 * 120, 1e-2);
}

TEST_F(AlignmentTest, StretchingTouchesOnlyItsAxes) {
    auto* parent = Box("Parent", {400, 300}, {0.5f, 0.5f}, {0, 0, 0});
    auto* child = Box("Child", {50, 60}, {0.5f, 0.5f}, {0, 0, 0});
    child->node().SetParent(&parent->node(), false);
    child->setAnchoredPosition({10, 20});

    // Filling the width changes neither the child's height of 60 nor its y offset of 20.
    RectTransformUtils::StretchHorizontallyToFillParent(*child);
    EXPECT_FLOAT_EQ(child->rect().width, 400);
    EXPECT_FLOAT_EQ(child->rect().height, 60);
    EXPECT_FLOAT_EQ(child->anchoredPosition().y, 20);

    RectTransformUtils::StretchVerticallyToFillParent(*child);
    EXPECT_FLOAT_EQ(child->rect().height, 300);

    // The child already has the parent's size here, so a nonzero offset is restored to give the
    // full stretch something to clear. Unlike the horizontal stretch, it must reset both
    // coordinates.
    child->setAnchoredPosition({10, 20});
    RectTransformUtils::StretchToFillParent(*child);
    EXPECT_EQ(RectTransformUtils::GetWorldRect(*child).x, RectTransformUtils::GetWorldRect(*parent).x);
    EXPECT_EQ(child->anchoredPosition(), (platform::Vector2{0, 0}));
}

} // namespace
