/*
 * Measures the world area of a prop's collider so that hints can stand on top of it. The
 * collider's shape is first reduced to outline points in its own node's space, then those points
 * are moved to world space and enclosed in a box. The top-centre look-up builds on that box and
 * falls back to the node's position when there is none.
 */
#include "mini_merge/input/MiniMergeWorldTapTargets.h"

#include "platform/input/BoxCollider2D.h"
#include "platform/input/CircleCollider2D.h"
#include "platform/input/PolygonCollider2D.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Orchardy::Scripts::MiniMerge {

namespace {

using platform::Vector2;

// The shape's outline points in its node's space.
std::vector<Vector2> Outline(const platform::input::Collider2D& collider) {
    // The offset is added to every point. A box of size 2 by 4 with offset (1, 0) gives corners
    // from (0, -2) to (2, 2). A shape of another kind, or a polygon without points, gives an empty
    // list.
    const Vector2 o = collider.offset;
    if (const auto* box = dynamic_cast<const platform::input::BoxCollider2D*>(&collider)) {
        const Vector2 h{box->size.x / 2, box->size.y / 2};
        return {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
    }
    if (const auto* circle = dynamic_cast<const platform::input::CircleCollider2D*>(&collider)) {
        const float r = circle->radius;
        return {{o.x - r, o.y - r}, {o.x + r, o.y + r}};
    }
    std::vector<Vector2> points;
    if (const auto* polygon = dynamic_cast<const platform::input::PolygonCollider2D*>(&collider))
        for (const Vector2 p : polygon->points) points.push_back({o.x + p.x, o.y + p.y});
    return points;
}

} // namespace

bool MiniMergeWorldTapTargets::TryEvaluateTapArea(const platform::scene::Component& component, platform::Bounds& bounds) {
    const platform::scene::Node& node = component.node();
    const auto* collider = node.GetComponentInChildren<platform::input::Collider2D>();
    const std::vector<Vector2> outline = collider ? Outline(*collider) : std::vector<Vector2>{};
    // An empty outline is treated like a missing collider, and `bounds` is left untouched.
    if (outline.empty()) return false;
    // The limits start inverted, so the first point sets all four.
    float minX = std::numeric_limits<float>::max(), maxX = -minX, minY = minX, maxY = -minX;
    for (const Vector2 p : outline) {
        // Uses the collider's own node, since the collider may sit on a child with a transform of
        // its own.
        const Vector2 world = collider->node().TransformPoint(p);
        minX = std::min(minX, world.x);
        maxX = std::max(maxX, world.x);
        minY = std::min(minY, world.y);
        maxY = std::max(maxY, world.y);
    }
    bounds = platform::Bounds::MinMax({minX, minY, 0}, {maxX, maxY, 0});
    return true;
}

platform::Vector3 MiniMergeWorldTapTargets::EvaluateTapAreaTop(const platform::scene::Component& component) {
    platform::Bounds bounds;
    if (!TryEvaluateTapArea(component, bounds)) return component.node().position();
    return {bounds.center.x, bounds.max().y, 0};
}

} // namespace Orchardy::Scripts::MiniMerge
