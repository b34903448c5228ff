#pragma once
#include "platform/math/Vector.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace platform {
class WorldContext;
}
namespace platform::render {
class OrthographicCamera;
}
namespace platform::scene {
class Node;
}

namespace platform::input {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
    scene::Node* node() const;
};

// Queries over every enabled collider on an active node of one game (the
// colliders of the world it is made for; another game in the same process
// has its own). A layer mask has bit n set for node layer n (0..31). Hits
// come front to back: lower world z first (z grows away from the viewer),
// then shorter distance along the ray, then the collider enabled last (what
// was added on top wins). Cheap to make: it only points at the world's list.
class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit Physics2D(WorldContext& world);

    // Whether triggers are hit; true unless turned off, for the whole world.
    bool queriesHitTriggers() const;
    void setQueriesHitTriggers(bool hit);

    // A zero direction tests the origin only (what a tap under a camera
    // looking down z is).
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                         uint32_t layerMask = kAllLayers) const;
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                         uint32_t layerMask = kAllLayers) const;
    Collider2D* OverlapPoint(Vector2 worldPoint, uint32_t layerMask = kAllLayers) const;
    std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint, uint32_t layerMask = kAllLayers) const;

    // A screen pixel (origin bottom-left) through `camera` to the world, then
    // the colliders there; the hit's point is that world point.
    RaycastHit2D RaycastScreenPoint(const render::OrthographicCamera& camera, Vector2 screenPoint,
                                    uint32_t layerMask = kAllLayers) const;

    // Enabled colliders in the order they were enabled.
    const std::vector<Collider2D*>& colliders() const;

    // One world's colliders; Collider2D lists itself here while enabled.
    struct Registry {
        std::vector<Collider2D*> colliders;
        uint64_t nextSerial = 1;
        bool queriesHitTriggers = true;
    };

private:
    Registry* registry_;
};

} // namespace platform::input
