/*
 * Plays an effect by emitting particles by hand: construction gathers the particle systems under a
 * root, works out how many particles each owes, and activates the root. Both Emit forms end in the
 * same loop, which converts one world centre into the space each system simulates in.
 */
#include "events/mini_merge/burst/MiniMergeUiBurst.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleSystemGraphic.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using platform::particles::ParticleSystem;
using platform::particles::SimulationSpace;

MiniMergeUiBurst::MiniMergeUiBurst(platform::scene::Node& root) {
    _systems = root.GetComponentsInChildren<ParticleSystem>(true);
    // Counts are taken once here and matched to _systems by index, so the two vectors must keep
    // the same length and order. Later changes to a system's bursts don't alter what Emit
    // releases.
    for (const ParticleSystem* system : _systems) _counts.push_back(BurstCountOf(*system));
    _uiParticle = root.GetComponentInParent<platform::particles::ParticleSystemGraphic>(true);
    root.SetActive(true);
}

int MiniMergeUiBurst::BurstCountOf(const ParticleSystem& system) {
    int count = 0;
    for (const auto& burst : system.emission.bursts) count += burst.minCount;
    return count;
}

platform::Vector3 MiniMergeUiBurst::Unscale(platform::Vector3 world, platform::Vector3 scale) {
    auto divide = [](float value, float by) { return std::abs(by) < 1e-6f ? value : value / by; };
    return {divide(world.x, scale.x), divide(world.y, scale.y), divide(world.z, scale.z)};
}

platform::Vector3 MiniMergeUiBurst::ToSimulationSpace(platform::Vector3 world) const {
    // Without a host the point passes through unchanged. With one, a parent scale of 0.5 turns
    // world x 3 into 6.
    if (!_uiParticle) return world;
    const platform::scene::Node* parent = _uiParticle->node().parent();
    return Unscale(world, parent ? parent->lossyScale() : platform::Vector3::One());
}

void MiniMergeUiBurst::Emit(platform::Vector3 worldCenter) {
    const platform::Vector3 simulated = ToSimulationSpace(worldCenter);
    for (size_t i = 0; i < _systems.size(); ++i) {
        ParticleSystem* system = _systems[i];
        if (!system || _counts[i] <= 0) continue;
        // The local branch starts from worldCenter, not simulated, because the system's own
        // inverse matrix already includes the scale above it; using the divided point would count
        // that scale twice.
        const platform::Vector2 at = system->main.simulationSpace == SimulationSpace::World
                                         ? platform::Vector2{simulated.x, simulated.y}
                                         : system->node().worldToLocalMatrix().TransformPoint({worldCenter.x, worldCenter.y});
        system->Emit(_counts[i], at);
    }
}

void MiniMergeUiBurst::Emit(const platform::ui::RectTransform& rect) {
    platform::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre.
    Emit(platform::Vector3{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, (corners[0].z + corners[2].z) / 2});
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
