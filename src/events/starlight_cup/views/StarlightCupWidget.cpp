/*
 * Drives the cup's widget from the event's reactive state: SetupBadge resolves the template parts,
 * wires clicks and subscribes to the active flag, and UpdateState then shows or hides the node.
 * While the event is active, the timer label and the race progress are bound again on each active
 * update, each through its own disposable. UpdateRaceProgress turns one round's data into bar,
 * place and button states. The event has to be handed over through Construct before SetupBadge
 * runs, which throws without it.
 */
#include "events/starlight_cup/views/StarlightCupWidget.h"

#include "events/starlight_cup/IStarlightCupSpecialEvent.h"

#include "events/starlight_cup/views/StarlightCupViewSupport.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/di/Resolver.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <stdexcept>

namespace Orchardy::Scripts::Events::StarlightCup {

using platform::scene::FindComponentAt;

StarlightCupWidget::StarlightCupWidget(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _doneButtonPath(settings.GetString("doneButton", "")),
      _doneButtonLabelPath(settings.GetString("doneButtonLabel", "")),
      _redDotPath(settings.GetString("redDot", "")),
      _timerTextPath(settings.GetString("timerText", "")),
      _placeHolderPath(settings.GetString("placeHolder", "")),
      _placeTextPath(settings.GetString("placeText", "")),
      _progressBarPath(settings.GetString("progressBar", "")),
      _onCollectVfxPath(settings.GetString("onCollectVfx", "")) {}

void StarlightCupWidget::Awake() {
    BadgeView::Awake();
    FindParts();
}

// Runs from both Awake and SetupBadge, so the parts are there whichever comes first. A part
// already held is not looked up again, and one that stays null is skipped by the code that uses
// it.
void StarlightCupWidget::FindParts() {
    if (!_button) _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_doneButton) _doneButton = FindComponentAt<platform::ui::Button>(node(), _doneButtonPath);
    if (!_doneButtonLabel) _doneButtonLabel = FindComponentAt<platform::ui::Text>(node(), _doneButtonLabelPath);
    if (!_timerText) _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    if (!_placeText) _placeText = FindComponentAt<platform::ui::Text>(node(), _placeTextPath);
    if (!_progressBar) _progressBar = FindComponentAt<Core::ProgressBar>(node(), _progressBarPath);
    if (!_onCollectVfx) _onCollectVfx = FindComponentAt<platform::particles::ParticleSystem>(node(), _onCollectVfxPath);
    if (!_redDot && !_redDotPath.empty()) _redDot = node().Find(_redDotPath);
    if (!_placeHolder && !_placeHolderPath.empty()) _placeHolder = node().Find(_placeHolderPath);
}

void StarlightCupWidget::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    Construct(resolver.Resolve<IStarlightCupSpecialEvent>());
}

// Flying points land on the bar; null when the template has none.
platform::scene::Node* StarlightCupWidget::animationAnchor() const {
    return _progressBar ? &_progressBar->node() : nullptr;
}

void StarlightCupWidget::SetupBadge() {
    if (!_starlightCupSpecialEvent) throw std::logic_error("StarlightCupWidget: no starlight cup");
    FindParts();
    SetupButtons();
    _starlightCupSpecialEvent->isEventActiveRx()
        .AsObservable()
        .Subscribe(Guard<bool>([this](bool) { UpdateState(); }, "state"))
        .AddTo(collector());
    // The timer and progress disposables are replaced on each active update, so they are kept out
    // of the collector. This entry ends whichever pair is current when the collector is disposed.
    collector().Add(rx::Disposable::Create([this] {
        _timerCollector.Dispose();
        _progressCollector.Dispose();
    }));
    UpdateState();
    SetupRedDot();
}

void StarlightCupWidget::SetupButtons() {
    for (platform::ui::Button* button : {_button.get(), _doneButton.get()})
        if (button)
            button->OnClickAsObservable()
                .Subscribe(Guard<rx::Unit>([this](const rx::Unit&) { HandleClick(); }, "click"))
                .AddTo(collector());
}

void StarlightCupWidget::HandleClick() {
    PlaySound("ClickClip");
    _starlightCupSpecialEvent->ShowWindowEnqueue("badge_click");
}

// An inactive event just hides the node. An active one rebinds the timer and progress, so a second
// active value replaces the old subscriptions instead of adding to them.
void StarlightCupWidget::UpdateState() {
    const bool active = _starlightCupSpecialEvent->isEventActiveRx().Value();
    node().SetActive(active);
    if (!active) return;
    SetupTimer();
    SetupRaceProgress();
}

void StarlightCupWidget::SetupTimer() {
    _timerCollector.Dispose();
    _timerCollector = ShowShortTimeLeft(*this, _starlightCupSpecialEvent, _timerText.get());
}

void StarlightCupWidget::SetupRaceProgress() {
    // Draws the current round directly, so the first picture does not depend on the subscription
    // delivering a value at once.
    UpdateRaceProgress(_starlightCupSpecialEvent->raceProgressDataRx().Value());
    _progressCollector.Dispose();
    _progressCollector = _starlightCupSpecialEvent->raceProgressDataRx().AsObservable().Subscribe(
        Guard<std::shared_ptr<RoundData>>([this](const std::shared_ptr<RoundData>& round) { UpdateRaceProgress(round); }, "progress"));
}

void StarlightCupWidget::UpdateRaceProgress(const std::shared_ptr<RoundData>& roundData) {
    const auto* player = roundData ? roundData->playerTrack() : nullptr;
    auto showAction = [this](bool on, const char* label) {
        if (auto* button = _doneButton.get()) button->node().SetActive(on);
        if (auto* text = _doneButtonLabel.get()) text->setText(label);
    };
    // No round, a claimed round or a round without the player's track all mean there is nothing to
    // show yet, so the button invites the player to start.
    if (!roundData || roundData->isClaimed || !player) {
        // The bar keeps what it showed: the next round sets it again.
        if (auto* holder = _placeHolder.get()) holder->SetActive(false);
        showAction(true, "Go!");
        return;
    }
    // With 30 of 100 points in a running round, the bar and place show and the button is hidden.
    // At 100 of 100 the button reads "Claim". If the round finished at 30, the bar and place
    // holder are hidden and the button reads "Go!".
    const int c = player->currentPoints, t = player->targetPoints;
    const bool running = !roundData->isFinished;
    if (auto* holder = _placeHolder.get()) holder->SetActive(running);
    if (auto* bar = _progressBar.get()) {
        bar->node().SetActive(running);
        bar->Setup(c, t);
        bar->UpdateProgress();
    }
    if (auto* place = _placeText.get()) place->setText(std::to_string(_starlightCupSpecialEvent->playerPlaceRx().Value()));
    if (running && c < t) {
        showAction(false, "Go!");
        return;
    }
    showAction(true, c < t ? "Go!" : "Claim");
}

void StarlightCupWidget::SetupRedDot() { FollowRedDot(*this, *_starlightCupSpecialEvent, _redDot.get()).AddTo(collector()); }

// Points often land in a burst, so calls during a running punch are dropped, particles included.
// Without a bar no tween is started, and the particles then play on each call.
void StarlightCupWidget::PlayOnCollectAnimation() {
    if (_collectTween.IsActive()) return;
    if (auto* vfx = _onCollectVfx.get()) vfx->Play();
    auto* bar = _progressBar.get();
    if (!bar) return;
    _collectTween = platform::tween::DOPunchScale(&bar->node(), {PUNCH, PUNCH, PUNCH}, PUNCH_DURATION, 1, 1).SetOwner(this);
}

} // namespace Orchardy::Scripts::Events::StarlightCup
