/*
 * Turns the node's rect and four insets into world-space clip bounds. WorldClipRect works from the
 * current rect and matrix on each call and caches nothing, so moving the node or changing the
 * padding needs no invalidation.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform::ui {

RectMask2D::RectMask2D(scene::ComponentSettings& settings) {
    const nlohmann::json* raw = settings.GetRaw("padding");
    if (!raw) return;
    if (!raw->is_array() || raw->size() != 4 || !std::all_of(raw->begin(), raw->end(), [](const auto& v) { return v.is_number(); })) {
        settings.AddProblem("padding", "expected [left, bottom, right, top]");
        return;
    }
    padding_ = {(*raw)[0].get<float>(), (*raw)[1].get<float>(), (*raw)[2].get<float>(), (*raw)[3].get<float>()};
}

Rect RectMask2D::WorldClipRect() const {
    const auto* rt = node().GetComponent<RectTransform>();
    if (!rt) return {};
    const Rect r = rt->rect();
    const float x0 = r.x + padding_.x, y0 = r.y + padding_.y;
    // The far edge never falls below the near one: a width of 100 with insets 70 and 60 would end
    // at 40, so x1 is raised to 70 and the width is 0, not negative.
    const float x1 = std::max(x0, r.x + r.width - padding_.z), y1 = std::max(y0, r.y + r.height - padding_.w);
    const Affine2D& m = node().worldMatrix();
    const Vector2 corners[4] = {m.TransformPoint({x0, y0}), m.TransformPoint({x1, y0}), m.TransformPoint({x1, y1}),
                                m.TransformPoint({x0, y1})};
    // With rotation any corner can be an extreme, so all four are compared.
    Vector2 lo = corners[0], hi = lo;
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect::MinMax(lo, hi);
}

} // namespace platform::ui
