/*
 * Shows a gate as hidden, as already open, or as opening over time, by setting sprite colours, a
 * material edge and particle systems. The entry points resolve the parts on first use, and a part
 * without a path or component is skipped. Hide is the common starting state: ShowOpened and
 * PlayPortalAppear both begin with it, and it also derives the two back aura colours that the
 * opening sequence later blends between. The shine runs on a tween of its own beside that
 * sequence.
 */
#include "events/mini_merge/traveler/stage/OpenGateVfx.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/render/MaterialProperty.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/view/SpriteRenderer.h"

#include <algorithm>
#include <memory>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using platform::Color;
using platform::particles::ParticleSystem;
using platform::tween::Ease;
using platform::tween::Sequence;
using platform::view::SpriteRenderer;

namespace {

// White rather than black at zero alpha, so fading to a white look changes the alpha alone and
// passes through no grey.
const Color kClear{1, 1, 1, 0};
const Color kWhite{1, 1, 1, 1};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

void StopAndClear(ParticleSystem* ps) {
    if (ps) ps->Stop(true, platform::particles::StopBehavior::StopEmittingAndClear);
}

} // namespace

OpenGateVfx::OpenGateVfx(platform::scene::ComponentSettings& s)
    : _twirlPath(s.GetString("twirl", "")),
      _shinePath(s.GetString("shine", "")),
      _starsPath(s.GetString("stars", "")),
      _openImpactPath(s.GetString("openImpact", "")),
      _auraBackPath(s.GetString("auraBack", "")),
      _auraPath(s.GetString("aura", "")),
      _twirlAlphaRange(s.GetVector2("twirlAlphaRange", {0, 1})),
      _shineRange(s.GetVector2("shineRange", {0, 1})),
      _twirlFadeInDuration(s.GetFloat("twirlFadeInDuration", 0.1f)),
      _shineFillDuration(s.GetFloat("shineFillDuration", 1.0f)),
      _boxOpenDelay(s.GetFloat("boxOpenDelay", 0.5f)) {}

template <class T>
T* OpenGateVfx::Part(const std::string& path) const {
    if (path.empty()) return nullptr;
    platform::scene::Node* at = node().Find(path);
    return at ? at->GetComponent<T>() : nullptr;
}

void OpenGateVfx::Awake() { Resolve(); }

// The door may lock the gate before the gate's own node has woken.
void OpenGateVfx::Resolve() {
    // The flag is set before the lookups, so a missing part stays null and is not searched for
    // again.
    if (_resolved) return;
    _resolved = true;
    _twirlVfx = Part<SpriteRenderer>(_twirlPath);
    _shineVfx = Part<SpriteRenderer>(_shinePath);
    _starsPs = Part<ParticleSystem>(_starsPath);
    _openImpactPs = Part<ParticleSystem>(_openImpactPath);
    _auraVfxBack = Part<SpriteRenderer>(_auraBackPath);
    _auraVfx = Part<SpriteRenderer>(_auraPath);
}

void OpenGateVfx::Hide() {
    Resolve();
    if (_twirlVfx) _twirlVfx->setColor(kClear);
    if (_shineVfx) _shineVfx->setColor(kClear);
    StopAndClear(_starsPs);
    StopAndClear(_openImpactPs);
    // Keeps the back aura's own tint and replaces just its alpha, so repeated calls derive the
    // same pair. The other sprites go to plain white at zero alpha.
    if (_auraVfxBack) {
        const Color back = _auraVfxBack->color();
        _auraBackSolid = WithAlpha(back, 1);
        _auraBackClear = WithAlpha(back, 0);
        _auraVfxBack->setColor(_auraBackClear);
    }
    if (_auraVfx) _auraVfx->setColor(kClear);
}

// Uses the upper end of the range, clamped to 0..1. ShowOpened and the fade-in share it, so both
// end on the same twirl.
Color OpenGateVfx::EvaluateTwirlOpenColor() const { return WithAlpha(kWhite, Clamp01(_twirlAlphaRange.y)); }

// The factor 1.2 fills the shine before t reaches 1: it is full from about t = 0.83. With a range
// of 0.2 to 0.8, t = 0.5 gives s = 0.6 and an edge of 1 - 0.56 = 0.44. The colour is set too,
// because Hide left the sprite clear.
void OpenGateVfx::SetShine(float t) {
    Resolve();
    if (!_shineVfx) return;
    const float s = Clamp01(1.2f * t);
    _shineVfx->SetMaterialParam(platform::render::MaterialProperty::OuterEdge(),
                                1 - (_shineRange.x + (_shineRange.y - _shineRange.x) * s));
    _shineVfx->setColor(kWhite);
}

// Jumps to the open look without particles, aura or the opened callback.
void OpenGateVfx::ShowOpened() {
    Hide();
    if (_twirlVfx) _twirlVfx->setColor(EvaluateTwirlOpenColor());
    SetShine(1);
}

// Keeps one callback at a time; a new call replaces the previous one. With the defaults, 0.1 s of
// twirl fade and 0.5 s of delay precede the opening.
Sequence OpenGateVfx::PlayPortalAppear(Callback onOpened) {
    _onOpened = std::move(onOpened);
    Hide();
    if (_starsPs) _starsPs->Play(true);
    // The tween needs a value it can read back, so the progress lives in a shared float that
    // outlasts this call. It is not part of the returned sequence, whose length therefore does not
    // depend on _shineFillDuration.
    auto shine = std::make_shared<float>(0.0f);
    platform::tween::To<float>(
        this, [shine] { return *shine; },
        [this, shine](float v) {
            *shine = v;
            SetShine(v);
        },
        1.0f, _shineFillDuration)
        .SetEase(Ease::Linear)
        .SetLink(&node());

    Sequence sequence = Sequence::Create();
    sequence.SetLink(&node());
    // Without a twirl the same time passes as an empty interval, so the impact does not come
    // earlier.
    if (_twirlVfx)
        sequence.Insert(0, platform::tween::To<Color>(
                               this, [this] { return _twirlVfx->color(); }, [this](Color c) { _twirlVfx->setColor(c); },
                               EvaluateTwirlOpenColor(), _twirlFadeInDuration));
    else
        sequence.AppendInterval(_twirlFadeInDuration);
    sequence.AppendInterval(_boxOpenDelay);
    sequence.AppendCallback([this] {
        if (_openImpactPs) _openImpactPs->Play(true);
    });
    // Reports the opening right after the impact starts, without waiting for the aura to fade. The
    // solid back colour was derived by Hide at the start of this call.
    sequence.AppendCallback([this] {
        if (_onOpened) _onOpened();
        if (_auraVfxBack) _auraVfxBack->setColor(_auraBackSolid);
        if (_auraVfx) _auraVfx->setColor(kWhite);
    });
    sequence.AppendInterval(kAuraFadeDelay);
    // One tween fades both auras, with the front one's alpha driving the back: at a = 0.25 the
    // blend is 0.75 towards clear, which gives the back an alpha of 0.25 as well.
    if (_auraVfx)
        sequence.Append(platform::tween::To<float>(
            this, [this] { return _auraVfx->color().a; },
            [this](float a) {
                _auraVfx->setColor(WithAlpha(_auraVfx->color(), a));
                if (_auraVfxBack) _auraVfxBack->setColor(Color::Lerp(_auraBackSolid, _auraBackClear, Clamp01(1 - a)));
            },
            0.0f, kAuraFadeDuration));
    else
        sequence.AppendInterval(kAuraFadeDuration);
    sequence.SetOwner(this);
    return sequence;
}

void OpenGateVfx::ReplayImpact() {
    Resolve();
    if (!_openImpactPs) return;
    // Cleared first, so the burst restarts from its beginning without particles left from the last
    // one.
    StopAndClear(_openImpactPs);
    _openImpactPs->Play(true);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
