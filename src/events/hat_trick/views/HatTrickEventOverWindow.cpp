/*
 * Shows how a run ended and closes on the OK button. The constructor keeps only node paths, Awake
 * resolves them, and Setup then works on the resolved nodes, so Awake must come first. Parts that
 * were not found are skipped.
 */
#include "events/hat_trick/views/HatTrickEventOverWindow.h"

#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"

namespace Orchardy::Scripts::Events::HatTrick {

HatTrickEventOverWindow::HatTrickEventOverWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings), _successRootPath(settings.GetString("successRoot", "")),
      _failRootPath(settings.GetString("failRoot", "")), _okButtonPath(settings.GetString("okButton", "")) {}

void HatTrickEventOverWindow::Awake() {
    WindowWithCloseButton::Awake();
    // An empty path gives null without a lookup, and Setup leaves that root alone.
    auto nodeAt = [this](const std::string& path) { return path.empty() ? nullptr : node().Find(path); };
    _successRoot = nodeAt(_successRootPath);
    _failRoot = nodeAt(_failRootPath);
    _okButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _okButtonPath);
}

void HatTrickEventOverWindow::Setup(const HatTrickEventOverWindowData& data) {
    WindowWithCloseButton::Setup(data);
    if (_successRoot) _successRoot->SetActive(data.isSuccess);
    if (_failRoot) _failRoot->SetActive(!data.isSuccess);
    // Takes one click, so a double tap cannot ask for the close twice; the collector holds the
    // subscription.
    if (_okButton)
        Core::ReactiveEx::OnClickOnceRx(_okButton->OnClickAsObservable())
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                Core::DebugExtension::ForgetWithReport(CloseWindow());
            })
            .AddTo(collector());
}

} // namespace Orchardy::Scripts::Events::HatTrick
