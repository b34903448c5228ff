/*
 * Sorts a button's presses into valid and invalid clicks. The pointer-down handler stores time and
 * position, and the pointer-up handler compares both with the limits and publishes to one of two
 * subjects. Awake has to find the button before Setup runs, because without one Setup subscribes
 * to nothing.
 */
#include "ui/rewards/DragSafeButton.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"

#include <cmath>

namespace Orchardy::Scripts::UI {

namespace {

// Unscaled time keeps slowed or paused game time from stretching the click limit. Without a frame
// loop both ends of a press read 0, so only the distance counts.
double UnscaledNow() {
    const platform::FrameLoop* loop = platform::FrameLoop::Current();
    return loop ? loop->unscaledTime() : 0.0;
}

} // namespace

DragSafeButton::DragSafeButton(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _maxClickTime(settings.GetFloat("maxClickTime", 0.25f)),
      _maxMoveDistance(settings.GetFloat("maxMoveDistance", 15)) {}

void DragSafeButton::Awake() {
    platform::scene::Node* target = _buttonPath.empty() ? &node() : node().Find(_buttonPath);
    _button = target ? target->GetComponent<platform::ui::Button>() : nullptr;
    if (!_button) platform::Log::Error("[DragSafeButton] {}: no button at \"{}\"", node().path(), _buttonPath);
}

void DragSafeButton::Setup() {
    InnerView::Setup();
    if (!_button) return;
    _button->OnPointerDownAsObservable()
        .Subscribe([this](const platform::ui::PointerEventData& data) { OnPointerDown(data); })
        .AddTo(collector());
    _button->OnPointerUpAsObservable()
        .Subscribe([this](const platform::ui::PointerEventData& data) { OnPointerUp(data); })
        .AddTo(collector());
}

bool DragSafeButton::interactable() const { return _button && _button->interactable(); }

void DragSafeButton::setInteractable(bool value) {
    if (_button) _button->setInteractable(value);
}

void DragSafeButton::OnPointerDown(const platform::ui::PointerEventData& data) {
    _isHeldDown = true;
    _downTime = UnscaledNow();
    _downPosition = data.position;
}

void DragSafeButton::OnPointerUp(const platform::ui::PointerEventData& data) {
    // A release with no press before it is ignored. The flag is cleared before the interactable
    // check, so a release on a disabled button reports neither outcome and leaves no press
    // pending.
    if (!_isHeldDown) return;
    _isHeldDown = false;
    if (!interactable()) return;
    const double held = UnscaledNow() - _downTime;
    const float dx = data.position.x - _downPosition.x;
    const float dy = data.position.y - _downPosition.y;
    // A hair of slack keeps a release at exactly the limit a click despite float steps.
    const bool tooLong = held > static_cast<double>(_maxClickTime) + 1e-6;
    // This is the straight line from press to release, not the path travelled, so a drag that
    // comes back counts as staying in place. With the default limit, an offset of 9 by 12 is
    // exactly 15 and passes.
    const bool tooFar = std::sqrt(dx * dx + dy * dy) > _maxMoveDistance;
    if (tooLong || tooFar) _onInvalidClickRx.OnNext(rx::Unit{});
    else _onValidClickRx.OnNext(rx::Unit{});
}

} // namespace Orchardy::Scripts::UI
