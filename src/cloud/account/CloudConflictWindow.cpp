#include "cloud/account/CloudConflictWindow.h"

#include "data/localization/LocalizationUtils.h"
#include "ui/reporting/AppRelauncher.h"

#include "platform/scene/NodeLookup.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::CloudSave {

namespace {

void SetText(platform::ui::Text* label, const char* key, const char* fallback) {
    if (label) label->setText(CloudConflictWindow::Localized(key, fallback));
}

} // namespace

CloudConflictWindow::CloudConflictWindow(platform::scene::ComponentSettings& settings)
    : Window(settings), _headerPath(settings.GetString("header", "")),
      _descriptionPath(settings.GetString("description", "")), _buttonTextPath(settings.GetString("buttonText", "")),
      _restartButtonPath(settings.GetString("restartButton", "")) {}

void CloudConflictWindow::Awake() {
    Window::Awake();
    _header = platform::scene::FindComponentAt<platform::ui::Text>(node(), _headerPath);
    _description = platform::scene::FindComponentAt<platform::ui::Text>(node(), _descriptionPath);
    _buttonText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _buttonTextPath);
    _restartButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _restartButtonPath);
}

void CloudConflictWindow::Setup(const CloudConflictWindowData& data) {
    Window::Setup(data);
    SetText(_header, _HEADER_KEY, _HEADER_FALLBACK);
    if (!Core::AppRelauncher::canRelaunch()) {
        SetText(_description, _DESCRIPTION_NO_RELAUNCH_KEY, _DESCRIPTION_NO_RELAUNCH_FALLBACK);
        SetRestartVisible(false);
        return;
    }
    SetText(_description, _DESCRIPTION_KEY, _DESCRIPTION_FALLBACK);
    SetText(_buttonText, _BUTTON_KEY, _BUTTON_FALLBACK);
    SetRestartVisible(true);
    if (!_restartButton) {
        platform::Log::Error("CloudConflictWindow: no restart button at '{}'", _restartButtonPath);
        return;
    }
    if (_restartListener >= 0) _restartButton->onClick().RemoveListener(_restartListener);
    _restartListener = _restartButton->onClick().AddListener([this] { HandleRestart(); });
}

void CloudConflictWindow::HandleRestart() {
    PlaySound("ClickClip");
    Core::AppRelauncher::Relaunch();
}

std::string CloudConflictWindow::Localized(const std::string& key, const std::string& fallback) {
    try {
        return Core::LocalizationUtils::GetLocalizedStringOr(key, fallback);
    } catch (const std::exception&) {
        return fallback;
    }
}

void CloudConflictWindow::SetRestartVisible(bool visible) {
    if (!_restartButton) return;
    _restartButton->node().SetActive(visible);
    if (platform::scene::Node* parent = _restartButton->node().parent()) parent->SetActive(visible);
}

} // namespace Orchardy::Scripts::CloudSave
