#pragma once
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <optional>
#include <vector>

namespace platform::input {

// A 2D shape on a node that taps and rays can hit. Its layer and tag are its
// node's. Only colliders that are enabled on an active node take part.
// Shapes are defined in the node's local space (plus `offset`) and follow
// its world transform; circles scale by the larger axis.
class Collider2D : public scene::Component {
public:
    ~Collider2D() override;

    Vector2 offset;
    // Triggers are hit too unless the world's Physics2D stops querying them.
    bool isTrigger = false;

    virtual bool OverlapPoint(Vector2 worldPoint) const = 0;
    // Distance along the unit `direction` from `origin` to the shape, 0 when
    // the origin is inside; nothing when the ray misses within `maxDistance`.
    virtual std::optional<float> Raycast(Vector2 origin, Vector2 direction, float maxDistance) const = 0;
    // Outward normal at a point on the boundary (or the ray's reverse inside).
    virtual Vector2 NormalAt(Vector2 worldPoint, Vector2 direction) const = 0;

    // Enable order, newest highest; breaks ties in hit order.
    uint64_t enableSerial() const { return serial_; }

protected:
    Collider2D() = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    uint64_t serial_ = 0;
    // The world's list while enabled.
    std::vector<Collider2D*>* listedIn_ = nullptr;
};

} // namespace platform::input
