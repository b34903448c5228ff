/*
 * Finds the button that leads to the settings window, keeps it hidden until its owner calls Setup,
 * then opens the window on a click. Awake must run before Setup, which works on the button found
 * there.
 */
#include "story/settings/SettingsButtonView.h"

#include "story/settings/MainMenuWindowData.h"

#include "core/extensions/utils/ReactiveUtils.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"

namespace Orchardy::Scripts::Story::Settings {

SettingsButtonView::SettingsButtonView(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")) {}

// A button on the view's own node stays active, since switching it off would switch off the node
// this view sits on.
void SettingsButtonView::Awake() {
    InnerView::Awake();
    _button = _buttonPath.empty() ? node().GetComponent<platform::ui::Button>()
                                  : platform::scene::FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    // Screens whose owner never sets the button up must not show a dead one.
    if (_button && _button != node().GetComponent<platform::ui::Button>()) _button->node().SetActive(false);
}

void SettingsButtonView::Setup() {
    InnerView::Setup();
    if (!_button) {
        platform::Log::Error("[SettingsButtonView] {}: no button", node().path());
        return;
    }
    // Undoes the hiding done in Awake.
    _button->node().SetActive(true);
    Core::Utils::ReactiveUtils::BindClick(*_button, [this] {
        PlaySound("ClickClip");
        // Without a window service the click still plays its sound but opens nothing.
        if (const auto& windows = windowService())
            Core::DebugExtension::ForgetWithReport(windows->OpenFor(MainMenuWindowData{}, "unknown"));
    }).AddTo(collector());
}

} // namespace Orchardy::Scripts::Story::Settings
