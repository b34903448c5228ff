/*
 * Builds the timed sequences that reveal a new item view, either out of a box or as a landing with
 * an impact. Setup stores the views and hides every part; one of the two play methods then hides
 * them again, starts the effect and returns a sequence whose end marks the end of the reveal.
 * Parts are optional and null-checked, and the views are looked up again at each step, so a step
 * whose view is null is skipped. The aura colours worked out in Hide are what the later fades run
 * between.
 */
#include "merge_screen/effects/NewGeneratorVfx.h"

#include "merge_screen/effects/NewGeneratorBoxAnimator.h"
#include "merge_screen/views/ItemView.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/render/MaterialProperty.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/view/SpriteRenderer.h"

#include <algorithm>
#include <memory>

namespace Orchardy::Scripts::MergeScreen {

using platform::Color;
using platform::particles::ParticleSystem;
using platform::tween::Ease;
using platform::tween::Sequence;
using platform::view::SpriteRenderer;

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The pair keeps the order in which it was authored, x first, and defaults to 0 and 1. Nothing
// sorts or clamps it here.
std::pair<float, float> RangeSetting(platform::scene::ComponentSettings& s, const char* key) {
    const platform::Vector2 v = s.GetVector2(key, {0, 1});
    return {v.x, v.y};
}

void StopAndClear(ParticleSystem* ps) {
    if (ps) ps->Stop(true, platform::particles::StopBehavior::StopEmittingAndClear);
}

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

} // namespace

NewGeneratorVfx::NewGeneratorVfx(platform::scene::ComponentSettings& s)
    : _twirlPath(s.GetString("twirl", "")),
      _shinePath(s.GetString("shine", "")),
      _starsPath(s.GetString("stars", "")),
      _openImpactPath(s.GetString("openImpact", "")),
      _landingImpactPath(s.GetString("landingImpact", "")),
      _auraBackPath(s.GetString("auraBack", "")),
      _auraPath(s.GetString("aura", "")),
      _boxPath(s.GetString("box", "")),
      _frontRightPath(s.GetString("frontRight", "")),
      _frontLeftPath(s.GetString("frontLeft", "")),
      _twirlAlphaRange(RangeSetting(s, "twirlAlphaRange")),
      _shineRange(RangeSetting(s, "shineRange")),
      _backOrderInLayer(s.GetInt("backOrderInLayer", 10)),
      _frontOrderInLayer(s.GetInt("frontOrderInLayer", 15)),
      _boxFrontToBackDelay(s.GetFloat("boxFrontToBackDelay", 0.1f)),
      _twirlFadeInDuration(s.GetFloat("twirlFadeInDuration", 0.1f)),
      _shineFillDuration(s.GetFloat("shineFillDuration", 1.0f)),
      _boxFadeInDelay(s.GetFloat("boxFadeInDelay", 0.5f)),
      _boxFadeInDuration(s.GetFloat("boxFadeInDuration", 0.5f)),
      _boxOpenDelay(s.GetFloat("boxOpenDelay", 0.5f)) {}

// Null comes back for an empty path, a path that leads nowhere, or a node without a T, so users of
// a part must check it. Unlike the box animator's own path, an empty one does not mean this node.
template <class T>
T* NewGeneratorVfx::Part(const std::string& path) const {
    if (path.empty()) return nullptr;
    platform::scene::Node* at = node().Find(path);
    return at ? at->GetComponent<T>() : nullptr;
}

void NewGeneratorVfx::Awake() {
    _twirlVfx = Part<SpriteRenderer>(_twirlPath);
    _shineVfx = Part<SpriteRenderer>(_shinePath);
    _starsPs = Part<ParticleSystem>(_starsPath);
    _openImpactPs = Part<ParticleSystem>(_openImpactPath);
    _landingImpactPs = Part<ParticleSystem>(_landingImpactPath);
    _auraVfxBack = Part<SpriteRenderer>(_auraBackPath);
    _auraVfx = Part<SpriteRenderer>(_auraPath);
    _boxAnimator = Part<NewGeneratorBoxAnimator>(_boxPath);
    _frontRightPart = Part<platform::view::Drawable>(_frontRightPath);
    _frontLeftPart = Part<platform::view::Drawable>(_frontLeftPath);
    // The property id is resolved once here because the shine tween uses it on every update.
    _outerEdgeId = platform::render::MaterialProperty::Id(kOuterEdgeProperty);
}

ItemView* NewGeneratorVfx::liveNewView() const { return _newView.get(); }
ItemView* NewGeneratorVfx::liveOldView() const { return _oldView.get(); }

void NewGeneratorVfx::Setup(ItemView* oldItem, ItemView* newItem) {
    _mpb = true;
    _oldView = oldItem;
    _newView = newItem;
    // Without an old view the start position falls back to the origin.
    _from = oldItem ? oldItem->node().position() : platform::Vector3{};
    if (_boxAnimator) _boxAnimator->Setup();
    Hide();
}

void NewGeneratorVfx::Setup(platform::Vector3 from, ItemView* newItem) {
    _mpb = true;
    // Clearing the old view matters when the effect is set up again, or a later box opening could
    // deactivate the item from the previous reveal.
    _oldView = nullptr;
    _newView = newItem;
    _from = from;
    if (_boxAnimator) _boxAnimator->Setup();
    Hide();
}

void NewGeneratorVfx::SetFrontOrder(int32_t order) {
    if (_frontRightPart) _frontRightPart->setSortingOrder(order);
    if (_frontLeftPart) _frontLeftPart->setSortingOrder(order);
}

// The front panels belong to the box: a generator that lands from the
// pending rewards has no box, and panels left in front would cover it.
void NewGeneratorVfx::ShowFront(bool shown) {
    if (_frontRightPart) _frontRightPart->node().SetActive(shown);
    if (_frontLeftPart) _frontLeftPart->node().SetActive(shown);
}

void NewGeneratorVfx::Hide() {
    if (_twirlVfx) _twirlVfx->setColor(_clear);
    if (_shineVfx) _shineVfx->setColor(_clear);
    if (_boxAnimator) _boxAnimator->Hide();
    StopAndClear(_starsPs);
    StopAndClear(_openImpactPs);
    StopAndClear(_landingImpactPs);
    SetFrontOrder(_frontOrderInLayer);
    if (_auraVfxBack) {
        // Only the alpha is replaced, so a repeated Hide that reads an already cleared colour
        // still derives the same solid one.
        const Color back = _auraVfxBack->color();
        _auraBackSolid = WithAlpha(back, 1);
        _auraBacklClear = WithAlpha(back, 0);
        _auraVfxBack->setColor(_auraBacklClear);
    }
    if (_auraVfx) _auraVfx->setColor(_clear);
    // Zero scale is the starting point for the growth in PlayNewGeneratorAppear; the
    // pending-rewards path has to undo it.
    if (ItemView* view = liveNewView()) view->node().setLocalScale({0, 0, 0});
}

// Starts the stars at once, then drives twirl and shine from one linear 0 to 1 value over
// _shineFillDuration, with the box fading in on its own delay.
Sequence NewGeneratorVfx::BoxAppearTween() {
    Sequence sequence = Sequence::Create();
    sequence.SetLink(&node());
    if (_starsPs) _starsPs->Play(true);
    auto t = std::make_shared<float>(0.0f);
    sequence.Insert(0, platform::tween::To<float>(
                           this, [t] { return *t; },
                           [this, t](float v) {
                               *t = v;
                               // The twirl holds the range's second value for the first half, then
                               // moves to the first. With a range of 0 to 1, v = 0.5 gives alpha
                               // 1, v = 0.75 gives 0.5 and v = 1 gives 0.
                               const float a = Clamp01(2 * v - 1);
                               const float c = Clamp01(Lerp(_twirlAlphaRange.second, _twirlAlphaRange.first, a));
                               if (_twirlVfx) _twirlVfx->setColor(Color::Lerp(_clear, _white, c));
                               // The shine finishes filling at v = 0.83, just after its fade-out
                               // starts at 0.8. At v = 0.5 with a range of 0 to 1, d is 0.6 and
                               // the edge parameter 0.4; at v = 0.9 the fill is complete and the
                               // fade halfway.
                               const float d = Clamp01(1.2f * v);
                               const float e = Clamp01(5 * (v - 0.8f));
                               if (_shineVfx && _mpb) {
                                   _shineVfx->SetMaterialParam(_outerEdgeId,
                                                               1 - Lerp(_shineRange.first, _shineRange.second, d));
                                   _shineVfx->setColor(Color::Lerp(_white, _clear, e));
                               }
                           },
                           1.0f, _shineFillDuration)
                           .SetEase(Ease::Linear));
    // With the default settings the box is fully visible at 0.5 + 0.5 = 1 second, the moment the
    // shine tween ends.
    if (_boxAnimator) sequence.Insert(_boxFadeInDelay, _boxAnimator->FadeIn(_boxFadeInDuration));
    return sequence;
}

// One tween on the front aura's alpha drives both auras, so no fade is inserted when the front one
// is absent.
void NewGeneratorVfx::FadeAuraFollow(Sequence& sequence, float at, float duration) {
    if (!_auraVfx) return;
    sequence.Insert(at, platform::tween::To<float>(
                            this, [this] { return _auraVfx->color().a; },
                            [this](float a) {
                                _auraVfx->setColor(WithAlpha(_auraVfx->color(), a));
                                // The back aura moves between its own two colours by the front's
                                // alpha: at 0.25 it is three quarters of the way to clear.
                                if (_auraVfxBack)
                                    _auraVfxBack->setColor(Color::Lerp(_auraBackSolid, _auraBacklClear, Clamp01(1 - a)));
                            },
                            0.0f, duration));
}

// Two moments order this reveal: at t1 the box opens and the old item goes, at t2 the new item
// appears. The sequence ends 0.85 seconds after t2.
Sequence NewGeneratorVfx::PlayNewGeneratorAppear(Callback onNewAppear) {
    Hide();
    ShowFront(true);
    const float t1 = boxOpenTime();
    const float t2 = newAppearTime();
    Sequence sequence = Sequence::Create();
    sequence.SetLink(&node());
    if (_twirlVfx)
        sequence.Insert(0, platform::tween::To<Color>(
                               this, [this] { return _twirlVfx->color(); }, [this](Color c) { _twirlVfx->setColor(c); },
                               _white, _twirlFadeInDuration));
    // This runs as a sequence of its own beside the returned one, so its length adds nothing to
    // the returned sequence.
    BoxAppearTween();
    sequence.InsertCallback(t1, [this] {
        // The old item stays active until the box opens, so the field slot does not look empty
        // while the box is still fading in.
        if (ItemView* old = liveOldView()) old->node().SetActive(false);
        if (_openImpactPs) _openImpactPs->Play(true);
        if (_boxAnimator) _boxAnimator->PlayOpenBoxAnimation();
    });
    sequence.InsertCallback(t2, [this, onNewAppear = std::move(onNewAppear)] {
        if (ItemView* view = liveNewView()) view->node().SetActive(true);
        // The callback runs with the new view already active but before its growth has brought it
        // to full size. The front panels drop to the back order only afterwards.
        if (onNewAppear) onNewAppear();
        SetFrontOrder(_backOrderInLayer);
        if (_auraVfxBack) _auraVfxBack->setColor(_auraBackSolid);
        if (_auraVfx) _auraVfx->setColor(_white);
    });
    // The view is needed while the sequence is being built; if it is null now, no growth is added.
    // OutBack overshoots full scale before settling at 1.
    if (ItemView* view = liveNewView())
        sequence.Insert(t2, platform::tween::DOScale(&view->node(), 1.0f, 0.35f).SetEase(Ease::OutBack, 4.0f));
    // Growth ends at t2 + 0.35, so the aura stays at full strength for another 0.2 seconds before
    // fading until t2 + 0.85.
    FadeAuraFollow(sequence, t2 + 0.55f, 0.3f);
    // The sequence's length is fixed even without an aura to fade.
    sequence.InsertCallback(t2 + 0.85f, [] {});
    return sequence;
}

// The landing happens during the call itself: the view is activated and onNewAppear runs before
// the sequence is returned, so the caller must be ready for the callback by then.
Sequence NewGeneratorVfx::PlayNewGeneratorAppearFromPendingRewards(Callback onNewAppear) {
    Hide();
    ShowFront(false);
    // Hide has just set the scale to zero, and nothing here grows the item, so full scale must be
    // back before the punch starts from it.
    if (ItemView* view = liveNewView()) view->node().setLocalScale({1, 1, 1});
    Sequence sequence = Sequence::Create();
    sequence.SetLink(&node());
    if (_landingImpactPs) _landingImpactPs->Play(true);
    if (ItemView* view = liveNewView()) view->node().SetActive(true);
    if (onNewAppear) onNewAppear();
    if (_auraVfxBack) _auraVfxBack->setColor(_auraBackSolid);
    if (_auraVfx) _auraVfx->setColor(_white);
    if (ItemView* view = liveNewView())
        sequence.Insert(0, platform::tween::DOPunchScale(&view->node(), {-0.1f, -0.1f, -0.1f}, 0.2f, 1, 0.0f));
    FadeAuraFollow(sequence, 0.4f, 0.3f);
    // The aura fade ends at 0.4 + 0.3 = 0.7 seconds; the empty callback keeps that length when
    // there is no aura.
    sequence.InsertCallback(0.7f, [] {});
    return sequence;
}

} // namespace Orchardy::Scripts::MergeScreen
