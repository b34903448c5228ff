/*
 * Drives a badge from its subclass's flag and timer: the flag shows or hides the node, and each
 * showing subscribes the countdown text afresh. Construct must supply the service before
 * SetupBadge runs, or it throws. Taps are throttled and then handed to the subclass's ShowWindow.
 */
#include "promotions/black_friday/views/BlackFridayBadges.h"

#include "core/time/TimeConverter.h"
#include "core/time/TimerV2.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "core/reporting/ReactiveEx.h"

#include <stdexcept>

namespace Orchardy::Scripts::Promotions {

using platform::scene::FindComponentAt;

BlackFridayBadgeView::BlackFridayBadgeView(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")), _timerTextPath(settings.GetString("timerText", "")) {}

void BlackFridayBadgeView::Awake() {
    BadgeView::Awake();
    _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
}

void BlackFridayBadgeView::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    Construct(resolver.Resolve<IBlackFridayPromotionService>());
}

void BlackFridayBadgeView::SetupBadge() {
    if (!_service) throw std::logic_error("BlackFridayBadgeView: no sale service");
    // A holder sets badges up in an inactive staging node, before they wake.
    if (!_button) _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_timerText) _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    if (_button)
        Core::ReactiveEx::OnClickThrottleRx(_button->OnClickAsObservable(), kTapThrottleSeconds)
            .Subscribe(Guard<rx::Unit>(
                [this](const rx::Unit&) {
                    PlaySound("ClickClip");
                    ShowWindow(*_service);
                },
                "click"))
            .AddTo(collector());
    // DistinctUntilChanged drops repeated values, so a second true in a row does not restart the
    // countdown.
    flag(*_service)
        .AsObservable()
        .DistinctUntilChanged()
        .Subscribe(Guard<bool>(
            [this](bool shown) {
                node().SetActive(shown);
                if (shown) SetupTimer();
            },
            "state"))
        .AddTo(collector());
}

// Dropping the old subscription first leaves one countdown however often the badge is shown again.
// It is kept apart from collector() because it is renewed on each showing.
void BlackFridayBadgeView::SetupTimer() {
    _timerCollector.Dispose();
    _timerCollector = timer(*_service).leftTimeRx().AsObservable().Subscribe(Guard<Core::TimeSpan>(
        [this](const Core::TimeSpan& left) {
            // Hiding the badge does not end this subscription, so the flag is tested on each tick
            // and the text is left alone while it is down.
            if (_timerText && flag(*_service).Value()) _timerText->setText(Core::TimeConverter::ToCountdown(left));
        },
        "timer"));
}

} // namespace Orchardy::Scripts::Promotions
