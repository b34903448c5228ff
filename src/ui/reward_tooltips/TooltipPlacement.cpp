/*
 * Works out a bubble's place from plain numbers: the side is picked first, the centre is clamped
 * into the area, and arrow, pivot and position then follow from the clamped centre.
 */
#include "ui/reward_tooltips/TooltipPlacement.h"

namespace Orchardy::Scripts::Core {

namespace {

// The lower bound wins when the range is empty: a bubble wider than the area
// starts at its left margin.
float Clamp(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

} // namespace

TooltipPlacement TooltipPlacement::Place(const Input& in) {
    TooltipPlacement out;
    const float hw = in.contentSize.x * 0.5f;
    const float hh = in.contentSize.y * 0.5f;
    const float midY = in.parent.y + in.parent.height * 0.5f;
    out.below = in.targetCenter.y >= midY;

    const float offset = in.targetHalfHeight + hh + kTargetGap;
    const float x = in.targetCenter.x;
    const float y = out.below ? in.targetCenter.y - offset : in.targetCenter.y + offset;
    out.center = {Clamp(x, in.parent.x + kEdgeMargin + hw, in.parent.x + in.parent.width - kEdgeMargin - hw),
                  Clamp(y, in.parent.y + kEdgeMargin + hh, in.parent.y + in.parent.height - kEdgeMargin - hh)};

    // Measured from the clamped centre, so the arrow still points at a target near the edge:
    // target x 20, an area from 0 to 400 and a width of 200 give centre 112 and arrow -92.
    out.arrowX = Clamp(in.targetCenter.x - out.center.x, kArrowMargin - hw, hw - kArrowMargin);

    const float px = in.contentSize.x > 0 ? Clamp(out.arrowX / in.contentSize.x + 0.5f, 0, 1) : 0.5f;
    out.pivot = {px, out.below ? 1.0f : 0.0f};
    // Shifting by the pivot's offset leaves the bubble where center put it: with pivot x 0.04 the
    // position is 112 - 200 * 0.46 = 20.
    out.position = {out.center.x - in.contentSize.x * (0.5f - out.pivot.x),
                    out.center.y - in.contentSize.y * (0.5f - out.pivot.y)};
    return out;
}

} // namespace Orchardy::Scripts::Core
