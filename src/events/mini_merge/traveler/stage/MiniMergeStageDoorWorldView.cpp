/*
 * Shows a stage door as locked or opened and plays the change between the two. SetLocked switches
 * at once, while PlayUnlock runs the portal effect, whose callback reveals the opened door, starts
 * the ring and fires _impacted. The ring's settings feed both the particle system and
 * EvaluateRingArrival, so things timed by the latter match the ring that is drawn. Node pointers
 * come from Resolve, and any of them may be null, in which case that part is left out.
 */
#include "events/mini_merge/traveler/stage/MiniMergeStageDoorWorldView.h"

#include "events/mini_merge/traveler/stage/OpenGateVfx.h"
#include "mini_merge/input/MiniMergeWorldTapTargets.h"

#include "platform/particles/ParticleModules.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/CompletedTasks.h"
#include "platform/tween/TweenTask.h"
#include "platform/view/Drawable.h"
#include "platform/view/SpriteRenderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {

using CurveKey = MiniMergeStageDoorWorldView::CurveKey;

// Reads a curve from the settings. An absent key quietly gives the fallback, while an empty array
// or one bad entry rejects the whole curve and records a problem. Keys are not sorted here, and
// EvaluateCurve needs them in ascending time.
std::vector<CurveKey> CurveSetting(platform::scene::ComponentSettings& s, const char* key, std::vector<CurveKey> fallback) {
    const nlohmann::json* raw = s.GetRaw(key);
    if (!raw) return fallback;
    std::vector<CurveKey> keys;
    bool ok = raw->is_array() && !raw->empty();
    if (ok)
        for (const auto& k : *raw) {
            if (!k.is_array() || k.size() < 2 || k.size() > 4) {
                ok = false;
                break;
            }
            CurveKey key;
            // The order of these pointers is the order of the numbers in an entry. Numbers left
            // out keep the defaults of CurveKey, so [0.15, 0.8] sets only time and value.
            float* fields[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
            for (size_t i = 0; i < k.size() && ok; ++i) {
                if (!k[i].is_number()) ok = false;
                else *fields[i] = k[i].get<float>();
            }
            keys.push_back(key);
        }
    if (!ok) {
        s.AddProblem(key, "expected [[time, value(, inTangent, outTangent)], ...]");
        return fallback;
    }
    return keys;
}

} // namespace

// Cubic Hermite interpolation between the two keys around the time, holding the end values outside
// the range. For keys [0, 0, 0, 6] and [0.3, 0.85, 0.9, 0.9] at time 0.15, s is 0.5 and the result
// is 0 + 0.125 * 0.3 * 6 + 0.5 * 0.85 - 0.125 * 0.3 * 0.9, about 0.616.
float MiniMergeStageDoorWorldView::EvaluateCurve(const std::vector<CurveKey>& keys, float time) {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    size_t i = 1;
    while (i < keys.size() && keys[i].time < time) ++i;
    const CurveKey& a = keys[i - 1];
    const CurveKey& b = keys[i];
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    // The tangents are slopes per unit of time, so they are multiplied by the span below once s
    // runs from 0 to 1.
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * span * b.inTangent;
}

// Keeps the times and values of the curve and drops its tangents, so alpha runs straight between
// keys. An empty curve gives full opacity throughout.
MiniMergeStageDoorWorldView::AlphaGradient MiniMergeStageDoorWorldView::EvaluateAlphaGradient(const std::vector<CurveKey>& curve) {
    AlphaGradient gradient;
    gradient.colorKeys = {{0, platform::Color::White()}, {1, platform::Color::White()}};
    if (curve.empty()) {
        gradient.alphaKeys = {{0, 1}, {1, 1}};
        return gradient;
    }
    // A gradient gets two to eight keys. A single key is repeated to make two, and of ten keys the
    // last two are dropped.
    const size_t count = std::clamp<size_t>(curve.size(), 2, 8);
    const size_t last = curve.size() - 1;
    for (size_t i = 0; i < count; ++i) {
        const CurveKey& key = curve[std::min(i, last)];
        gradient.alphaKeys.push_back({key.time, key.value});
    }
    return gradient;
}

// The colour stays white at every key, so the gradient changes only the opacity.
platform::particles::Gradient MiniMergeStageDoorWorldView::ToParticleGradient(const AlphaGradient& gradient) {
    platform::particles::Gradient out;
    for (const auto& key : gradient.alphaKeys) {
        platform::Color white = platform::Color::White();
        white.a = key.alpha;
        out.keys.push_back({key.time, white});
    }
    return out;
}

MiniMergeStageDoorWorldView::MiniMergeStageDoorWorldView(platform::scene::ComponentSettings& s)
    : _lockedPath(s.GetString("lockedRoot", "")),
      _unlockedPath(s.GetString("unlockedRoot", "")),
      _openVfxPath(s.GetString("openVfx", "")),
      _ringPath(s.GetString("ring", "")),
      _ringStartSize(s.GetFloat("ringStartSize", 40)),
      _ringLifetime(s.GetFloat("ringLifetime", 0.9f)),
      _ringSizeOverLifetime(CurveSetting(s, "ringSizeOverLifetime", {{0, 0, 0, 6}, {0.3f, 0.85f, 0.9f, 0.9f}, {1, 1, 0, 0}})),
      _ringAlphaOverLifetime(CurveSetting(s, "ringAlphaOverLifetime", {{0, 1}, {0.15f, 0.8f}, {0.55f, 0}})),
      _ringRadiusFactor(s.GetFloat("ringRadiusFactor", 0.5f)),
      _punchStrength(s.GetFloat("punchStrength", 0.25f)),
      _punchDuration(s.GetFloat("punchDuration", 0.45f)),
      _punchLead(s.GetFloat("punchLead", 0)) {}

void MiniMergeStageDoorWorldView::Resolve() {
    if (_resolved) return;
    _resolved = true;
    const auto find = [this](const std::string& path) { return path.empty() ? nullptr : node().Find(path); };
    _lockedRoot = find(_lockedPath);
    _unlockedRoot = find(_unlockedPath);
    if (platform::scene::Node* vfx = find(_openVfxPath)) _openVfx = vfx->GetComponent<OpenGateVfx>();
    if (platform::scene::Node* ring = find(_ringPath)) _ring = ring->GetComponent<platform::particles::ParticleSystem>();
}

void MiniMergeStageDoorWorldView::Awake() {
    Resolve();
    ApplyRingSettings();
}

// Overwrites what the ring's particle system was set up with, so that it agrees with the numbers
// EvaluateRingArrival uses.
void MiniMergeStageDoorWorldView::ApplyRingSettings() {
    if (!_ring) return;
    _ring->main.startSize = platform::particles::MinMaxFloat::Constant(_ringStartSize);
    _ring->main.startLifetime = platform::particles::MinMaxFloat::Constant(_ringLifetime);
    // The particle module draws straight lines between keys: sample the
    // curve finely enough that the drawn ring follows the modelled one.
    _ring->sizeOverLifetime.enabled = true;
    _ring->sizeOverLifetime.multiplier = 1;
    // ReplayImpact runs this again, and without clearing the samples would pile up.
    _ring->sizeOverLifetime.size.keys.clear();
    // Both ends are included, which gives kRingSamples + 1 keys from 0 to 1.
    for (int i = 0; i <= kRingSamples; ++i) {
        const float u = static_cast<float>(i) / kRingSamples;
        _ring->sizeOverLifetime.size.keys.push_back({u, EvaluateCurve(_ringSizeOverLifetime, u)});
    }
    _ring->colorOverLifetime.enabled = true;
    _ring->colorOverLifetime.color = ToParticleGradient(EvaluateAlphaGradient(_ringAlphaOverLifetime));
}

// Only the opened look is switched. The locked root stays as it is in both states.
void MiniMergeStageDoorWorldView::ApplyLocked(bool isLocked) {
    if (_unlockedRoot) _unlockedRoot->SetActive(!isLocked);
}

bool MiniMergeStageDoorWorldView::isUnlockedShown() const { return _unlockedRoot && _unlockedRoot->activeSelf(); }

// Sets the state without animation: the ring does not play and _impacted does not fire.
void MiniMergeStageDoorWorldView::SetLocked(bool isLocked) {
    Resolve();
    if (_openVfx) {
        if (isLocked) _openVfx->Setup();
        else _openVfx->ShowOpened();
    }
    ApplyLocked(isLocked);
}

task::Task<void> MiniMergeStageDoorWorldView::PlayUnlock() {
    Resolve();
    // Without the effect the door opens at once and the task is already complete. _impacted does
    // not fire on this path, so the task is what tells a caller that the door is open.
    if (!_openVfx) {
        ApplyLocked(false);
        return task::CompletedTask();
    }
    return platform::tween::AsTask(_openVfx->PlayPortalAppear([this] { HandlePortalOpened(); }));
}

void MiniMergeStageDoorWorldView::HandlePortalOpened() {
    // The opened look comes before the signal, so subscribers to _impacted already find
    // isUnlockedShown up to date.
    ApplyLocked(false);
    // The ring starts with the impact: the presenter times its item punches from here.
    if (_ring) {
        // Clearing old particles makes the ring start from nothing even if an earlier one is still
        // visible.
        _ring->Stop(true, platform::particles::StopBehavior::StopEmittingAndClear);
        _ring->Play(true);
    }
    _impacted.OnNext(rx::Unit{});
}

// Gives the sprite and bounds from which a copy of the locked door can be drawn, and finds the
// renderer even on an inactive node. Without a renderer both outputs are reset. With an invalid
// sprite the result is also false, though the bounds are filled in.
bool MiniMergeStageDoorWorldView::TryGetLockedLook(platform::render::Sprite& sprite, platform::Bounds& worldBounds) const {
    const auto* renderer = _lockedRoot ? _lockedRoot->GetComponentInChildren<platform::view::SpriteRenderer>(true) : nullptr;
    if (!renderer) {
        sprite = {};
        worldBounds = {};
        return false;
    }
    const platform::Rect rect = renderer->WorldBounds();
    const platform::Vector2 c = rect.center();
    // The renderer's rectangle is flat, so the depth comes from its node and the thickness is
    // zero.
    worldBounds = platform::Bounds({c.x, c.y, renderer->node().position().z}, {rect.width, rect.height, 0});
    sprite = renderer->sprite();
    return sprite.IsValid();
}

// Adds the base to each drawable's own order, which keeps their order among themselves: with a
// base of 100, orders 2 and 5 become 102 and 105. A second call adds the base again.
void MiniMergeStageDoorWorldView::BringPortalToFront(int32_t sortingLayerId, int32_t baseOrder) {
    platform::scene::Node* gate = portal();
    if (!gate) return;
    for (platform::view::Drawable* drawable : gate->GetComponentsInChildren<platform::view::Drawable>(true)) {
        drawable->setSortingLayer(sortingLayerId);
        drawable->setSortingOrder(baseOrder + drawable->sortingOrder());
    }
}

// Finds the first sample at which the ring's radius reaches the distance. With the defaults and a
// scale of 1 the full radius is 0.5 * 40 = 20, so a distance of 17 is reached where the curve
// gives 0.85, at u of about 0.3, or 0.27 s. A distance the ring never reaches, such as 25, gets
// the whole lifetime of 0.9 s.
float MiniMergeStageDoorWorldView::EvaluateRingArrival(float distance) const {
    const float scale = node().lossyScale().x;
    float arrival = _ringLifetime;
    for (int i = 0; i <= kRingSamples; ++i) {
        const float u = static_cast<float>(i) / kRingSamples;
        const float radius = _ringRadiusFactor * _ringStartSize * scale * EvaluateCurve(_ringSizeOverLifetime, u);
        if (radius >= distance) {
            arrival = u * _ringLifetime;
            break;
        }
    }
    // A negative lead makes the punch come before the ring, but no earlier than the impact itself.
    return std::max(0.0f, arrival + _punchLead);
}

// Repeats effect, ring and signal with freshly applied ring settings, and leaves the locked or
// opened look untouched.
void MiniMergeStageDoorWorldView::ReplayImpact() {
    Resolve();
    ApplyRingSettings();
    if (_openVfx) _openVfx->ReplayImpact();
    if (_ring) {
        _ring->Stop(true, platform::particles::StopBehavior::StopEmittingAndClear);
        _ring->Play(true);
    }
    _impacted.OnNext(rx::Unit{});
}

platform::Vector3 MiniMergeStageDoorWorldView::hintWorldPosition() const {
    return Orchardy::Scripts::MiniMerge::MiniMergeWorldTapTargets::EvaluateTapAreaTop(*this);
}

// Null until Resolve has found the effect. Neither this nor BringPortalToFront resolves by itself,
// so Awake or SetLocked has to come first.
platform::scene::Node* MiniMergeStageDoorWorldView::portal() const { return _openVfx ? &_openVfx->node() : nullptr; }

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
