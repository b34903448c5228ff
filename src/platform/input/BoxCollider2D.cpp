#include "platform/input/BoxCollider2D.h"

#include "platform/input/PolygonShape.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"

namespace platform::input {

BoxCollider2D::BoxCollider2D(scene::ComponentSettings& settings) {
    offset = settings.GetVector2("offset", {});
    size = settings.GetVector2("size", {1, 1});
    isTrigger = settings.GetBool("isTrigger", false);
    if (size.x < 0 || size.y < 0) settings.AddProblem("size", "must not be negative");
}

std::array<Vector2, 4> BoxCollider2D::WorldCorners() const {
    const Vector2 h = size * 0.5f;
    return {node().TransformPoint(offset + Vector2{-h.x, -h.y}), node().TransformPoint(offset + Vector2{h.x, -h.y}),
            node().TransformPoint(offset + Vector2{h.x, h.y}), node().TransformPoint(offset + Vector2{-h.x, h.y})};
}

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    const auto corners = WorldCorners();
    return PolygonShape::Contains(corners, worldPoint);
}

std::optional<float> BoxCollider2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance) const {
    const auto corners = WorldCorners();
    return PolygonShape::Raycast(corners, origin, direction, maxDistance);
}

Vector2 BoxCollider2D::NormalAt(Vector2 worldPoint, Vector2) const {
    const auto corners = WorldCorners();
    return PolygonShape::EdgeNormal(corners, worldPoint);
}

} // namespace platform::input
