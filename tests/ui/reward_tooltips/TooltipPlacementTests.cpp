#include "ui/reward_tooltips/TooltipPlacement.h"

#include <gtest/gtest.h>

namespace {

using Orchardy::Scripts::Core::TooltipPlacement;

// The area is a 1080 x 1920 screen centred on its origin, the bubble 400 x 200,
// the target 100 units high.
TEST(TooltipPlacement, BesideItsTargetAndInsideTheArea) {
    struct Case {
        const char* what;
        float cx, cy, contentWidth;
        bool below;
        float x, y, arrowX, pivotX;
    };
    const Case cases[] = {
        // y below: cy - (50 + 100 + 8); above: cy + 158.
        {"upper half: below, arrow up", 0, 400, 400, true, 0, 242, 0, 0.5f},
        {"the middle counts as upper", 0, 0, 400, true, 0, -158, 0, 0.5f},
        {"lower half: above, arrow down", 0, -400, 400, false, 0, -242, 0, 0.5f},
        // Left edge: x clamps to -540 + 12 + 200 = -328; the arrow wants -172,
        // stops at 8 - 200 = -192; pivot -192 / 400 + 0.5 = 0.02.
        {"near the left edge", -520, 400, 400, true, -328, 242, -192, 0.02f},
        {"just past the left margin", -340, 400, 400, true, -328, 242, -12, 0.47f},
        {"near the right edge", 520, -400, 400, false, 328, -242, 192, 0.98f},
        // Wider than the area less both margins: the lower bound, 12 in from the left.
        {"wider than the area", 0, 400, 1100, true, -528 + 550, 242, -22, 0.48f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TooltipPlacement::Input in;
        in.parent = {-540, -960, 1080, 1920};
        in.targetCenter = {c.cx, c.cy};
        in.targetHalfHeight = 50;
        in.contentSize = {c.contentWidth, 200};
        const TooltipPlacement p = TooltipPlacement::Place(in);
        EXPECT_EQ(p.below, c.below);
        EXPECT_NEAR(p.center.x, c.x, 1e-3);
        EXPECT_NEAR(p.center.y, c.y, 1e-3);
        EXPECT_NEAR(p.arrowX, c.arrowX, 1e-3);
        EXPECT_NEAR(p.pivot.x, c.pivotX, 1e-4);
        EXPECT_EQ(p.pivot.y, c.below ? 1.0f : 0.0f) << "the pop-in grows out of the arrow's tip";
        // Moving the pivot leaves the bubble where it was.
        EXPECT_NEAR(p.position.x - c.contentWidth * (p.pivot.x - 0.5f), p.center.x, 1e-3);
        EXPECT_NEAR(p.position.y - 200 * (p.pivot.y - 0.5f), p.center.y, 1e-3);
    }
}

TEST(TooltipPlacement, AtTheTopAndBottomEdgesItFlipsTowardTheMiddle) {
    TooltipPlacement::Input in;
    in.parent = {0, 0, 1080, 1920};
    in.targetHalfHeight = 50;
    in.contentSize = {400, 200};
    in.targetCenter = {540, 1900};
    TooltipPlacement top = TooltipPlacement::Place(in);
    EXPECT_TRUE(top.below);
    EXPECT_NEAR(top.center.y, 1742, 1e-3);
    in.targetCenter = {540, 20};
    TooltipPlacement bottom = TooltipPlacement::Place(in);
    EXPECT_FALSE(bottom.below);
    EXPECT_NEAR(bottom.center.y, 178, 1e-3);

    in.targetCenter = {540, 1900};
    in.contentSize = {400, 3000};  // taller than the area: the lower bound
    EXPECT_NEAR(TooltipPlacement::Place(in).center.y, 12 + 1500, 1e-3);
}

} // namespace
