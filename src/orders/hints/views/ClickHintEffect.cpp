/*
 * Places a pulsing pointer at a screen point and hides its node when stopped. PlayAt positions and
 * activates the node, then starts an endless scale tween; MoveTo only repositions it. Awake must
 * have chosen the pulsing node before PlayAt uses it.
 */
#include "orders/hints/views/ClickHintEffect.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Orchardy::Scripts::Orders {

ClickHintEffect::ClickHintEffect(platform::scene::ComponentSettings& settings)
    : _pulsePath(settings.GetString("pulse", "")), _pulseScale(settings.GetFloat("pulseScale", 0.18f)),
      _pulseSeconds(settings.GetFloat("pulseSeconds", 0.9f)) {}

void ClickHintEffect::Awake() {
    _pulse = _pulsePath.empty() ? &node() : node().Find(_pulsePath);
    // A path that finds nothing falls back to the effect's own node.
    if (!_pulse) _pulse = &node();
}

void ClickHintEffect::OnDestroy() {
    if (_loop.IsActive()) _loop.Kill();
}

void ClickHintEffect::MoveTo(platform::Vector2 screenPoint) {
    _screenPoint = screenPoint;
    auto* rect = node().GetComponent<platform::ui::RectTransform>();
    platform::scene::Node* parentNode = node().parent();
    auto* parent = parentNode ? parentNode->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (!rect || !parent) return;
    platform::ui::Canvas* canvas = node().GetComponentInParent<platform::ui::Canvas>(true);
    platform::ui::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    platform::Vector2 local;
    if (!platform::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screenPoint,
                                                                                root ? root->worldCamera() : nullptr, local))
        return;
    // The local point is measured from the parent's pivot, so both anchors go there: with a
    // centred pivot, a local point of (120, -40) is then also the anchored position.
    rect->setAnchorMin(parent->pivot());
    rect->setAnchorMax(parent->pivot());
    rect->setAnchoredPosition(local);
}

void ClickHintEffect::PlayAt(platform::Vector2 screenPoint) {
    MoveTo(screenPoint);
    node().SetActive(true);
    _playing = true;
    // A repeated call only moves the pointer and leaves the running pulse undisturbed.
    if (_loop.IsActive()) return;
    _pulse->setLocalScale(platform::Vector3::One());
    _loop = platform::tween::DOPunchScale(_pulse, {_pulseScale, _pulseScale, 0}, _pulseSeconds, 2, 1)
                .SetLoops(-1)
                .SetLink(&node());
}

void ClickHintEffect::Stop() {
    _playing = false;
    if (_loop.IsActive()) _loop.Kill();
    // A tween killed in mid-pulse leaves the scale wherever it was, so it is put back to one.
    if (_pulse) _pulse->setLocalScale(platform::Vector3::One());
    node().SetActive(false);
}

} // namespace Orchardy::Scripts::Orders
