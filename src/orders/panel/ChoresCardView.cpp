/*
 * Shows or hides a card from a boolean flag and turns taps into a request for the day's progress.
 * Awake looks up the button, then Setup subscribes to the taps and the flag. Construct has to run
 * before Setup, because the flag's source is picked once, at subscription.
 */
#include "orders/panel/ChoresCardView.h"

#include "progress/IPlayerProgressService.h"

#include "platform/core/Log.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Button.h"

namespace Orchardy::Scripts::Orders {

namespace {
// Handed out by reference, so it needs static lifetime: a subscriber may hold on to it after the
// getter returns.
const rx::ReactiveProperty<bool> kNeverFulfilled{false};
}

ChoresCardView::ChoresCardView(platform::scene::ComponentSettings& settings) : _buttonPath(settings.GetString("button", "")) {}

void ChoresCardView::Awake() {
    platform::scene::Node* found = _buttonPath.empty() ? &node() : node().Find(_buttonPath);
    _button = found ? found->GetComponent<platform::ui::Button>() : nullptr;
}

const rx::IReadOnlyReactiveProperty<bool>& ChoresCardView::isChoreFulfilledRx() const {
    return _playerProgressService ? _playerProgressService->isChoreFulfilledRx() : kNeverFulfilled;
}

void ChoresCardView::Setup() {
    InnerView::Setup();
    if (_button)
        collector().Add(_button->OnClickAsObservable().Subscribe([this](const rx::Unit&) {
            PlaySound("ClickClip");
            if (_playerProgressService) _playerProgressService->ShowDayProgress();
        }));
    collector().Add(isChoreFulfilledRx().Subscribe([this](const bool& fulfilled) { OnFulfilled(fulfilled); }));
}

void ChoresCardView::OnFulfilled(bool fulfilled) {
    if (!fulfilled) {
        node().SetActive(false);
        return;
    }
    node().SetActive(true);
    // A pop still running from an earlier true would keep writing the scale against the new one,
    // so it ends before the reset to zero.
    if (_scaleTweener.IsActive()) _scaleTweener.Kill();
    node().setLocalScale(platform::Vector3::Zero());
    _scaleTweener = platform::tween::DOScale(&node(), platform::Vector3::One(), kPopSeconds)
                        .SetEase(platform::tween::Ease::OutBack)
                        .SetLink(&node());
}

} // namespace Orchardy::Scripts::Orders
