/*
 * Keeps the season pass widget in step with the event: the node is shown while the event is
 * active, the timer is bound on activation, the red dot follows a combined count and a click asks
 * the service to queue the window. SetupBadge does the wiring and needs the service from Construct
 * first. Subscriptions are added to the collector, and button, timer and red dot are each
 * optional.
 */
#include "events/season_pass/views/SeasonPassWidget.h"

#include "events/season_pass/ISeasonPassSpecialEvent.h"
#include "events/season_pass/views/SeasonPassBadge.h"

#include "core/time/ITimer.h"
#include "ui/rewards/RedNotifier.h"
#include "ui/widgets/TimerView.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"

#include <stdexcept>

namespace Orchardy::Scripts::Events::SeasonPass {

using platform::scene::FindComponentAt;

SeasonPassWidget::SeasonPassWidget(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _timerPath(settings.GetString("timer", "")),
      _redDotPath(settings.GetString("redDot", "")) {}

void SeasonPassWidget::Awake() {
    BadgeView::Awake();
    FindParts();
}

// Called from both Awake and SetupBadge, so the parts are found whichever runs first; a part
// already found is not looked up again.
void SeasonPassWidget::FindParts() {
    if (!_button) _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_timer) _timer = FindComponentAt<Core::TimerView>(node(), _timerPath);
    if (!_redDot) _redDot = FindComponentAt<UI::RedNotifier>(node(), _redDotPath);
}

void SeasonPassWidget::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    Construct(resolver.Resolve<ISeasonPassSpecialEvent>());
}

void SeasonPassWidget::SetupBadge() {
    // Checked before anything is subscribed, since the handlers and UpdateState use the service
    // without testing it.
    if (!_seasonPass) throw std::logic_error("SeasonPassWidget: no season pass");
    FindParts();
    SetupButton();
    SetupRedDot();
    _seasonPass->isEventActiveRx()
        .AsObservable()
        .Subscribe(Guard<bool>([this](bool) { UpdateState(); }, "state"))
        .AddTo(collector());
}

void SeasonPassWidget::SetupButton() {
    if (!_button) return;
    _button->OnClickAsObservable()
        .Subscribe(Guard<rx::Unit>([this](const rx::Unit&) { HandleClick(); }, "click"))
        .AddTo(collector());
}

void SeasonPassWidget::HandleClick() {
    PlaySound("ClickClip");
    _seasonPass->ShowWindowEnqueue("badge_click");
}

// The sum is recomputed when either count changes: 2 tasks and 3 rewards give 5, and the dot is
// hidden only when the sum drops to 0.
void SeasonPassWidget::SetupRedDot() {
    // Beside the orders the dot counts tasks waiting to pay out as well as rewards to claim.
    _seasonPass->pendingTasksCountRx()
        .AsObservable()
        .CombineLatest(_seasonPass->unclaimedRewardsCountRx().AsObservable(), [](int tasks, int rewards) { return tasks + rewards; })
        .Subscribe(Guard<int>([this](int sum) { HandleRedDotCount(sum); }, "red dot"))
        .AddTo(collector());
}

void SeasonPassWidget::HandleRedDotCount(int count) {
    if (!_redDot) return;
    // The notifier's set-up shows it, so the count goes first and the visibility after.
    _redDot->Setup(count);
    _redDot->node().SetActive(count > 0);
}

// Reads the current value from the service, so it doesn't depend on the one passed to the
// subscription. While inactive, the timer is left untouched.
void SeasonPassWidget::UpdateState() {
    const bool active = _seasonPass->isEventActiveRx().Value();
    node().SetActive(active);
    if (!active || !_timer) return;
    if (Core::ITimer* timer = _seasonPass->timer()) {
        _timer->Setup(*timer);
        _timer->SetConvertor(&SeasonPassBadge::TimerToString);
    }
}

} // namespace Orchardy::Scripts::Events::SeasonPass
