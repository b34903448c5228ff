/*
 * Swings a sprite plate between two colours each frame, using another colour pair and five times
 * the speed while active, and plays an optional ring effect on activation. Awake finds the
 * renderers and enters the idle state. SwitchToActiveState records the state that Update reads on
 * later frames, and activation starts a tween that feeds ApplyRing until the ring is hidden again.
 */
#include "merge_screen/grid/SpecialCellView.h"

#include "platform/core/FrameLoop.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/view/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::MergeScreen {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

platform::view::SpriteRenderer* RendererAt(platform::scene::Node& node, const std::string& path) {
    platform::scene::Node* at = path.empty() ? &node : node.Find(path);
    return at ? at->GetComponent<platform::view::SpriteRenderer>() : nullptr;
}

} // namespace

SpecialCellView::SpecialCellView(platform::scene::ComponentSettings& s)
    : _rndPath(s.GetString("rnd", "")), _ringPath(s.GetString("activationRxRnd", "")),
      _colorA1(s.GetColor("colorA1", platform::Color::White())), _colorA2(s.GetColor("colorA2", platform::Color::White())),
      _colorB1(s.GetColor("colorB1", platform::Color::White())), _colorB2(s.GetColor("colorB2", platform::Color::White())),
      _speed(s.GetVector2("speed", {0.05f, 0.02f})), _innerMaskEdgeMin(s.GetFloat("innerMaskEdgeMin", 0.36f)),
      _innerMaskEdgeMax(s.GetFloat("innerMaskEdgeMax", 0.78f)), _outerMaskEdgeMin(s.GetFloat("outerMaskEdgeMin", 0.206f)),
      _outerMaskEdgeMax(s.GetFloat("outerMaskEdgeMax", 0.824f)), _activationDuration(s.GetFloat("activationDuration", 1.0f)),
      _outerToInnerTimeOffset(s.GetFloat("outerToInnerTimeOffset", 0.2f)) {}

void SpecialCellView::Awake() {
    _rnd = RendererAt(node(), _rndPath);
    // An empty ring path is caught here because RendererAt would take it as this node, and the
    // next line could then switch the plate's own node off.
    _activationRxRnd = _ringPath.empty() ? nullptr : RendererAt(node(), _ringPath);
    if (_activationRxRnd) _activationRxRnd->node().SetActive(false);
    SwitchToActiveState(false);
}

// Without a plate renderer nothing changes, not even the flag. An unchanged state is not filtered
// out: a repeated true restarts the ring, while false lets a running ring finish.
void SpecialCellView::SwitchToActiveState(bool isActive) {
    if (!_rnd) return;
    _isActive = isActive;
    const platform::Color a = isActive ? _colorB1 : _colorA1;
    const platform::Color b = isActive ? _colorB2 : _colorA2;
    const platform::Vector2 speed = isActive ? _speed * 5.0f : _speed;
    // The two colours are the plate's tint as it drifts between them (Update); the speed is how fast.
    (void)b;
    _rnd->SetMaterialParam(std::string(kSpeed) + ".x", speed.x);
    _rnd->SetMaterialParam(std::string(kSpeed) + ".y", speed.y);
    _rnd->setColor(a);
    if (isActive) PlayActivationAnimation();
}

// The plate's two colours drift into each other at the scroll speed, so an
// active plate visibly shimmers faster than an idle one.
void SpecialCellView::Update() {
    platform::FrameLoop* loop = platform::FrameLoop::Current();
    if (!_rnd || !loop) return;
    const platform::Vector2 speed = _isActive ? _speed * 5.0f : _speed;
    _scroll += (std::abs(speed.x) + std::abs(speed.y)) * static_cast<float>(loop->deltaTime());
    // The cosine gives a smooth 0 to 1 to 0 swing per unit of scroll. At the default speed the
    // scroll gains 0.05 + 0.02 = 0.07 a second, about 14.3 s a cycle; active, it gains 0.35, about
    // 2.9 s.
    const float t = 0.5f - 0.5f * std::cos(_scroll * 6.2831853f);
    _rnd->setColor(platform::Color::Lerp(_isActive ? _colorB1 : _colorA1, _isActive ? _colorB2 : _colorA2, t));
}

void SpecialCellView::PlayActivationAnimation() {
    if (!_activationRxRnd) return;
    _activationRxRnd->node().SetActive(true);
    if (_tween.IsActive() && _tween.IsPlaying()) _tween.Kill();
    ApplyRing(0);
    _tween = platform::tween::To<float>([] { return 0.0f; }, [this](float t) { ApplyRing(t); }, 1.0f, _activationDuration)
                 .SetEase(_activationEase)
                 .SetLink(&node())
                 .OnComplete([this] { _activationRxRnd->node().SetActive(false); });
}

// The ring's two mask edges: its visible band grows with the outer edge and
// thins with the inner one, the outer edge starting a little later.
void SpecialCellView::ApplyRing(float t) {
    const float inner = _innerMaskEdgeMin + (_innerMaskEdgeMax - _innerMaskEdgeMin) * Clamp01(t);
    const float offset = _outerToInnerTimeOffset;
    // With an offset of 0.2, t = 0.2 still gives the minimum, t = 0.6 gives 0.4 / 0.8 = 0.5 of the
    // range, and t = 1 reaches the maximum despite the late start.
    const float outer = _outerMaskEdgeMin + (_outerMaskEdgeMax - _outerMaskEdgeMin) * Clamp01(Clamp01(t - offset) / (1 - offset));
    _activationRxRnd->SetMaterialParam(kInnerEdge, inner);
    _activationRxRnd->SetMaterialParam(kOuterEdge, outer);
    const float scale = 0.5f + outer;
    _activationRxRnd->node().setLocalScale({scale, scale, 1});
    platform::Color c = _activationRxRnd->color();
    // With the default edges alpha falls from 0.64 * 1.6 = 1.024 to 0.22 * 1.6 = 0.352, so the
    // ring fades without vanishing before completion hides it.
    c.a = Clamp01(1 - inner) * 1.6f;
    _activationRxRnd->setColor(c);
}

} // namespace Orchardy::Scripts::MergeScreen
