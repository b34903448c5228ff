/*
 * Shows a running coin craze in three places: a window, a tower badge and a small timer badge.
 * Each view reads its node paths in the constructor, looks the components up in Awake, gets the
 * shared ICoinCrazeService through Construct, and subscribes to the service's active flag and
 * countdown during setup. Construct therefore has to come before setup. A tap on either badge
 * opens the window, and the window's go button leads on to the merge scene.
 */
#include "events/coin_craze/CoinCrazeViews.h"

#include "events/coin_craze/EventTimerBadgesView.h"
#include "events/coin_craze/ICoinCrazeService.h"

#include "core/audio/ISoundService.h"
#include "core/scenes/ISceneService.h"
#include "core/time/ITimer.h"
#include "core/time/TimeConverter.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Orchardy::Scripts::SpecialEvents::CoinCraze {

// --- window ---

CoinCrazeWindow::CoinCrazeWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _goButtonPath(settings.GetString("goButton", "")),
      _timerValuePath(settings.GetString("timerValue", "")) {}

void CoinCrazeWindow::Awake() {
    WindowWithCloseButton::Awake();
    _goButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _goButtonPath);
    _timerValue = platform::scene::FindComponentAt<platform::ui::Text>(node(), _timerValuePath);
}

void CoinCrazeWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: scenes (no scene manager).
    Construct(resolver.Resolve<ICoinCrazeService>(), resolver.TryResolve<Core::Scenes::ISceneService>());
}

void CoinCrazeWindow::Construct(std::shared_ptr<ICoinCrazeService> coinCraze,
                                std::shared_ptr<Core::Scenes::ISceneService> scenes) {
    _coinCraze = std::move(coinCraze);
    _scenes = std::move(scenes);
}

void CoinCrazeWindow::Setup(const CoinCrazeWindowData& data) {
    WindowWithCloseButton::Setup(data);
    // A repeated Setup would otherwise add a second click handler and a second countdown to the
    // first ones.
    _setupSubscriptions.Clear();
    if (_goButton)
        Core::ReactiveEx::OnClickOnceRx(_goButton->OnClickAsObservable())
            .Subscribe([this](const rx::Unit&) { Go(); })
            .AddTo(_setupSubscriptions);
    // The go button is wired before this check, so without a service it still works, but the
    // window shows no countdown and does not close by itself.
    if (!_coinCraze) return;
    // Subscribing delivers the current value too, so a window set up after the craze has ended
    // asks to close at once.
    _coinCraze->isCoinCrazeActive()
        .Subscribe([this](bool active) {
            if (!active) Core::DebugExtension::ForgetWithReport(CloseWindow());
        })
        .AddTo(_setupSubscriptions);
    // With no timer yet, the text keeps whatever the template gave it.
    if (Core::ITimer* timer = _coinCraze->timer())
        timer->leftTimeRx()
            .Subscribe([this](Core::TimeSpan left) {
                // A tick that arrives once the flag is off leaves the last shown time in place.
                if (_timerValue && _coinCraze->isCoinCrazeActive().Value())
                    _timerValue->setText(Core::TimeConverter::ToCountdown(left));
            })
            .AddTo(_setupSubscriptions);
}

// Neither the close nor the scene load is awaited, so loading is requested while the window may
// still be closing. Without a scene service the button only closes the window.
void CoinCrazeWindow::Go() {
    PlaySound("ClickClip");
    Core::DebugExtension::ForgetWithReport(CloseWindow());
    if (_scenes) Core::DebugExtension::ForgetWithReport(_scenes->Load(Core::Scenes::SceneName::MergeScreenScene, true, false));
}

// --- tower badge ---

CoinCrazeBadge::CoinCrazeBadge(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")), _timerTextPath(settings.GetString("timerText", "")) {}

void CoinCrazeBadge::Awake() {
    BadgeView::Awake();
    _button = platform::scene::FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    _timerText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
}

void CoinCrazeBadge::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    Construct(resolver.Resolve<ICoinCrazeService>());
}

void CoinCrazeBadge::SetupBadge() {
    // The subscriptions below dereference the service, so a missing one stops the setup before the
    // first of them is made.
    if (!_coinCraze) throw std::logic_error("CoinCrazeBadge: no coin craze service");
    // A holder sets badges up in an inactive staging node, before they wake.
    if (!_button) _button = platform::scene::FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_timerText) _timerText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    if (_button)
        _button->OnClickAsObservable()
            .Subscribe(Guard<rx::Unit>(
                [this](const rx::Unit&) {
                    PlaySound("ClickClip");
                    if (_windowService)
                        Core::DebugExtension::ForgetWithReport(
                            _windowService->OpenFor(CoinCrazeWindowData{}, "badge_click"));
                },
                "click"))
            .AddTo(collector());
    // The first value arrives on subscribing and sets the badge's initial visibility and
    // countdown.
    _coinCraze->isCoinCrazeActive()
        .AsObservable()
        .Subscribe(Guard<bool>([this](bool active) { ApplyState(active); }, "state"))
        .AddTo(collector());
    // _timerSubscription is replaced at each state change, so it is not in the collector itself;
    // this entry makes it end together with the subscriptions that are.
    collector().Add(rx::Disposable::Create([this] { _timerSubscription.Dispose(); }));
}

// Drops the old countdown whichever way the flag goes, then asks the service for its timer afresh,
// so nothing is kept from an earlier craze. An active craze without a timer still shows the badge,
// just without updating its text.
void CoinCrazeBadge::ApplyState(bool active) {
    node().SetActive(active);
    _timerSubscription.Dispose();
    if (!active) return;
    Core::ITimer* timer = _coinCraze->timer();
    if (!timer) return;
    _timerSubscription = timer->leftTimeRx().Subscribe(Guard<Core::TimeSpan>(
        [this](Core::TimeSpan left) {
            if (_timerText && _coinCraze->isCoinCrazeActive().Value())
                _timerText->setText(Core::TimeConverter::ToCountdown(left));
        },
        "timer"));
}

// --- timer badge ---

CoinCrazeTimerBadge::CoinCrazeTimerBadge(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _timerTextPath(settings.GetString("timerText", "")),
      _fillImagePath(settings.GetString("fillImage", "")) {}

void CoinCrazeTimerBadge::Awake() {
    InnerView::Awake();
    _button = platform::scene::FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    _timerText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    _fillImage = platform::scene::FindComponentAt<platform::ui::Image>(node(), _fillImagePath);
}

void CoinCrazeTimerBadge::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    Construct(resolver.Resolve<ICoinCrazeService>());
}

float CoinCrazeTimerBadge::FillFor(const Core::IReadOnlyTimer& timer, Core::TimeSpan left) {
    const double total = Core::TotalSeconds(timer.endTime() - timer.startTime());
    // A countdown of no length (or one not started) has nothing to fill.
    if (total <= 0) return 0;
    // With 3600 s in total and 2700 s left this gives (3600 − 2700) ÷ 3600 = 0.25. The clamp holds
    // the fill at 0 when more is left than the total, and at 1 when left is below zero.
    return static_cast<float>(std::clamp((total - Core::TotalSeconds(left)) / total, 0.0, 1.0));
}

void CoinCrazeTimerBadge::Setup() {
    InnerView::Setup();
    _setupSubscriptions.Clear();
    _timerSubscription.Dispose();
    // Unlike CoinCrazeBadge, which throws here, this badge hides and reports itself inactive when
    // it has no service.
    if (!_coinCraze) {
        ApplyState(false);
        return;
    }
    if (_button)
        _button->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                if (_windowService)
                    Core::DebugExtension::ForgetWithReport(_windowService->OpenFor(CoinCrazeWindowData{}, "badge_click"));
            })
            .AddTo(_setupSubscriptions);
    _coinCraze->isCoinCrazeActive().Subscribe([this](bool active) { ApplyState(active); }).AddTo(_setupSubscriptions);
}

void CoinCrazeTimerBadge::ApplyState(bool active) {
    node().SetActive(active);
    // EventTimerBadgesView follows this value to show or hide the strip around the badge, so it
    // has to change along with the node.
    _isActiveRx.SetValue(active);
    _timerSubscription.Dispose();
    if (!active || !_coinCraze) return;
    Core::ITimer* timer = _coinCraze->timer();
    if (!timer) return;
    // The lambda holds a raw pointer to the timer for FillFor, so this subscription must not
    // outlive that timer. The start and end are read again at each tick, so a prolonged countdown
    // changes the fill's total as well.
    _timerSubscription = timer->leftTimeRx().Subscribe([this, timer](Core::TimeSpan left) {
        if (!_coinCraze->isCoinCrazeActive().Value()) return;
        if (_timerText) _timerText->setText(Core::TimeConverter::ToCountdown(left));
        if (_fillImage) _fillImage->setFillAmount(FillFor(*timer, left));
    });
}

// The chain stops at the first registration that returns false, and the ones after it are then not
// attempted.
bool RegisterCoinCrazeComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<CoinCrazeWindow>("CoinCrazeWindow") && registry.Register<CoinCrazeBadge>("CoinCrazeBadge") &&
           registry.Register<CoinCrazeTimerBadge>("CoinCrazeTimerBadge") &&
           registry.Register<EventTimerBadgesView>("EventTimerBadgesView");
}

} // namespace Orchardy::Scripts::SpecialEvents::CoinCraze
