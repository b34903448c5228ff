#pragma once
#include "platform/math/Affine2D.h"
#include "platform/math/Vector.h"

#include <cstddef>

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

    // The points' bounding box, kept by a caller that tests one outline many times.
    struct Bounds {
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
        // False for no points or any coordinate not a number: nothing is ruled out.
        bool usable = false;
        // The box widened by the margin beyond which no point can be inside.
        float outMinX = 0, outMaxX = 0, outMinY = 0, outMaxY = 0;
    };
    static Bounds BoundsOf(std::span<const Vector2> points);
    // Whether p lies so far outside the box that Contains is false for it.
    static bool OutsideBounds(const Bounds& bounds, Vector2 p);
    // The same answers as above, with the box the caller kept for `points`.
    static bool Contains(std::span<const Vector2> points, const Bounds& bounds, Vector2 p);
    static std::optional<float> Raycast(std::span<const Vector2> points, const Bounds& bounds, Vector2 origin,
                                        Vector2 direction, float maxT);

    // The node's world matrix and the offset a collider's kept world shape was
    // made from. They are compared as bytes: the same bytes make the same shape
    // (values not a number included), and one comparison of the bytes is
    // cheaper than a walk over the values.
    struct Placement {
        bool made = false;
        float matrix[6] = {};
        Vector2 offset;
        // Whether a shape made from this placement still stands for `world` and `offset`.
        bool Holds(const Affine2D& world, Vector2 offset) const;
        void Take(const Affine2D& world, Vector2 offset);
    };
    static bool SameBytes(const void* a, const void* b, size_t size);
};

} // namespace platform::input
