/*
 * Keeps a badge in step with the cup's two activity flags: visible while either is true, with a
 * countdown or a fixed text on it. SetupBadge ties the subscriptions to collector(), and a change
 * of either flag leads to UpdateState, which reads both flags afresh instead of trusting the value
 * it was sent. The cup service must have been given through Construct before SetupBadge runs.
 */
#include "events/starlight_cup/views/StarlightCupBadge.h"

#include "events/starlight_cup/IStarlightCupSpecialEvent.h"

#include "events/starlight_cup/views/StarlightCupViewSupport.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <stdexcept>

namespace Orchardy::Scripts::Events::StarlightCup {

using platform::scene::FindComponentAt;

StarlightCupBadge::StarlightCupBadge(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _timerTextPath(settings.GetString("timerText", "")),
      _redDotPath(settings.GetString("redDot", "")) {}

void StarlightCupBadge::Awake() {
    BadgeView::Awake();
    FindParts();
}

// Each lookup runs only while its reference is still empty, so Awake and SetupBadge can both call
// this, in either order.
void StarlightCupBadge::FindParts() {
    if (!_button) _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_timerText) _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    if (!_redDot && !_redDotPath.empty()) _redDot = node().Find(_redDotPath);
}

void StarlightCupBadge::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    Construct(resolver.Resolve<IStarlightCupSpecialEvent>());
}

void StarlightCupBadge::SetupBadge() {
    if (!_starlightCupSpecialEvent) throw std::logic_error("StarlightCupBadge: no starlight cup");
    // A holder sets badges up in an inactive staging node, before they wake.
    FindParts();
    if (_button)
        _button->OnClickAsObservable()
            .Subscribe(Guard<rx::Unit>([this](const rx::Unit&) { HandleClick(); }, "click"))
            .AddTo(collector());
    _starlightCupSpecialEvent->isEventActiveRx()
        .AsObservable()
        .Subscribe(Guard<bool>([this](bool) { UpdateState(); }, "state"))
        .AddTo(collector());
    _starlightCupSpecialEvent->isComingSoonActiveRx()
        .AsObservable()
        .Subscribe(Guard<bool>([this](bool) { UpdateState(); }, "coming soon"))
        .AddTo(collector());
    // _timerCollector is replaced with each new countdown, so what is registered here is an action
    // that ends whichever countdown is current at that time.
    collector().Add(rx::Disposable::Create([this] { _timerCollector.Dispose(); }));
    UpdateState();
    SetupRedDot();
}

void StarlightCupBadge::HandleClick() {
    PlaySound("ClickClip");
    _starlightCupSpecialEvent->ShowWindowEnqueue("badge_click");
}

void StarlightCupBadge::UpdateState() {
    const bool active = _starlightCupSpecialEvent->isEventActiveRx().Value();
    const bool soon = _starlightCupSpecialEvent->isComingSoonActiveRx().Value();
    node().SetActive(active || soon);
    // A run that is on wins over an announcement: with both flags true the badge shows the time
    // left.
    if (active) {
        SetupTimer();
        return;
    }
    // The announcement shows no countdown on the badge; its window does.
    if (soon && _timerText) _timerText->setText("Coming Soon");
}

void StarlightCupBadge::SetupTimer() {
    // The old countdown ends before the next one starts, so two of them never write to the same
    // text.
    _timerCollector.Dispose();
    _timerCollector = ShowShortTimeLeft(*this, _starlightCupSpecialEvent, _timerText.get());
}

void StarlightCupBadge::SetupRedDot() { FollowRedDot(*this, *_starlightCupSpecialEvent, _redDot.get()).AddTo(collector()); }

} // namespace Orchardy::Scripts::Events::StarlightCup
