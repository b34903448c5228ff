/*
 * Runs a callback on click, by default after an earlier click has widened the button as a way of
 * asking again. Setup subscribes HandleClick, which either starts Widen or calls the callback,
 * depending on _isFirstClick. That flag is cleared when the widening completes, so clicks made
 * during the animation restart it and do not skip.
 */
#include "ui/widgets/SkipButton.h"

#include "ui/widgets/NodeTweens.h"

#include "platform/core/Log.h"
#include "platform/rx/Observable.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::Core {

using Axis = platform::ui::RectTransform::Axis;

// With "askTwice" false the flag starts cleared and the first click already calls back.
SkipButton::SkipButton(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")), _isFirstClick(settings.GetBool("askTwice", true)) {}

void SkipButton::Awake() {
    platform::scene::Node* buttonNode = _buttonPath.empty() ? &node() : node().Find(_buttonPath);
    _skipButton = buttonNode ? buttonNode->GetComponent<platform::ui::Button>() : nullptr;
    _buttonRt = buttonNode ? buttonNode->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (!_skipButton) platform::Log::Error("[SkipButton] {}: no button at \"{}\"", node().path(), _buttonPath);
}

void SkipButton::Setup(const std::function<void()>& onSkipCallback) {
    // The base Setup clears the collector, so it has to run before the new subscription is added.
    InnerView::Setup(onSkipCallback);
    _onSkipCallback = onSkipCallback;
    if (!_skipButton) return;
    collector().Add(_skipButton->OnClickAsObservable().Subscribe([this](const rx::Unit&) { HandleClick(); }));
}

void SkipButton::HandleClick() {
    if (_isFirstClick) {
        Widen();
        return;
    }
    if (_onSkipCallback) _onSkipCallback();
}

void SkipButton::Widen() {
    if (!_buttonRt) {
        // With no rectangle to widen no tween will clear the flag, so it is cleared here and the
        // next click calls back.
        _isFirstClick = false;
        return;
    }
    if (_widening.IsActive()) _widening.Kill();
    platform::ui::RectTransform* rect = _buttonRt;
    // The tween reads its start from the rectangle, so the width is reset before it is made.
    rect->SetSizeWithCurrentAnchors(Axis::Horizontal, _MIN_SKIP_WIDTH);
    _widening = platform::tween::To([rect] { return rect->rect().width; },
                                    [rect](float width) { rect->SetSizeWithCurrentAnchors(Axis::Horizontal, width); },
                                    _MAX_SKIP_WIDTH, kWidenSeconds, TweensOf(node()))
                    .SetTarget(rect)
                    .SetLink(&node())
                    .OnComplete([this] { _isFirstClick = false; });
}

} // namespace Orchardy::Scripts::Core
