#include "platform/input/Physics2D.h"

#include "platform/core/WorldContext.h"
#include "platform/input/Collider2D.h"
#include "platform/input/LayerMask.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace platform::input {
namespace {

bool Eligible(const Collider2D& c, uint32_t layerMask, bool hitTriggers) {
    if (c.isTrigger && !hitTriggers) return false;
    return (LayerMask::Of(c.node().layer()) & layerMask) != 0;
}

// Whether a hit of `a` at `ta` comes before one of `b` at `tb`.
bool InFront(const Collider2D& a, float ta, const Collider2D& b, float tb) {
    const float za = a.node().position().z, zb = b.node().position().z;
    if (za != zb) return za < zb;
    if (ta != tb) return ta < tb;
    return a.enableSerial() > b.enableSerial();
}

void SortFrontToBack(std::vector<RaycastHit2D>& hits) {
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return InFront(*a.collider, a.distance, *b.collider, b.distance);
    });
}

} // namespace

scene::Node* RaycastHit2D::node() const { return collider ? &collider->node() : nullptr; }

Physics2D::Physics2D(WorldContext& world) : registry_(&world.Get<Registry>()) {}

bool Physics2D::queriesHitTriggers() const { return registry_->queriesHitTriggers; }
void Physics2D::setQueriesHitTriggers(bool hit) { registry_->queriesHitTriggers = hit; }

const std::vector<Collider2D*>& Physics2D::colliders() const { return registry_->colliders; }

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                uint32_t layerMask) const {
    const Vector2 dir = direction.Normalized();
    std::vector<RaycastHit2D> hits;
    for (Collider2D* c : registry_->colliders) {
        if (!Eligible(*c, layerMask, registry_->queriesHitTriggers)) continue;
        const std::optional<float> t = c->Raycast(origin, dir, distance);
        if (!t) continue;
        const Vector2 point = origin + dir * *t;
        hits.push_back({c, point, c->NormalAt(point, dir), *t});
    }
    SortFrontToBack(hits);
    return hits;
}

// The merge screen asks for the front hit several times a frame over the
// whole board: it is kept while walking, with no list, sort or normals for the
// hits behind it. Replacing it only when strictly in front keeps the earliest
// of equals, the one the stable sort of RaycastAll puts first.
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) const {
    const Vector2 dir = direction.Normalized();
    Collider2D* front = nullptr;
    float frontT = 0;
    for (Collider2D* c : registry_->colliders) {
        if (!Eligible(*c, layerMask, registry_->queriesHitTriggers)) continue;
        const std::optional<float> t = c->Raycast(origin, dir, distance);
        if (!t || (front && !InFront(*c, *t, *front, frontT))) continue;
        front = c;
        frontT = *t;
    }
    if (!front) return {};
    const Vector2 point = origin + dir * frontT;
    return {front, point, front->NormalAt(point, dir), frontT};
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 worldPoint, uint32_t layerMask) const {
    std::vector<Collider2D*> out;
    for (const RaycastHit2D& hit : RaycastAll(worldPoint, {}, 0, layerMask)) out.push_back(hit.collider);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint, uint32_t layerMask) const {
    return Raycast(worldPoint, {}, 0, layerMask).collider;
}

RaycastHit2D Physics2D::RaycastScreenPoint(const render::OrthographicCamera& camera, Vector2 screenPoint,
                                           uint32_t layerMask) const {
    return Raycast(camera.ScreenToWorldPoint(screenPoint), {}, 0, layerMask);
}

} // namespace platform::input
