/*
 * A rectangle stored as its lower corner plus a size, with point and overlap tests that treat the
 * border differently.
 */
#pragma once
#include "platform/math/Vector.h"

#include <algorithm>

namespace platform {

// Axis-aligned, y up, as rect transforms and cameras use it.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    // Expects min not above max on either axis; swapped corners give a negative size, and Contains
    // then rejects every point.
    static constexpr Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so a point on the border shared by two adjacent rects is in
    // both.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    // Strict comparisons: {0, 0, 10, 10} and {10, 0, 5, 5} only touch, and 10 < 10 fails.
    constexpr bool Overlaps(const Rect& o) const {
        return o.x < x + width && o.x + o.width > x && o.y < y + height && o.y + o.height > y;
    }
    // {0, 0, 10, 10} with {6, 4, 10, 10} gives {6, 4, 4, 6}. With no common area the result has
    // zero size but still a position, so test its size for emptiness, not Contains.
    constexpr Rect Intersect(const Rect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
        return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{x0, y0, 0, 0};
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace platform
