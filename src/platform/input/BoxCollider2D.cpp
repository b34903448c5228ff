#include "platform/input/BoxCollider2D.h"

#include "platform/input/PolygonShape.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace platform::input {

BoxCollider2D::BoxCollider2D(scene::ComponentSettings& settings) {
    offset = settings.GetVector2("offset", {});
    size = settings.GetVector2("size", {1, 1});
    isTrigger = settings.GetBool("isTrigger", false);
    if (size.x < 0 || size.y < 0) settings.AddProblem("size", "must not be negative");
}

// A tap or drag over the board tests every box on it, most of which stand
// still: the corners and their bounds are made again only when the node's
// world matrix, the offset or the size differ from those they were made of.
const BoxCollider2D::WorldBox& BoxCollider2D::World() const {
    const Affine2D& world = node().worldMatrix();
    WorldBox& kept = box_;
    if (kept.placement.Holds(world, offset) && PolygonShape::SameBytes(&size, &kept.size, sizeof size)) return kept;
    kept.placement.Take(world, offset);
    kept.size = size;
    const Vector2 h = size * 0.5f;
    kept.corners = {world.TransformPoint(offset + Vector2{-h.x, -h.y}), world.TransformPoint(offset + Vector2{h.x, -h.y}),
                    world.TransformPoint(offset + Vector2{h.x, h.y}), world.TransformPoint(offset + Vector2{-h.x, h.y})};
    kept.bounds = PolygonShape::BoundsOf(kept.corners);
    return kept;
}

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    const WorldBox& box = World();
    return PolygonShape::Contains(box.corners, box.bounds, worldPoint);
}

std::optional<float> BoxCollider2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance) const {
    const WorldBox& box = World();
    return PolygonShape::Raycast(box.corners, box.bounds, origin, direction, maxDistance);
}

Vector2 BoxCollider2D::NormalAt(Vector2 worldPoint, Vector2) const {
    return PolygonShape::EdgeNormal(World().corners, worldPoint);
}

} // namespace platform::input
