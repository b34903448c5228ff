/*
 * Shows the time left until an announced run and closes the window when the announcement flag
 * turns false. The flag and the timer are both followed through subscriptions kept in collector().
 * Without a cup service the window still opens, but it has no countdown and does not close by
 * itself.
 */
#include "events/starlight_cup/views/StarlightCupComingSoonWindow.h"

#include "events/starlight_cup/IStarlightCupSpecialEvent.h"

#include "core/time/ITimer.h"
#include "core/time/TimeConverter.h"

#include "platform/di/Resolver.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::SpecialEvents::Vitrage {

StarlightCupComingSoonWindow::StarlightCupComingSoonWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings), _timerValuePath(settings.GetString("timerValue", "")) {}

void StarlightCupComingSoonWindow::Awake() {
    WindowWithCloseButton::Awake();
    _timerValue = platform::scene::FindComponentAt<platform::ui::Text>(node(), _timerValuePath);
}

void StarlightCupComingSoonWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    Construct(resolver.Resolve<Events::StarlightCup::IStarlightCupSpecialEvent>());
}

void StarlightCupComingSoonWindow::Setup(const Events::StarlightCup::StarlightCupComingSoonWindowData& data) {
    WindowWithCloseButton::Setup(data);
    if (!_starlightCupSpecialEvent) return;
    _starlightCupSpecialEvent->isComingSoonActiveRx()
        .AsObservable()
        .Subscribe([this](bool soon) {
            // The subscriber cannot wait for the closing task, so the task is left to run by
            // itself.
            if (!soon) Core::DebugExtension::ForgetWithReport(CloseWindow());
        })
        .AddTo(collector());
    SetupTimer();
}

void StarlightCupComingSoonWindow::SetupTimer() {
    Core::ITimer* timer = _starlightCupSpecialEvent ? _starlightCupSpecialEvent->comingSoonTimer() : nullptr;
    // With no timer nothing is subscribed, and the text stays as it was.
    if (!timer) return;
    timer->leftTimeRx()
        .AsObservable()
        .Subscribe([this](const Core::TimeSpan& left) {
            // The flag is read again at each tick, so a tick that comes after the announcement has
            // ended, while the window is closing, leaves the text alone.
            if (_timerValue && _starlightCupSpecialEvent->isComingSoonActiveRx().Value())
                _timerValue->setText(Core::TimeConverter::ToCountdown(left));
        })
        .AddTo(collector());
}

} // namespace Orchardy::Scripts::SpecialEvents::Vitrage
