/*
 * Shows the event's badge: hidden, "Coming Soon" or a running countdown, with a red dot and a
 * click that queues the event window. Injection has to supply the event first; SetupBadge then
 * finds the parts, subscribes to the event's reactive values and draws the current state once.
 * After that UpdateState picks the look again whenever the active flag reports, and SetupTimer
 * renews the countdown.
 */
#include "events/vitrage/views/VitrageBadge.h"

#include "events/vitrage/IVitrageSpecialEvent.h"

#include "core/time/ITimer.h"
#include "core/time/TimeConverter.h"
#include "ui/rewards/RedNotifier.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <stdexcept>

namespace Orchardy::Scripts::Events::Vitrage {

using platform::scene::FindComponentAt;

VitrageBadge::VitrageBadge(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")), _timerTextPath(settings.GetString("timerText", "")),
      _redDotPath(settings.GetString("redDot", "")) {}

void VitrageBadge::Awake() {
    BadgeView::Awake();
    FindParts();
}

// Called from both Awake and SetupBadge, whichever comes first; a part already found is kept, and
// one still empty is looked for again.
void VitrageBadge::FindParts() {
    if (!_button) _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_timerText) _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    if (!_redDot) _redDot = FindComponentAt<UI::RedNotifier>(node(), _redDotPath);
}

void VitrageBadge::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    Construct(resolver.Resolve<IVitrageSpecialEvent>());
}

void VitrageBadge::SetupBadge() {
    if (!_vitrageSpecialEvent) throw std::logic_error("VitrageBadge: no vitrage");
    // A holder sets badges up in an inactive staging node, before they wake.
    FindParts();
    if (_button)
        _button->OnClickAsObservable()
            .Subscribe(Guard<rx::Unit>([this](const rx::Unit&) { HandleClick(); }, "click"))
            .AddTo(collector());
    _vitrageSpecialEvent->isEventActiveRx()
        .AsObservable()
        .Subscribe(Guard<bool>([this](bool) { UpdateState(); }, "state"))
        .AddTo(collector());
    UpdateState();
    SetupRedDot();
}

void VitrageBadge::HandleClick() {
    PlaySound("ClickClip");
    _vitrageSpecialEvent->ShowWindowEnqueue("badge_click");
}

// An active event wins over coming soon. With neither, the badge's node is switched off and its
// text is left as it was.
void VitrageBadge::UpdateState() {
    const bool active = _vitrageSpecialEvent->isEventActiveRx().Value();
    node().SetActive(active || _vitrageSpecialEvent->isComingSoonActiveRx().Value());
    if (active) SetupTimer();
    else if (_vitrageSpecialEvent->isComingSoonActiveRx().Value() && _timerText) _timerText->setText("Coming Soon");
}

// Drops the old subscription first, because UpdateState can come here again and two countdowns
// would write the same text. The active test in the callback keeps a late tick from overwriting
// "Coming Soon".
void VitrageBadge::SetupTimer() {
    _timerCollector.Dispose();
    Core::ITimer* timer = _vitrageSpecialEvent->timer();
    if (!timer) return;
    _timerCollector = timer->leftTimeRx().AsObservable().Subscribe(Guard<Core::TimeSpan>(
        [this](const Core::TimeSpan& left) {
            if (_timerText && _vitrageSpecialEvent->isEventActiveRx().Value())
                _timerText->setText(Core::TimeConverter::ToCountdown(left));
        },
        "timer"));
}

void VitrageBadge::SetupRedDot() {
    if (!_redDot) return;
    // Sets the present value directly, so the dot is right without waiting for the first change.
    _redDot->node().SetActive(_vitrageSpecialEvent->IsRedDotActiveRx().Value());
    _vitrageSpecialEvent->IsRedDotActiveRx()
        .AsObservable()
        .Subscribe(Guard<bool>(
            [this](bool shown) {
                if (_redDot) _redDot->node().SetActive(shown);
            },
            "red dot"))
        .AddTo(collector());
}

} // namespace Orchardy::Scripts::Events::Vitrage
