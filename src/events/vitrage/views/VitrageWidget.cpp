/*
 * Mirrors the state of the vitrage event in a small badge: visibility, timers, red dot and
 * progress towards the current mission. SetupBadge subscribes to the event's reactive values, and
 * their handlers run the same update methods that give the first picture, so each update reads the
 * current values afresh and can be repeated. The event must be supplied through Construct before
 * SetupBadge runs.
 */
#include "events/vitrage/views/VitrageWidget.h"

#include "events/vitrage/IVitrageSpecialEvent.h"

#include "core/time/ITimer.h"
#include "core/time/TimeConverter.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/TimerView.h"

#include "platform/di/Resolver.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <stdexcept>

namespace Orchardy::Scripts::Events::Vitrage {

namespace tw = platform::tween;
using platform::scene::FindComponentAt;

namespace {

std::string ShortTimer(Core::TimeSpan left) { return Core::TimeConverter::ToCountdown(left); }

} // namespace

VitrageWidget::VitrageWidget(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")), _doneButtonPath(settings.GetString("doneButton", "")),
      _redDotPath(settings.GetString("redDot", "")), _regularTimerPath(settings.GetString("regularTimer", "")),
      _bonusTimerPath(settings.GetString("bonusTimer", "")), _progressBarPath(settings.GetString("progressBar", "")),
      _onCollectVfxPath(settings.GetString("onCollectVfx", "")) {}

void VitrageWidget::Awake() {
    BadgeView::Awake();
    FindParts();
}

void VitrageWidget::Start() {
    BadgeView::Start();
    // The holder sets the widget up before its bar wakes, and waking clears the bar.
    if (canPresent() && _vitrageSpecialEvent) UpdateProgress();
}

// Called from both Awake and SetupBadge because set-up can come before waking. Only parts that are
// still missing are looked up, so the second call keeps what the first one found.
void VitrageWidget::FindParts() {
    if (!_button) _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_doneButton) _doneButton = FindComponentAt<platform::ui::Button>(node(), _doneButtonPath);
    if (!_redDot && !_redDotPath.empty()) _redDot = node().Find(_redDotPath);
    if (!_regularTimer) _regularTimer = FindComponentAt<Core::TimerView>(node(), _regularTimerPath);
    if (!_bonusTimer) _bonusTimer = FindComponentAt<Core::TimerView>(node(), _bonusTimerPath);
    if (!_progressBar) _progressBar = FindComponentAt<Core::ProgressBar>(node(), _progressBarPath);
    if (!_onCollectVfx) _onCollectVfx = FindComponentAt<platform::particles::ParticleSystem>(node(), _onCollectVfxPath);
}

void VitrageWidget::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    Construct(resolver.Resolve<IVitrageSpecialEvent>());
}

// The bar doubles as the anchor, so a widget without a bar has none and its collect animation is
// skipped.
platform::scene::Node* VitrageWidget::animationAnchor() const { return _progressBar ? &_progressBar->node() : nullptr; }

void VitrageWidget::SetupBadge() {
    if (!_vitrageSpecialEvent) throw std::logic_error("VitrageWidget: no vitrage");
    // Has to precede the steps below, which skip any part that is still null.
    FindParts();
    SetupButtons();
    _vitrageSpecialEvent->isEventActiveRx()
        .AsObservable()
        .Subscribe(Guard<bool>([this](bool) { UpdateState(); }, "state"))
        .AddTo(collector());
    UpdateState();
    SetupRedDot();
    SetupProgress();
}

void VitrageWidget::SetupButtons() {
    // Both buttons lead to the same window; UpdateProgress shows the done button once the target
    // is reached.
    for (platform::ui::Button* button : {_button.get(), _doneButton.get()})
        if (button)
            button->OnClickAsObservable()
                .Subscribe(Guard<rx::Unit>([this](const rx::Unit&) { HandleClick(); }, "click"))
                .AddTo(collector());
}

void VitrageWidget::HandleClick() {
    PlaySound("ClickClip");
    _vitrageSpecialEvent->ShowWindowEnqueue("badge_click");
}

void VitrageWidget::UpdateState() {
    const bool active = _vitrageSpecialEvent->isEventActiveRx().Value();
    // An inactive event hides the whole widget, and timers and progress are left untouched until
    // it becomes active again.
    node().SetActive(active);
    if (!active) return;
    SetupTimer();
    UpdateProgress();
}

void VitrageWidget::SetupTimer() {
    if (_regularTimer) {
        _regularTimer->SetConvertor(&ShortTimer);
        if (Core::ITimer* timer = _vitrageSpecialEvent->timer()) _regularTimer->Setup(*timer);
    }
    // This runs on every update while the event is active, so the previous bonus subscription is
    // dropped first; otherwise handlers would pile up. That is also why it has its own collector
    // apart from the shared one.
    _bonusTimerCollector.Dispose();
    Core::ITimer* bonus = _vitrageSpecialEvent->bonusTimer();
    if (!bonus) {
        if (_bonusTimer) _bonusTimer->node().SetActive(false);
        return;
    }
    _bonusTimerCollector = bonus->isRunningRx().AsObservable().Subscribe(Guard<bool>(
        [this](bool running) {
            // The timer is asked for again on each change instead of being captured, so the
            // handler does not rely on an old pointer.
            Core::ITimer* timer = _vitrageSpecialEvent->bonusTimer();
            if (running && _bonusTimer && timer) {
                _bonusTimer->SetConvertor(&ShortTimer);
                _bonusTimer->Setup(*timer);
            }
            // The two timers swap places: while the bonus runs its timer is shown and the regular
            // one hidden, and the reverse when it stops.
            if (_regularTimer) _regularTimer->node().SetActive(!running);
            if (_bonusTimer) _bonusTimer->node().SetActive(running);
        },
        "bonus timer"));
}

void VitrageWidget::SetupRedDot() {
    if (!_redDot) return;
    // The dot is set directly from the current value, so its first state does not depend on when
    // the subscription first fires.
    _redDot->SetActive(_vitrageSpecialEvent->IsRedDotActiveRx().Value());
    _vitrageSpecialEvent->IsRedDotActiveRx()
        .AsObservable()
        .Subscribe(Guard<bool>(
            [this](bool shown) {
                if (_redDot) _redDot->SetActive(shown);
            },
            "red dot"))
        .AddTo(collector());
}

void VitrageWidget::SetupProgress() {
    UpdateProgress();
    _vitrageSpecialEvent->currentPoints()
        .AsObservable()
        .Subscribe(Guard<int32_t>([this](int32_t) { UpdateProgress(); }, "progress"))
        .AddTo(collector());
    // A new mission brings a new target, so the bar must be refreshed even when the points stay
    // the same.
    _vitrageSpecialEvent->currentMissionIndex()
        .AsObservable()
        .Subscribe(Guard<int>([this](int) { UpdateProgress(); }, "progress"))
        .AddTo(collector());
}

void VitrageWidget::UpdateProgress() {
    if (!_vitrageSpecialEvent->isEventActiveRx().Value()) return;
    const VitrageProgressData* progress = _vitrageSpecialEvent->vitrageProgressData();
    // The check for an empty list also protects the clamp below, whose upper bound would be -1,
    // under its lower bound of 0.
    if (!progress || progress->missions.empty()) return;
    // With five missions an index of 5 becomes 4, so the last mission goes on being shown; a
    // negative index becomes 0.
    const int index = std::clamp(_vitrageSpecialEvent->currentMissionIndex().Value(), 0, static_cast<int>(progress->missions.size()) - 1);
    const int points = _vitrageSpecialEvent->currentPoints().Value();
    const int target = progress->missions[static_cast<size_t>(index)].targetPoints;
    if (_progressBar) {
        _progressBar->Setup(points, target);
        _progressBar->UpdateProgress();
        // The bar and the done button exclude each other: 30 points of 50 show the bar, 50 of 50
        // show the button.
        _progressBar->node().SetActive(points < target);
    }
    if (_doneButton) _doneButton->node().SetActive(points >= target);
}

// Restarts cleanly when points arrive in quick succession, with a pulse up to 1.15 and back that
// takes 0.2 in all.
void VitrageWidget::PlayOnCollectAnimation() {
    _collectTween.Kill(false);
    platform::scene::Node* anchor = animationAnchor();
    if (!anchor) return;
    // The killed tween may have stopped partway, say at 1.1, so the scale is put back to 1 before
    // the new pulse begins.
    anchor->setLocalScale(platform::Vector3::One());
    if (_onCollectVfx) _onCollectVfx->Play();
    PlaySound("GenericCounterClip");
    _collectTween = tw::Sequence::Create();
    _collectTween.Append(tw::DOScale(anchor, 1.15f, 0.1f));
    _collectTween.Append(tw::DOScale(anchor, 1.0f, 0.1f));
    _collectTween.SetLink(&node());
}

} // namespace Orchardy::Scripts::Events::Vitrage
