/*
 * Tests points and rays against a circle whose world centre and radius are worked out afresh from
 * the node on each query.
 */
#include "platform/input/CircleCollider2D.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace platform::input {

CircleCollider2D::CircleCollider2D(scene::ComponentSettings& settings) {
    offset = settings.GetVector2("offset", {});
    radius = settings.GetFloat("radius", 0.5f);
    isTrigger = settings.GetBool("isTrigger", false);
    if (radius < 0) settings.AddProblem("radius", "must not be negative");
}

Vector2 CircleCollider2D::WorldCentre() const { return node().TransformPoint(offset); }

float CircleCollider2D::WorldRadius() const {
    const Vector3 scale = node().lossyScale();
    // The absolute values keep a mirrored node's radius positive: scale (-2, 1) with radius 0.5
    // gives 1.
    return radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
    const float r = WorldRadius();
    return (worldPoint - WorldCentre()).SqrLength() <= r * r;
}

std::optional<float> CircleCollider2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance) const {
    const Vector2 m = origin - WorldCentre();
    const float r = WorldRadius();
    const float c = m.SqrLength() - r * r;
    if (c <= 0) return 0.0f;
    // Solves t*t + 2*b*t + c = 0 for the nearer root, which relies on a unit direction. From (-3,
    // 0) along (1, 0) to a circle of radius 1 at the origin, c is 8, b is -3, the discriminant is
    // 1 and t is 3 - 1 = 2.
    const float b = Vector2::Dot(m, direction);
    const float discriminant = b * b - c;
    if (b > 0 || discriminant < 0 || direction.SqrLength() == 0) return std::nullopt;
    const float t = -b - std::sqrt(discriminant);
    if (t > maxDistance) return std::nullopt;
    return t;
}

Vector2 CircleCollider2D::NormalAt(Vector2 worldPoint, Vector2 direction) const {
    const Vector2 n = (worldPoint - WorldCentre()).Normalized();
    return n.SqrLength() > 0 ? n : -direction;
}

} // namespace platform::input
