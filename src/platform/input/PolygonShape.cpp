#include "platform/input/PolygonShape.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform::input {
namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len = ab.SqrLength();
    const float t = len > 0 ? std::fmax(0.0f, std::fmin(1.0f, Vector2::Dot(p - a, ab) / len)) : 0.0f;
    return Vector2::Distance(p, a + ab * t);
}

float SignedArea(std::span<const Vector2> pts) {
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) area += Cross(pts[i], pts[(i + 1) % pts.size()]);
    return area / 2;
}

} // namespace

PolygonShape::Bounds PolygonShape::BoundsOf(std::span<const Vector2> pts) {
    Bounds box;
    if (pts.empty()) return box;
    box = {pts[0].x, pts[0].x, pts[0].y, pts[0].y, true};
    for (const Vector2 q : pts) {
        if (std::isnan(q.x) || std::isnan(q.y)) return Bounds{};
        box.minX = q.x < box.minX ? q.x : box.minX;
        box.maxX = q.x > box.maxX ? q.x : box.maxX;
        box.minY = q.y < box.minY ? q.y : box.minY;
        box.maxY = q.y > box.maxY ? q.y : box.maxY;
    }
    // A point this far outside the box of the points is neither within the
    // edge tolerance of any edge (below 1e-5) nor counted inside: a ray to its
    // right crosses the outline an even number of times or not at all. The
    // margin is well above the rounding of the edge tests at the coordinates
    // involved, so the answer is the one the edge walk would give, without its
    // square roots. Widened here once, not at each of the many points tested.
    const float extent =
        std::fmax(std::fmax(std::fabs(box.minX), std::fabs(box.maxX)), std::fmax(std::fabs(box.minY), std::fabs(box.maxY)));
    const float margin = 1e-3f + 1e-4f * extent;
    box.outMinX = box.minX - margin;
    box.outMaxX = box.maxX + margin;
    box.outMinY = box.minY - margin;
    box.outMaxY = box.maxY + margin;
    return box;
}

bool PolygonShape::OutsideBounds(const Bounds& box, Vector2 p) {
    if (!box.usable) return false;
    // A point not a number compares false throughout and goes on to the edge walk.
    return p.x < box.outMinX || p.x > box.outMaxX || p.y < box.outMinY || p.y > box.outMaxY;
}

bool PolygonShape::Contains(std::span<const Vector2> pts, Vector2 p) { return Contains(pts, BoundsOf(pts), p); }

bool PolygonShape::Contains(std::span<const Vector2> pts, const Bounds& bounds, Vector2 p) {
    if (pts.size() < 3) return false;
    if (OutsideBounds(bounds, p)) return false;
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        if (DistanceToSegment(p, pts[j], pts[i]) < 1e-5f) return true;
        const bool crosses = (pts[i].y > p.y) != (pts[j].y > p.y);
        if (crosses && p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) inside = !inside;
    }
    return inside;
}

std::optional<float> PolygonShape::Raycast(std::span<const Vector2> pts, Vector2 origin, Vector2 direction, float maxT) {
    return Raycast(pts, BoundsOf(pts), origin, direction, maxT);
}

std::optional<float> PolygonShape::Raycast(std::span<const Vector2> pts, const Bounds& bounds, Vector2 origin,
                                          Vector2 direction, float maxT) {
    if (pts.size() < 3) return std::nullopt;
    if (Contains(pts, bounds, origin)) return 0.0f;
    if (direction.SqrLength() == 0) return std::nullopt;
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vector2 edge = pts[i] - pts[j];
        const float denom = Cross(direction, edge);
        if (std::fabs(denom) < 1e-12f) continue;
        const Vector2 diff = pts[j] - origin;
        const float t = Cross(diff, edge) / denom;
        const float u = Cross(diff, direction) / denom;
        if (t >= 0 && t <= maxT && u >= 0 && u <= 1 && t < best) best = t;
    }
    if (std::isinf(best)) return std::nullopt;
    return best;
}

Vector2 PolygonShape::EdgeNormal(std::span<const Vector2> pts, Vector2 p) {
    if (pts.size() < 2) return {};
    float bestDistance = std::numeric_limits<float>::infinity();
    Vector2 normal;
    // Counter-clockwise polygons have their outside on the right of each edge.
    const float winding = SignedArea(pts) >= 0 ? 1.0f : -1.0f;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const float d = DistanceToSegment(p, pts[j], pts[i]);
        if (d >= bestDistance) continue;
        bestDistance = d;
        const Vector2 edge = pts[i] - pts[j];
        normal = Vector2{edge.y, -edge.x}.Normalized() * winding;
    }
    return normal;
}

bool PolygonShape::SameBytes(const void* a, const void* b, size_t size) {
    return size == 0 || std::memcmp(a, b, size) == 0;
}

bool PolygonShape::Placement::Holds(const Affine2D& world, Vector2 at) const {
    const float m[6] = {world.a, world.b, world.c, world.d, world.tx, world.ty};
    return made && SameBytes(m, matrix, sizeof m) && SameBytes(&at, &offset, sizeof at);
}

void PolygonShape::Placement::Take(const Affine2D& world, Vector2 at) {
    const float m[6] = {world.a, world.b, world.c, world.d, world.tx, world.ty};
    std::copy(m, m + 6, matrix);
    offset = at;
    made = true;
}

} // namespace platform::input
