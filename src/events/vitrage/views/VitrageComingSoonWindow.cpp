/*
 * Shows a live countdown and closes the window once the coming-soon flag turns false. Construct
 * stores the event service, Awake finds the text by its path, and Setup then joins the two by
 * subscribing to the service's timer and flag. Both subscriptions capture the window and are
 * handed to its collector().
 */
#include "events/vitrage/views/VitrageComingSoonWindow.h"

#include "events/vitrage/IVitrageSpecialEvent.h"

#include "core/time/ITimer.h"
#include "core/time/TimeConverter.h"
#include "core/reporting/DebugExtension.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::Events::Vitrage {

VitrageComingSoonWindow::VitrageComingSoonWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings), _timerValuePath(settings.GetString("timerValue", "")) {}

void VitrageComingSoonWindow::Awake() {
    WindowWithCloseButton::Awake();
    _timerValue = platform::scene::FindComponentAt<platform::ui::Text>(node(), _timerValuePath);
}

void VitrageComingSoonWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    Construct(resolver.Resolve<IVitrageSpecialEvent>());
}

void VitrageComingSoonWindow::Setup(const VitrageComingSoonWindowData& data) {
    WindowWithCloseButton::Setup(data);
    // SetupTimer and the subscription below use the service untested, so Construct has to come
    // before Setup.
    if (!_vitrageSpecialEvent) throw std::logic_error("VitrageComingSoonWindow: no vitrage");
    SetupTimer();
    // Opened after the announcement ended, or left open past it, the notice goes.
    _vitrageSpecialEvent->isComingSoonActiveRx()
        .AsObservable()
        .Subscribe([this](bool isComingSoon) { UpdateState(isComingSoon); })
        .AddTo(collector());
}

void VitrageComingSoonWindow::SetupTimer() {
    Core::ITimer* timer = _vitrageSpecialEvent->comingSoonTimer();
    // Without a timer the text stays as the template has it, while the flag can still close the
    // window.
    if (!timer) return;
    timer->leftTimeRx()
        .AsObservable()
        .Subscribe([this](const Core::TimeSpan& left) {
            // Ticks that come after the announcement are dropped, so the text keeps its last
            // countdown while the window closes.
            if (_timerValue && _vitrageSpecialEvent->isComingSoonActiveRx().Value())
                _timerValue->setText(Core::TimeConverter::ToCountdown(left));
        })
        .AddTo(collector());
}

void VitrageComingSoonWindow::UpdateState(bool isComingSoon) {
    if (!isComingSoon) Core::DebugExtension::ForgetWithReport(CloseWindow());
}

} // namespace Orchardy::Scripts::Events::Vitrage
