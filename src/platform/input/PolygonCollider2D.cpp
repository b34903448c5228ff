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

std::vector<Vector2> PolygonCollider2D::WorldPoints() const {
    std::vector<Vector2> out;
    out.reserve(points.size());
    for (const Vector2 p : points) out.push_back(node().TransformPoint(p + offset));
    return out;
}

bool PolygonCollider2D::OverlapPoint(Vector2 worldPoint) const { return PolygonShape::Contains(WorldPoints(), worldPoint); }

std::optional<float> PolygonCollider2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance) const {
    return PolygonShape::Raycast(WorldPoints(), origin, direction, maxDistance);
}

Vector2 PolygonCollider2D::NormalAt(Vector2 worldPoint, Vector2) const {
    return PolygonShape::EdgeNormal(WorldPoints(), worldPoint);
}

} // namespace platform::input
