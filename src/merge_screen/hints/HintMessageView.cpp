/*
 * Shows one short message that animates in and out and then goes back to the pool it came from.
 * Awake finds the label and an optional backing image, Setup gives them text and colour, and two
 * coroutines tween scale, opacity and anchored position with the settings the constructors filled
 * in. Setup belongs before the appear animation, because it leaves the alpha as it is and the fade
 * then raises it. Both coroutines wait for the position tween alone; the other tweens run beside
 * it.
 */
#include "merge_screen/hints/HintMessageView.h"

#include "core/extensions/TweenExtensions.h"
#include "merge_screen/hints/HintMessageViewPool.h"

#include "platform/json/Reader.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <stdexcept>

namespace Orchardy::Scripts::MergeScreen {

namespace tw = platform::tween;
using platform::Vector2;
using platform::Vector3;

namespace {

// A missing key leaves `out` untouched, so the values already in it act as the defaults.
void ReadSettings(platform::scene::ComponentSettings& settings, const char* key, Core::AnimationSettings& out) {
    if (const nlohmann::json* raw = settings.GetRaw(key)) {
        platform::json::Reader reader(*raw, key);
        out.Read(reader);
    }
}

} // namespace

// Rise in from below, grow from a flat line, drift up and out.
HintMessageView::HintMessageView() {
    _appearAnimationSettings.direction = {0, -40, 0};
    _appearAnimationSettings.duration = 0.25f;
    _appearAnimationSettings.easeType = tw::Ease::OutBack;
    _appearScaleAnimationSettings.addScale = {0, 1, 0};
    _appearScaleAnimationSettings.duration = 0.25f;
    _appearScaleAnimationSettings.easeType = tw::Ease::OutBack;
    _disappearAnimationSettings.direction = {0, 60, 0};
    _disappearAnimationSettings.duration = 0.35f;
    _disappearAnimationSettings.easeType = tw::Ease::InQuad;
}

// Delegating first puts the built-in animation values in place before a setting is read. Each
// colour lookup passes the field's present value as its fallback, so a new setting needs its
// default in the header or in the constructor above.
HintMessageView::HintMessageView(platform::scene::ComponentSettings& settings) : HintMessageView() {
    _labelPath = settings.GetString("label", _labelPath);
    ReadSettings(settings, "appear", _appearAnimationSettings);
    ReadSettings(settings, "appearScale", _appearScaleAnimationSettings);
    ReadSettings(settings, "disappear", _disappearAnimationSettings);
    _errorGradTop = settings.GetColor("errorGradTop", _errorGradTop);
    _errorGradBottom = settings.GetColor("errorGradBottom", _errorGradBottom);
    _uncommonGradTop = settings.GetColor("uncommonGradTop", _uncommonGradTop);
    _uncommonBottom = settings.GetColor("uncommonBottom", _uncommonBottom);
    _rareGradTop = settings.GetColor("rareGradTop", _rareGradTop);
    _rareGradBottom = settings.GetColor("rareGradBottom", _rareGradBottom);
    _luckyGradTop = settings.GetColor("luckyGradTop", _luckyGradTop);
    _luckyGradBottom = settings.GetColor("luckyGradBottom", _luckyGradBottom);
    _superLuckyGradTop = settings.GetColor("superLuckyGradTop", _superLuckyGradTop);
    _superLuckyGradBottom = settings.GetColor("superLuckyGradBottom", _superLuckyGradBottom);
}

// The label path is tried first; a Text among the node's children serves when the path leads to
// none. Both pointers may still be null afterwards, so the other methods test them before use.
void HintMessageView::Awake() {
    Core::InnerView<Orders::HintMessageData>::Awake();
    if (platform::scene::Node* found = node().Find(_labelPath)) _messageText = found->GetComponent<platform::ui::Text>();
    if (!_messageText) _messageText = node().GetComponentInChildren<platform::ui::Text>(true);
    // The message's backing, when the template gives one, comes and goes with the text.
    _panel = node().GetComponent<platform::ui::Image>();
}

platform::ui::RectTransform* HintMessageView::rect() const { return node().GetComponent<platform::ui::RectTransform>(); }

// The colours are picked before anything else changes: an unknown type throws while the old text
// and scale are still in place.
void HintMessageView::Setup(const Orders::HintMessageData& data) {
    switch (data.type) {
    case Orders::EHintMessageType::Error: _top = _errorGradTop, _bottom = _errorGradBottom; break;
    case Orders::EHintMessageType::Uncommon: _top = _uncommonGradTop, _bottom = _uncommonBottom; break;
    case Orders::EHintMessageType::Rare: _top = _rareGradTop, _bottom = _rareGradBottom; break;
    case Orders::EHintMessageType::Lucky: _top = _luckyGradTop, _bottom = _luckyGradBottom; break;
    case Orders::EHintMessageType::SuperLucky: _top = _superLuckyGradTop, _bottom = _superLuckyGradBottom; break;
    default: throw std::out_of_range("type");
    }
    Core::InnerView<Orders::HintMessageData>::Setup(data);
    // A reused view may still have the flat or half-grown scale of an appear animation that was
    // stopped.
    node().setLocalScale({1, 1, 1});
    if (!_messageText) return;
    _messageText->setText(data.message);
    // Labels take one colour: the kind's top one. The alpha stays, so a
    // view back from the pool starts transparent until it fades in.
    platform::Color color = _top;
    color.a = _messageText->color().a;
    _messageText->setColor(color);
    if (platform::ui::Image* panel = _panel) {
        platform::Color backing = panel->color();
        // The backing follows the label's opacity in proportion: a label alpha of 0.5 with
        // _panelAlpha 0.85 gives 0.425, and a label at 0 hides the backing too.
        backing.a = color.a * _panelAlpha;
        panel->setColor(backing);
    }
}

// Cancellation is not caught here, unlike in PlayDisappearAnimation, so a caller that cancels has
// to expect the exception.
task::Task<void> HintMessageView::PlayAppearAnimation(task::CancellationToken ct) {
    platform::ui::RectTransform* r = rect();
    const Vector3 flat{1, 0, 1};
    node().setLocalScale(flat);
    const Core::ScaleAnimationSettings& scale = _appearScaleAnimationSettings;
    // addScale is added to the flat scale, not to full size: {1, 0, 1} + {0, 1, 0} ends at {1, 1,
    // 1}, while an addScale y of 0.5 would leave the text at half height.
    tw::DOScale(&node(), flat + scale.addScale, scale.duration).SetDelay(scale.delay).SetEase(scale.easeType);
    // The fades share the move's duration but not its delay, so with a delay set they run ahead of
    // it.
    if (_messageText) tw::DOFade(_messageText, 1, _appearAnimationSettings.duration);
    if (_panel) tw::DOFade(_panel, _panelAlpha, _appearAnimationSettings.duration).SetLink(&node());
    // With nothing to move, the task ends here while the tweens started above go on.
    if (!r) co_return;
    // The present position is taken as the resting place. Setup does not reset it and a disappear
    // shifts it, so a reused view must be placed before this runs.
    const Vector2 to = r->anchoredPosition();
    const Vector3 d = _appearAnimationSettings.direction;
    // The direction is the travel towards rest, so the start is the resting place minus it: at
    // rest y 100 with direction y -40, the move runs from 140 to 100.
    tw::Tween move = tw::DOAnchorPos(r, to, _appearAnimationSettings.duration)
                         .From(Vector2{to.x - d.x, to.y - d.y})
                         .SetDelay(_appearAnimationSettings.delay)
                         .SetEase(_appearAnimationSettings.easeType);
    co_await Core::TweenExtensions::AsTask(move, ct);
}

task::Task<void> HintMessageView::PlayDisappearAnimation(task::CancellationToken ct) {
    if (_messageText) tw::DOFade(_messageText, 0, _disappearAnimationSettings.duration).SetLink(&node());
    if (_panel) tw::DOFade(_panel, 0, _disappearAnimationSettings.duration).SetLink(&node());
    platform::ui::RectTransform* r = rect();
    if (!r) co_return;
    const Vector2 from = r->anchoredPosition();
    const Vector3 d = _disappearAnimationSettings.direction;
    // Here the direction is added to the present position: from y 100 with the default 60, the
    // text ends at 160.
    tw::Tween move = tw::DOAnchorPos(r, Vector2{from.x + d.x, from.y + d.y}, _disappearAnimationSettings.duration)
                         .SetDelay(_disappearAnimationSettings.delay)
                         .SetEase(_disappearAnimationSettings.easeType)
                         .SetLink(&node());
    // A cancelled disappear counts as finished, so the awaiting caller carries on to its next step
    // instead of unwinding.
    try {
        co_await Core::TweenExtensions::AsTask(move, ct);
    } catch (const task::OperationCanceledException&) {
    }
}

// Shifts add up: calls with 10 and then 5 move the view by 15. A shift made before the appear
// animation becomes part of its resting place.
void HintMessageView::OffsetX(float offset) {
    if (platform::ui::RectTransform* r = rect()) {
        const Vector2 p = r->anchoredPosition();
        r->setAnchoredPosition({p.x + offset, p.y});
    }
}

// Despawn clears _pool through OnDespawned, so a second call only hides the view.
void HintMessageView::Dispose() {
    if (_pool) _pool->Despawn(this);
    else Hide();
}

} // namespace Orchardy::Scripts::MergeScreen
