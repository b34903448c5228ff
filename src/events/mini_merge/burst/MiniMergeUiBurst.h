#pragma once
#include "platform/math/Vector.h"

#include <vector>

namespace platform::scene {
class Node;
}
namespace platform::particles {
class ParticleSystem;
class ParticleSystemGraphic;
} // namespace platform::particles
namespace platform::ui {
class RectTransform;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// A one-off burst of the particle systems authored under a root: each system
// emits, on request, as many particles as its bursts would, at a given point.
// Systems drawn inside a canvas by a UI particle host emit in the host's
// scaled space. The views keep one per effect and call Emit for each burst.
class MiniMergeUiBurst {
public:
    explicit MiniMergeUiBurst(platform::scene::Node& root);

    // At the world position of the rectangle's centre.
    void Emit(const platform::ui::RectTransform& rect);
    void Emit(platform::Vector3 worldCenter);
    platform::Vector3 ToSimulationSpace(platform::Vector3 world) const;

    const std::vector<platform::particles::ParticleSystem*>& systems() const { return _systems; }
    const std::vector<int>& counts() const { return _counts; }
    // Sums each system's burst counts (the constant part, cut to an integer).
    static int BurstCountOf(const platform::particles::ParticleSystem& system);
    // Divides by the host's scale, leaving an axis scaled by zero as it was.
    static platform::Vector3 Unscale(platform::Vector3 world, platform::Vector3 scale);

private:
    std::vector<platform::particles::ParticleSystem*> _systems;
    std::vector<int> _counts;
    platform::particles::ParticleSystemGraphic* _uiParticle = nullptr;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
