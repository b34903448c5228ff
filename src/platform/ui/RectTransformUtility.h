#pragma once
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

namespace platform::render {
class OrthographicCamera;
}
namespace platform::scene {
class Node;
}

namespace platform::ui {

class RectTransform;

// Conversions between screen pixels and rect spaces. `camera` is the canvas's
// event camera: null for overlay canvases, whose world space is the screen.
class RectTransformUtility {
public:
    static Vector2 ScreenToWorld(Vector2 screenPoint, const render::OrthographicCamera* camera);
    static Vector2 WorldToScreenPoint(const render::OrthographicCamera* camera, Vector2 worldPoint);
    // The point in the rect's local space (pivot at the origin). False, with
    // `local` untouched, when the rect's transform cannot be inverted.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const render::OrthographicCamera* camera, Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const render::OrthographicCamera* camera);
    // Bounds of `child`'s corners in `root`'s local space.
    static Rect CalculateRelativeRectTransformBounds(const scene::Node& root, const RectTransform& child);
};

} // namespace platform::ui
