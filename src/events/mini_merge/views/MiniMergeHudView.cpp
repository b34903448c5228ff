/*
 * Shows the event's remaining time and turns the back button into a request to close the board's
 * overlay. The constructor only stores node paths; Construct finds the components, starts the
 * timer and subscribes to the button. A click runs HandleBackClick, which plays a sound, disables
 * the button and asks the event to close.
 */
#include "events/mini_merge/views/MiniMergeHudView.h"

#include "events/mini_merge/base/MiniMergeSpecialEventBase.h"

#include "core/time/TimeConverter.h"
#include "core/audio/ISoundService.h"
#include "ui/widgets/TimerView.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeHudView::MiniMergeHudView(platform::scene::ComponentSettings& settings)
    : _timerViewPath(settings.GetString("timerView", "")), _backButtonPath(settings.GetString("backButton", "")) {}

void MiniMergeHudView::Construct(MiniMergeSpecialEventBase* miniMergeEvent, std::shared_ptr<Core::Audio::ISoundService> sounds) {
    _event = miniMergeEvent;
    _sounds = std::move(sounds);
    _timerView = platform::scene::FindComponentAt<Core::TimerView>(node(), _timerViewPath);
    _backButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _backButtonPath);
    // A missing timer or event leaves the countdown unset, while the back button is still
    // connected.
    if (_timerView && _event) {
        _timerView->SetConvertor([](Core::TimeSpan left) { return Core::TimeConverter::ToCountdown(left); });
        _timerView->Setup(_event->timer());
    }
    // First() ends the subscription after one click, so a quick second click cannot request
    // another close.
    if (_backButton)
        _backButton->OnClickAsObservable()
            .First()
            .Subscribe([self = platform::scene::Ref<MiniMergeHudView>(this)](const rx::Unit&) {
                // The Ref gives null once the view is destroyed, so a late click does nothing.
                if (MiniMergeHudView* view = self.get()) view->HandleBackClick();
            })
            .AddTo(_subscriptions);
}

// Public, so it can also be called without a click; each of the three steps is skipped if its
// object is absent.
void MiniMergeHudView::HandleBackClick() {
    if (_sounds) _sounds->Play("ClickClip");
    if (_backButton) _backButton->setInteractable(false);
    if (_event) _event->RequestOverlayClose();
}

void MiniMergeHudView::OnDestroy() {
    // Stops click delivery before the base class tears the component down.
    _subscriptions.Dispose();
    Component::OnDestroy();
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
