/*
 * Shows how a run ended and closes on its OK button. The constructor reads paths and texts, Awake
 * turns the paths into components, and Setup picks one of two text pairs from the success flag. A
 * component that was not found is skipped, so the window still opens without it.
 */
#include "events/crystal_mine/views/CrystalMineEventOverWindow.h"

#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::Events::CrystalMine {

using platform::scene::FindComponentAt;

// The paths default to empty, while the four texts have full defaults that show when the template
// sets none.
CrystalMineEventOverWindow::CrystalMineEventOverWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _titlePath(settings.GetString("title", "")),
      _messagePath(settings.GetString("message", "")),
      _okButtonPath(settings.GetString("okButton", "")),
      _successTitle(settings.GetString("successTitle", "Event completed!")),
      _successMessage(settings.GetString("successMessage", "Great work sweeping up all the river rewards! See you at the next event!")),
      _timeoutTitle(settings.GetString("timeoutTitle", "Event over!")),
      _timeoutMessage(settings.GetString("timeoutMessage", "The river has run dry for today. Come back next time for more rewards!")) {}

void CrystalMineEventOverWindow::Awake() {
    WindowWithCloseButton::Awake();
    _title = FindComponentAt<platform::ui::Text>(node(), _titlePath);
    _message = FindComponentAt<platform::ui::Text>(node(), _messagePath);
    _okButton = FindComponentAt<platform::ui::Button>(node(), _okButtonPath);
}

void CrystalMineEventOverWindow::Setup(const CrystalMineEventOverWindowData& data) {
    WindowWithCloseButton::Setup(data);
    // Title and message test the same flag, so they cannot come from different outcomes.
    if (auto* title = _title.get()) title->setText(data.isSuccess ? _successTitle : _timeoutTitle);
    if (auto* message = _message.get()) message->setText(data.isSuccess ? _successMessage : _timeoutMessage);
    // The handler captures this, so its subscription is handed to the window's collector instead
    // of being left loose. Closing is a task nobody awaits here, hence the reporting wrapper for
    // its errors.
    if (auto* ok = _okButton.get())
        Core::ReactiveEx::OnClickOnceRx(ok->OnClickAsObservable())
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                Core::DebugExtension::ForgetWithReport(CloseWindow());
            })
            .AddTo(collector());
}

} // namespace Orchardy::Scripts::Events::CrystalMine
