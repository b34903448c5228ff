/*
 * Keeps the tower badge in step with the season pass service. SetupBadge needs Construct to have
 * supplied the service, then subscribes to the active flag and the count of unclaimed rewards.
 * Each change of the flag switches the node on or off, and an active season also reconnects the
 * countdown. These subscriptions live in the base view's collector, except the countdown's, which
 * is replaced on its own.
 */
#include "events/season_pass/views/SeasonPassBadge.h"

#include "events/season_pass/ISeasonPassSpecialEvent.h"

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

namespace Orchardy::Scripts::Events::SeasonPass {

using platform::scene::FindComponentAt;

// Only stores the paths; the nodes are looked up later. A missing setting becomes an empty path.
SeasonPassBadge::SeasonPassBadge(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _timerTextPath(settings.GetString("timerText", "")),
      _redDotPath(settings.GetString("redDot", "")) {}

void SeasonPassBadge::Awake() {
    BadgeView::Awake();
    FindParts();
}

// Runs from both Awake and SetupBadge, in either order. Parts already found are kept, so a second
// call looks up only what is still missing.
void SeasonPassBadge::FindParts() {
    if (!_button) _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_timerText) _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    if (!_redDot) _redDot = FindComponentAt<UI::RedNotifier>(node(), _redDotPath);
}

void SeasonPassBadge::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    Construct(resolver.Resolve<ISeasonPassSpecialEvent>());
}

std::string SeasonPassBadge::TimerToString(Core::TimeSpan time) { return Core::TimeConverter::ToCountdown(time); }

void SeasonPassBadge::SetupBadge() {
    // The handlers below use _seasonPass without checking it, so setup stops here rather than
    // letting a later click or update hit null.
    if (!_seasonPass) throw std::logic_error("SeasonPassBadge: no season pass");
    // A holder sets badges up in an inactive staging node, before they wake.
    FindParts();
    if (_button)
        _button->OnClickAsObservable()
            .Subscribe(Guard<rx::Unit>([this](const rx::Unit&) { HandleClick(); }, "click"))
            .AddTo(collector());
    SetupRedDot();
    // The handler ignores the value it gets, since UpdateState reads the property itself.
    _seasonPass->isEventActiveRx()
        .AsObservable()
        .Subscribe(Guard<bool>([this](bool) { UpdateState(); }, "state"))
        .AddTo(collector());
    // _timerCollector is replaced with every SetupTimer, so it cannot simply be added to the
    // collector; this hook drops whichever subscription is current when the collector is cleared.
    collector().Add(rx::Disposable::Create([this] { _timerCollector.Dispose(); }));
}

void SeasonPassBadge::HandleClick() {
    PlaySound("ClickClip");
    _seasonPass->ShowWindowEnqueue("badge_click");
}

void SeasonPassBadge::SetupRedDot() {
    // The tower's dot only says that something can be claimed; it shows no number.
    _seasonPass->unclaimedRewardsCountRx()
        .AsObservable()
        .Subscribe(Guard<int>(
            [this](int count) {
                // A count of 3 turns the dot on, 0 turns it off.
                if (_redDot) _redDot->node().SetActive(count > 0);
            },
            "red dot"))
        .AddTo(collector());
}

void SeasonPassBadge::UpdateState() {
    const bool active = _seasonPass->isEventActiveRx().Value();
    node().SetActive(active);
    if (active) SetupTimer();
}

void SeasonPassBadge::SetupTimer() {
    // Drops the earlier subscription first, or two timers could write to the same text after a new
    // season starts.
    _timerCollector.Dispose();
    Core::ITimer* timer = _seasonPass->timer();
    if (!timer) return;
    _timerCollector = timer->leftTimeRx().AsObservable().Subscribe(Guard<Core::TimeSpan>(
        [this](const Core::TimeSpan& left) {
            // An ended season leaves its last text standing.
            if (_timerText && _seasonPass->isEventActiveRx().Value()) _timerText->setText(TimerToString(left));
        },
        "timer"));
}

} // namespace Orchardy::Scripts::Events::SeasonPass
