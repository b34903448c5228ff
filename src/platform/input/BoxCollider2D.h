#pragma once
#include "platform/input/Collider2D.h"
#include "platform/input/PolygonShape.h"

#include <array>

namespace platform::scene {
class ComponentSettings;
}

namespace platform::input {

// A rectangle of `size` centred on `offset`.
class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() = default;
    // "offset" [x, y], "size" [w, h], "isTrigger".
    explicit BoxCollider2D(scene::ComponentSettings& settings);

    Vector2 size{1, 1};

    bool OverlapPoint(Vector2 worldPoint) const override;
    std::optional<float> Raycast(Vector2 origin, Vector2 direction, float maxDistance) const override;
    Vector2 NormalAt(Vector2 worldPoint, Vector2 direction) const override;

private:
    struct WorldBox {
        PolygonShape::Placement placement;
        Vector2 size;
        std::array<Vector2, 4> corners;
        PolygonShape::Bounds bounds;
    };
    // The corners in world space as the node stands now.
    const WorldBox& World() const;
    mutable WorldBox box_;
};

} // namespace platform::input
