/*
 * Shows the weekly goals badge while the service says the week is active, and opens the window on
 * a tap. SetupBadge makes the lasting subscriptions, to the button and the active flag; ApplyState
 * then starts or ends those that matter just during an active week, the timer and the claim count.
 * The service must be injected before SetupBadge runs.
 */
#include "quests/weekly_goals/views/WeeklyGoalsWidget.h"

#include "quests/weekly_goals/IWeeklyGoalsService.h"
#include "quests/weekly_goals/views/WeeklyGoalsViewData.h"

#include "core/time/ITimer.h"
#include "core/time/TimeConverter.h"
#include "core/reporting/DebugExtension.h"
#include "ui/rewards/RedNotifier.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <stdexcept>

namespace Orchardy::Scripts::Quests {

WeeklyGoalsWidget::WeeklyGoalsWidget(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")), _redDotPath(settings.GetString("redDot", "")),
      _timerTextPath(settings.GetString("timerText", "")) {}

void WeeklyGoalsWidget::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    // Optional here: the weekly goals (they need the tables and the window inputs).
    Construct(resolver.TryResolve<IWeeklyGoalsService>());
}

// Runs from both Awake and SetupBadge, whichever comes first. Parts already found are kept, and
// those still missing are looked for again.
void WeeklyGoalsWidget::Find() {
    if (!_button) _button = platform::scene::FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_timerText) _timerText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    if (!_redDot) _redDot = platform::scene::FindComponentAt<UI::RedNotifier>(node(), _redDotPath);
}

void WeeklyGoalsWidget::Awake() {
    BadgeView::Awake();
    Find();
}

void WeeklyGoalsWidget::SetupBadge() {
    // The service may resolve to null, which is tolerated until the badge is really set up; from
    // here on it is used without checks.
    if (!_service) throw std::logic_error("WeeklyGoalsWidget: no weekly goals service");
    // A holder sets badges up in an inactive staging node, before they wake.
    Find();
    if (_button)
        _button->OnClickAsObservable()
            .Subscribe(Guard<rx::Unit>(
                [this](const rx::Unit&) {
                    PlaySound("ClickClip");
                    // Opening is asynchronous and the handler cannot wait for it, so the task is
                    // let go with its errors reported.
                    if (windowService())
                        Core::DebugExtension::ForgetWithReport(windowService()->OpenFor(WeeklyGoalsWindowData{}, "badge_click"));
                },
                "click"))
            .AddTo(collector());
    _service->isActiveRx().AsObservable().Subscribe(Guard<bool>([this](bool active) { ApplyState(active); }, "state")).AddTo(collector());
    // The inner subscriptions live in their own collection, so they have to be tied to the badge's
    // collector to end with it.
    collector().Add(rx::Disposable::Create([this] { _activeSubscriptions.Clear(); }));
}

void WeeklyGoalsWidget::ApplyState(bool active) {
    node().SetActive(active);
    // Cleared on each change, also when active arrives twice, so timer and count handlers do not
    // pile up. An inactive week ends here with nothing subscribed.
    _activeSubscriptions.Clear();
    if (!active) return;
    _service->weeklyTimer().leftTimeRx().Subscribe(Guard<Core::TimeSpan>(
        [this](Core::TimeSpan left) {
            if (_timerText) _timerText->setText(Core::TimeConverter::ToCountdown(left));
        },
        "timer")).AddTo(_activeSubscriptions);
    _service->tasksToClaim().AsObservable().Subscribe(Guard<int32_t>(
        [this](int32_t count) {
            UI::RedNotifier* dot = _redDot.get();
            if (!dot) return;
            // A count of 3 is handed to the dot; zero hides its node instead of showing a 0.
            if (count > 0) dot->Setup(count);
            else dot->node().SetActive(false);
        },
        "red dot")).AddTo(_activeSubscriptions);
}

} // namespace Orchardy::Scripts::Quests
