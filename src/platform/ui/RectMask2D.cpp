#include "platform/ui/RectMask2D.h"

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform::ui {

Rect RectMask2D::WorldClipRect() const {
    const auto* rt = node().GetComponent<RectTransform>();
    if (!rt) return {};
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    Vector2 lo{corners[0].x, corners[0].y}, hi = lo;
    for (const Vector3& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect::MinMax(lo, hi);
}

} // namespace platform::ui
