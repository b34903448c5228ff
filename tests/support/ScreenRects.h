#pragma once
// What a rect covers on the screen, and how two such boxes meet: for tests
// that check views stay inside their area and clear of one another.
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace testsupport {

// The rect's world box, its node's scale included.
inline platform::Rect CoveredBy(const platform::ui::RectTransform& rect) {
    platform::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    return platform::Rect::MinMax({std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y)},
                                  {std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y)});
}

// `tolerance` forgives rounding at shared edges.
inline bool Inside(const platform::Rect& inner, const platform::Rect& outer, float tolerance = 0.05f) {
    return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
           inner.x + inner.width <= outer.x + outer.width + tolerance &&
           inner.y + inner.height <= outer.y + outer.height + tolerance;
}

// Boxes that only touch along an edge do not overlap.
inline bool Overlap(const platform::Rect& a, const platform::Rect& b, float tolerance = 0.05f) {
    return a.x + tolerance < b.x + b.width && b.x + tolerance < a.x + a.width && a.y + tolerance < b.y + b.height &&
           b.y + tolerance < a.y + a.height;
}

} // namespace testsupport
