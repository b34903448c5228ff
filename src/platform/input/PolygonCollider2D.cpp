#include "platform/input/PolygonCollider2D.h"

#include "platform/input/PolygonShape.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"

#include <nlohmann/json.hpp>


namespace platform::input {

PolygonCollider2D::PolygonCollider2D(scene::ComponentSettings& settings) {
    offset = settings.GetVector2("offset", {});
    isTrigger = settings.GetBool("isTrigger", false);
    const nlohmann::json* raw = settings.GetRaw("points");
    if (!raw) return;
    bool ok = raw->is_array() && raw->size() >= 3;
    for (size_t i = 0; ok && i < raw->size(); ++i) {
        const auto& p = (*raw)[i];
        ok = p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number();
        if (ok) points.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    if (!ok) {
        points.clear();
        settings.AddProblem("points", "expected at least three [x, y] points");
    }
}

static_assert(sizeof(Vector2) == 2 * sizeof(float), "points are compared as their floats' bytes");

// Every tap and drag tests each collider of the board, most of which stand
// still: the world outline and its box are made again only when the node's
// world matrix, the offset or the points differ from those they were made of.
const PolygonCollider2D::WorldOutline& PolygonCollider2D::World() const {
    const Affine2D& world = node().worldMatrix();
    WorldOutline& kept = outline_;
    if (kept.placement.Holds(world, offset) && kept.local.size() == points.size() &&
        PolygonShape::SameBytes(points.data(), kept.local.data(), points.size() * sizeof(Vector2)))
        return kept;
    kept.placement.Take(world, offset);
    kept.local = points;
    kept.points.clear();
    for (const Vector2 p : points) kept.points.push_back(world.TransformPoint(p + offset));
    kept.bounds = PolygonShape::BoundsOf(kept.points);
    return kept;
}

bool PolygonCollider2D::OverlapPoint(Vector2 worldPoint) const {
    const WorldOutline& outline = World();
    return PolygonShape::Contains(outline.points, outline.bounds, worldPoint);
}

std::optional<float> PolygonCollider2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance) const {
    const WorldOutline& outline = World();
    return PolygonShape::Raycast(outline.points, outline.bounds, origin, direction, maxDistance);
}

Vector2 PolygonCollider2D::NormalAt(Vector2 worldPoint, Vector2) const {
    return PolygonShape::EdgeNormal(World().points, worldPoint);
}

} // namespace platform::input
