/*
 * Shows a window with a continue button that closes it on the first tap; Awake looks the button up
 * by its configured path, and Setup wires the tap.
 */
#include "events/season_pass/views/SeasonPassEndWindow.h"

#include "ui/reporting/DebugExtension.h"
#include "ui/reporting/ReactiveEx.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"

namespace Orchardy::Scripts::Events::SeasonPass {

SeasonPassEndWindow::SeasonPassEndWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings), _continueButtonPath(settings.GetString("continueButton", "")) {}

void SeasonPassEndWindow::Awake() {
    WindowWithCloseButton::Awake();
    _continueButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _continueButtonPath);
}

void SeasonPassEndWindow::Setup(const SeasonPassEndWindowData& data) {
    WindowWithCloseButton::Setup(data);
    // Drops the tap handler of an earlier Setup, so a repeated Setup leaves one live handler and
    // arms a fresh first tap.
    _subscriptions.Clear();
    if (!_continueButton) return;
    Core::ReactiveEx::OnClickOnceRx(_continueButton->OnClickAsObservable())
        .Subscribe([this](const rx::Unit&) {
            PlaySound("ClickClip");
            // Nothing awaits the close here, so its task is handed to the reporting helper.
            Core::DebugExtension::ForgetWithReport(CloseWindow());
        })
        .AddTo(_subscriptions);
}

} // namespace Orchardy::Scripts::Events::SeasonPass
