/*
 * Declares a circle collider that stores its radius in local space and derives its world centre
 * and size from the node whenever it is queried.
 */
#pragma once
#include "platform/input/Collider2D.h"

namespace platform::scene {
class ComponentSettings;
}

namespace platform::input {

// A circle of `radius` around `offset`.
class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() = default;
    // "offset" [x, y], "radius", "isTrigger".
    explicit CircleCollider2D(scene::ComponentSettings& settings);

    // In local units, before the node's scale is applied.
    float radius = 0.5f;

    bool OverlapPoint(Vector2 worldPoint) const override;
    std::optional<float> Raycast(Vector2 origin, Vector2 direction, float maxDistance) const override;
    Vector2 NormalAt(Vector2 worldPoint, Vector2 direction) const override;

private:
    Vector2 WorldCentre() const;
    float WorldRadius() const;
};

} // namespace platform::input
