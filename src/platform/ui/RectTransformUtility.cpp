/*
 * Converts points between screen pixels, world space and a rect's local space, and measures one
 * rect in another node's space. The functions keep no state. The hit test builds on the
 * local-point conversion, which in turn builds on ScreenToWorld, so a null camera means the same
 * to them.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/render/OrthographicCamera.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

Vector2 RectTransformUtility::ScreenToWorld(Vector2 screenPoint, const render::OrthographicCamera* camera) {
    return camera ? camera->ScreenToWorldPoint(screenPoint) : screenPoint;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const render::OrthographicCamera* camera, Vector2 worldPoint) {
    return camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const render::OrthographicCamera* camera,
                                                              Vector2& local) {
    const Affine2D& world = rect.node().worldMatrix();
    // A scale of zero on either axis flattens the rect and leaves no inverse to apply.
    if (std::fabs(world.Determinant()) < 1e-12f) return false;
    local = world.Inverse().TransformPoint(ScreenToWorld(screenPoint, camera));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const render::OrthographicCamera* camera) {
    Vector2 local;
    // The conversion must come first because it fills `local`; a flattened rect therefore contains
    // no point.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

Rect RectTransformUtility::CalculateRelativeRectTransformBounds(const scene::Node& root, const RectTransform& child) {
    Vector3 corners[4];
    child.GetWorldCorners(corners);
    const Affine2D toRoot = root.worldToLocalMatrix();
    // Starts from a real corner, since starting from zero would stretch the bounds to the root's
    // origin when the child lies away from it.
    Vector2 lo = toRoot.TransformPoint(corners[0].xy()), hi = lo;
    for (const Vector3& c : corners) {
        const Vector2 p = toRoot.TransformPoint(c.xy());
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

} // namespace platform::ui
