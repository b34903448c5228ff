#pragma once
#include "platform/math/Vector.h"

#include <cstdint>
#include <limits>
#include <vector>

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

// Queries over every enabled collider on an active node. A layer mask has
// bit n set for node layer n (0..31). Hits come front to back: lower world
// z first (z grows away from the viewer), then shorter distance along the
// ray, then the collider enabled last (what was added on top wins).
class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Whether triggers are hit; true unless turned off.
    static bool queriesHitTriggers;

    // A zero direction tests the origin only (what a tap under a camera
    // looking down z is).
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                uint32_t layerMask = kAllLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                uint32_t layerMask = kAllLayers);
    static Collider2D* OverlapPoint(Vector2 worldPoint, uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint, uint32_t layerMask = kAllLayers);

    // A screen pixel (origin bottom-left) through `camera` to the world, then
    // the colliders there; the hit's point is that world point.
    static RaycastHit2D RaycastScreenPoint(const render::OrthographicCamera& camera, Vector2 screenPoint,
                                           uint32_t layerMask = kAllLayers);

    static const std::vector<Collider2D*>& colliders();

private:
    friend class Collider2D;
    static void Add(Collider2D* collider);
    static void Remove(Collider2D* collider);
};

} // namespace platform::input
