#pragma once
#include <string>

namespace platform::particles {
class ParticleSystem;
}

namespace Orchardy::Scripts::Events::Ruvara {

// Particle effects that ride along flying items (trails, landing bursts),
// pooled per template and handed out in turn.
class IRuvaraFlightFxPool {
public:
    virtual ~IRuvaraFlightFxPool() = default;
    // Inactive instances until the template's pool holds `count`; nothing for a missing template.
    virtual void Prewarm(const std::string& templateAddress, int count) = 0;
    // The next instance, active and cleared with its children; null for a missing template.
    virtual platform::particles::ParticleSystem* Take(const std::string& templateAddress) = 0;
    // Back under the pool's root, keeping its world position.
    virtual void Park(platform::particles::ParticleSystem* instance) = 0;
};

} // namespace Orchardy::Scripts::Events::Ruvara
