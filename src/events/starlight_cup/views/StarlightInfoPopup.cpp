/*
 * Plays the reveal and the hiding of a panel of rule steps. ShowInfoPanel scales the steps to
 * zero, runs one linear tween over a fill value and pops each step once the fill passes its
 * trigger. The close button is armed when that tween completes, and its click starts
 * HideInfoPanel. The showing flag links the two halves: hiding clears it, and that ends the task
 * ShowInfoPanel returned.
 */
#include "events/starlight_cup/views/StarlightInfoPopup.h"

#include "events/starlight_cup/views/StarlightCupViewSupport.h"

#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"


namespace Orchardy::Scripts::Events::StarlightCup {

namespace tw = platform::tween;

StarlightInfoPopup::StarlightInfoPopup(platform::scene::ComponentSettings& settings)
    : _backgroundPath(settings.GetString("background", "")), _closeButtonPath(settings.GetString("closeButton", "")) {
    _infoStepPaths = ReadPaths(settings, "infoSteps");
}

void StarlightInfoPopup::Awake() {
    InnerView::Awake();
    if (!_backgroundPath.empty()) _background = node().Find(_backgroundPath);
    _closeButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _closeButtonPath);
    // Paths that resolve to nothing are left out, so the triggers are later spaced over the steps
    // found: four paths with one missing give three steps.
    _infoSteps.clear();
    for (const auto& path : _infoStepPaths)
        if (auto* step = platform::scene::FindComponentAt<platform::ui::RectTransform>(node(), path)) _infoSteps.emplace_back(step);
}

void StarlightInfoPopup::Setup() {
    InnerView::Setup();
    if (auto* background = _background.get()) background->SetActive(false);
}

// The steps must be at zero scale before the background turns on, or they would show at full size
// ahead of their pop.
void StarlightInfoPopup::PrepareForAnimation() {
    for (const auto& step : _infoSteps)
        if (step) step->node().setLocalScale({0, 0, 0});
    if (auto* background = _background.get()) background->SetActive(true);
}

task::Task<void> StarlightInfoPopup::ShowInfoPanel() {
    _isShowing = true;
    PrepareForAnimation();
    const int n = static_cast<int>(_infoSteps.size());
    _triggers.clear();
    // Three steps get 0.25, 0.5 and 0.75, which in a 0.7 second linear reveal is about 0.18, 0.35
    // and 0.53 seconds.
    for (int i = 0; i < n; ++i) _triggers.push_back(TriggerOf(i, n));
    // The tween reads its starting value from here, so a second showing has to begin at zero
    // again.
    _fill = 0;
    tw::To(
        this, [this] { return _fill; },
        [this](float x) {
            _fill = x;
            // Every update pops each reached step again, from where it stands: the newest tween writes last.
            for (size_t i = 0; i < _infoSteps.size(); ++i)
                if (_infoSteps[i] && _triggers[i] <= x)
                    tw::DOScale(&_infoSteps[i]->node(), 1.0f, STEP_DURATION).SetEase(STEP_EASE).SetOwner(this);
        },
        1.0f, SHOW_DURATION)
        .SetEase(tw::Ease::Linear)
        .OnComplete([this] { SetupCloseButton(); });
    return WaitHidden(platform::scene::Ref<StarlightInfoPopup>(this));
}

// Static and holding a reference instead of a bare pointer, so the wait also ends when the popup
// is gone and not just when it was hidden.
task::Task<void> StarlightInfoPopup::WaitHidden(platform::scene::Ref<StarlightInfoPopup> self) {
    auto hidden = [&self] { return !self.get() || !self->_isShowing; };
    co_await task::WaitUntil(hidden);
}

// Takes a single click, so hiding cannot be started twice from one showing; the next reveal
// subscribes anew.
void StarlightInfoPopup::SetupCloseButton() {
    auto* button = _closeButton.get();
    if (!button) return;
    Core::ReactiveEx::OnClickOnceRx(button->OnClickAsObservable())
        .Subscribe([this](const rx::Unit&) {
            PlaySound("CloseClickClip");
            Core::DebugExtension::ForgetWithReport(HideInfoPanel(platform::scene::Ref<StarlightInfoPopup>(this)));
        })
        .AddTo(collector());
}

task::Task<void> StarlightInfoPopup::HideInfoPanel(platform::scene::Ref<StarlightInfoPopup> self) {
    for (const auto& step : self->_infoSteps)
        if (step) tw::DOScale(&step->node(), 0.0f, HIDE_DURATION).SetEase(HIDE_EASE).SetOwner(self.get());
    // Waits 300 milliseconds for the shrinking steps, so the background stays behind them until
    // they are gone.
    co_await task::Delay(static_cast<int>(HIDE_DURATION * 1000));
    // The popup may have been destroyed during the delay, so the reference is read again before
    // any member is touched.
    StarlightInfoPopup* popup = self.get();
    if (!popup || popup->destroyed()) co_return;
    if (auto* background = popup->_background.get()) background->SetActive(false);
    popup->_isShowing = false;
}

} // namespace Orchardy::Scripts::Events::StarlightCup
