#pragma once
#include "platform/input/Collider2D.h"
#include "platform/input/PolygonShape.h"

#include <vector>

namespace platform::scene {
class ComponentSettings;
}

namespace platform::input {

// A simple polygon through `points` (local, shifted by `offset`), either winding.
class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D() = default;
    // "offset" [x, y], "points" [[x, y], ...] (at least 3), "isTrigger".
    explicit PolygonCollider2D(scene::ComponentSettings& settings);

    std::vector<Vector2> points;

    bool OverlapPoint(Vector2 worldPoint) const override;
    std::optional<float> Raycast(Vector2 origin, Vector2 direction, float maxDistance) const override;
    Vector2 NormalAt(Vector2 worldPoint, Vector2 direction) const override;

private:
    struct WorldOutline {
        PolygonShape::Placement placement;
        std::vector<Vector2> local;
        std::vector<Vector2> points;
        PolygonShape::Bounds bounds;
    };
    // The outline in world space as the node stands now.
    const WorldOutline& World() const;

    mutable WorldOutline outline_;
};

} // namespace platform::input
