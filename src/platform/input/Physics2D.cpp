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

void SortFrontToBack(std::vector<RaycastHit2D>& hits) {
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        const float za = a.collider->node().position().z, zb = b.collider->node().position().z;
        if (za != zb) return za < zb;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->enableSerial() > b.collider->enableSerial();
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

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) const {
    const auto hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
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
