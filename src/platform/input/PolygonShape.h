#pragma once
#include "platform/math/Vector.h"

#include <optional>
#include <span>

namespace platform::input {

// Point and ray tests on a simple polygon, shared by box and polygon colliders.
class PolygonShape {
public:
    // Even-odd rule; points on an edge count as inside.
    static bool Contains(std::span<const Vector2> points, Vector2 p);
    // Smallest t in [0, maxT] where origin + t * direction crosses an edge;
    // 0 when the origin is inside.
    static std::optional<float> Raycast(std::span<const Vector2> points, Vector2 origin, Vector2 direction, float maxT);
    // Outward normal of the edge nearest to p (points counter-clockwise or not).
    static Vector2 EdgeNormal(std::span<const Vector2> points, Vector2 p);
};

} // namespace platform::input
