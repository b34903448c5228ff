/*
 * Dresses a group of seven particle systems for a given stage and runs them for a given duration.
 * The constructor reads per-stage gradients and size curves from the template, Awake finds the
 * systems, and Play picks the stage's set, writes it into the systems and starts them through the
 * base root. A system that was not found is logged once in Awake and skipped afterwards, but
 * without the base root nothing is started or stopped.
 */
#include "merge_screen/flask/OrbitingFlameAnimator.h"

#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::MergeScreen::Tools {

namespace {

using platform::particles::Gradient;
using platform::particles::LifetimeCurve;
using platform::particles::ParticleSystem;

// The order is shared with _paths and with the pointer list in Awake; moving an entry in one
// without the others would attach a path to the wrong system.
constexpr const char* kKeys[] = {"baseRoot", "coreFlames", "coreHalo", "sparks", "pulse", "smoke", "glow"};
constexpr int kSparksPerStep = 20;
constexpr float kSmokeSizeFactor = 1.2f;

// A value that is not a string, or that FromHex cannot parse, becomes white instead of failing the
// load.
platform::Color ColorOf(const nlohmann::json& value) {
    if (!value.is_string()) return platform::Color::White();
    return platform::Color::FromHex(value.get<std::string>()).value_or(platform::Color::White());
}

template <class T, class Read>
void ReadStages(platform::scene::ComponentSettings& settings, const char* key, std::array<T, OrbitingFlameAnimator::kStages>& out,
                Read read) {
    const nlohmann::json* raw = settings.GetRaw(key);
    if (!raw || !raw->is_array()) return;
    // Entries beyond the last stage are ignored, and stages the template does not reach keep an
    // empty list of keys.
    for (size_t stage = 0; stage < out.size() && stage < raw->size(); ++stage)
        for (const auto& key : (*raw)[stage]) read(key, out[stage]);
}

} // namespace

OrbitingFlameAnimator::OrbitingFlameAnimator(platform::scene::ComponentSettings& s) {
    for (size_t i = 0; i < _paths.size(); ++i) _paths[i] = s.GetString(kKeys[i], "");
    // Each key must be a JSON object, as value() throws on other types; a missing time counts as 0
    // and a missing colour as white.
    auto gradientKey = [](const nlohmann::json& key, Gradient& gradient) {
        gradient.keys.push_back({key.value("time", 0.0f), ColorOf(key.value("color", nlohmann::json("#FFFFFF")))});
    };
    ReadStages(s, "baseGradients", _baseGradients, gradientKey);
    ReadStages(s, "coreFlameGradients", _coreFlameGradients, gradientKey);
    ReadStages(s, "sparkGradients", _sparkGradients, gradientKey);
    ReadStages(s, "sizeCurves", _sizeCurves, [](const nlohmann::json& key, LifetimeCurve& curve) {
        curve.keys.push_back({key.value("time", 0.0f), key.value("value", 1.0f)});
    });
}

void OrbitingFlameAnimator::Awake() {
    ParticleSystem** systems[] = {&_baseRoot, &_coreFlames, &_coreHalo, &_sparks, &_pulse, &_smoke, &_glow};
    for (size_t i = 0; i < _paths.size(); ++i) {
        platform::scene::Node* at = _paths[i].empty() ? &node() : node().Find(_paths[i]);
        *systems[i] = at ? at->GetComponent<ParticleSystem>() : nullptr;
        if (!*systems[i]) platform::Log::Error("[OrbitingFlameAnimator] no particle system at '{}' for {}", _paths[i], kKeys[i]);
    }
}

// Spreads one burst per stage evenly inside the duration, leaving out both ends, with spark counts
// that shrink each time. For stage 3 and a duration of 4 the bursts fall at 1, 2 and 3, with 60,
// 40 and 20 sparks, or a single particle each for the pulse. Stage 0 gives no bursts.
std::vector<platform::particles::Burst> OrbitingFlameAnimator::Bursts(uint8_t stage, float duration, bool isSparks) {
    std::vector<platform::particles::Burst> bursts;
    for (int i = 0; i < stage; ++i) {
        platform::particles::Burst burst;
        burst.time = duration * static_cast<float>(i + 1) / static_cast<float>(stage + 1);
        burst.minCount = burst.maxCount = isSparks ? (stage - i) * kSparksPerStep : 1;
        burst.probability = 1;
        bursts.push_back(burst);
    }
    return bursts;
}

void OrbitingFlameAnimator::Play(uint8_t stage, float duration) {
    // Clears what is left of an earlier run before its settings are overwritten.
    StopAndClean();
    // The clamp protects the array lookups only: stage 0 borrows the first set and a stage above
    // kStages the last, while the size factor and the bursts use the stage as given.
    const size_t index = static_cast<size_t>(std::clamp<int>(stage, 1, kStages) - 1);
    // Stage 3 is the reference size with a factor of 1; stage 1 comes out at about 0.58.
    const float sizeFactor = std::sqrt(static_cast<float>(stage) / 3.0f);
    for (ParticleSystem* system : {_baseRoot, _coreFlames, _coreHalo, _sparks, _pulse, _smoke, _glow})
        if (system) system->main.duration = duration;
    // Sparks and pulse are left out and keep their own lifetimes, as they are emitted in bursts
    // along the way.
    for (ParticleSystem* system : {_baseRoot, _coreFlames, _coreHalo, _smoke, _glow})
        if (system) system->main.startLifetime = platform::particles::MinMaxFloat::Constant(duration);
    // Our particles leave no trails: what the flame's trails would wear, the particles wear themselves.
    auto colour = [](ParticleSystem* system, const Gradient& gradient) {
        if (!system) return;
        system->colorOverLifetime.enabled = true;
        system->colorOverLifetime.color = gradient;
    };
    colour(_baseRoot, _baseGradients[index]);
    colour(_coreFlames, _coreFlameGradients[index]);
    colour(_coreHalo, _coreFlameGradients[index]);
    colour(_glow, _coreFlameGradients[index]);
    // Sparks and pulse take one fixed colour, the gradient's value at time 0, instead of changing
    // over their lifetime.
    const platform::Color spark = _sparkGradients[index].Evaluate(0);
    for (ParticleSystem* system : {_sparks, _pulse})
        if (system) system->main.startColor = platform::particles::MinMaxColor::Constant(spark);
    auto size = [this, index](ParticleSystem* system, float multiplier) {
        if (!system) return;
        system->sizeOverLifetime.enabled = true;
        system->sizeOverLifetime.size = _sizeCurves[index];
        system->sizeOverLifetime.multiplier = multiplier;
    };
    for (ParticleSystem* system : {_baseRoot, _coreFlames, _coreHalo, _glow}) size(system, sizeFactor);
    size(_smoke, kSmokeSizeFactor * sizeFactor);
    if (_sparks) _sparks->emission.bursts = Bursts(stage, duration, true);
    if (_pulse) _pulse->emission.bursts = Bursts(stage, duration, false);
    // Started last, once every system has its settings for this stage.
    if (_baseRoot) _baseRoot->Play(true);
}

void OrbitingFlameAnimator::StopAndClean() {
    if (_baseRoot) _baseRoot->Stop(true, platform::particles::StopBehavior::StopEmittingAndClear);
}

} // namespace Orchardy::Scripts::MergeScreen::Tools
