#pragma once
#include "platform/particles/ParticleModules.h"
#include "platform/scene/Component.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::MergeScreen::Tools {

// The flame that circles the flask as it breaks: seven particle systems (the
// base root holds the others), coloured and sized by the stage reached, with
// as many spark and pulse bursts as the stage.
//
// Template settings: child paths "baseRoot", "coreFlames", "coreHalo",
// "sparks", "pulse", "smoke", "glow"; per stage 1 to 3 (arrays of three)
// "baseGradients", "coreFlameGradients", "sparkGradients" (each a list of
// {"time", "color"} keys) and "sizeCurves" (lists of {"time", "value"} keys).
class OrbitingFlameAnimator final : public platform::scene::Component {
public:
    static constexpr int kStages = 3;

    explicit OrbitingFlameAnimator(platform::scene::ComponentSettings& settings);

    void Play(uint8_t stage, float duration);
    void StopAndClean();

    // The bursts a stage gives the sparks (fewer each time) or the pulse (one particle each).
    static std::vector<platform::particles::Burst> Bursts(uint8_t stage, float duration, bool isSparks);

    platform::particles::ParticleSystem* baseRoot() const { return _baseRoot; }
    platform::particles::ParticleSystem* sparks() const { return _sparks; }
    platform::particles::ParticleSystem* pulse() const { return _pulse; }
    platform::particles::ParticleSystem* smoke() const { return _smoke; }
    platform::particles::ParticleSystem* coreFlames() const { return _coreFlames; }

protected:
    void Awake() override;

private:
    std::array<std::string, 7> _paths;
    platform::particles::ParticleSystem* _baseRoot = nullptr;
    platform::particles::ParticleSystem* _coreFlames = nullptr;
    platform::particles::ParticleSystem* _coreHalo = nullptr;
    platform::particles::ParticleSystem* _sparks = nullptr;
    platform::particles::ParticleSystem* _pulse = nullptr;
    platform::particles::ParticleSystem* _smoke = nullptr;
    platform::particles::ParticleSystem* _glow = nullptr;
    std::array<platform::particles::Gradient, kStages> _baseGradients, _coreFlameGradients, _sparkGradients;
    std::array<platform::particles::LifetimeCurve, kStages> _sizeCurves;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
