/*
 * Fills one window with either of two panels: the restart notice, or the two copies side by side
 * when the data carries them. Awake looks up the nodes and components at the template's paths and
 * has to run before Setup, which picks the panel, writes the texts and hooks up the buttons. A tap
 * then goes to AppRelauncher or to the `onChoose` callback that came with the data. Setup may run
 * again on the same window, so listener ids are kept and the old listeners replaced.
 */
#include "cloud/account/CloudConflictWindow.h"

#include "data/localization/LocalizationUtils.h"
#include "core/reporting/AppRelauncher.h"

#include "platform/scene/NodeLookup.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <ctime>
#include <iterator>

namespace Orchardy::Scripts::CloudSave {

namespace {

// A label the template lacks is skipped, so the other texts still appear.
void SetText(platform::ui::Text* label, const char* key, const char* fallback) {
    if (label) label->setText(CloudConflictWindow::Localized(key, fallback));
}

} // namespace

CloudConflictWindow::CloudConflictWindow(platform::scene::ComponentSettings& settings)
    : Window(settings), _headerPath(settings.GetString("header", "")),
      _descriptionPath(settings.GetString("description", "")), _buttonTextPath(settings.GetString("buttonText", "")),
      _restartButtonPath(settings.GetString("restartButton", "")), _panelPath(settings.GetString("panel", "")),
      _choiceHeaderPath(settings.GetString("choiceHeader", "")),
      _choiceDescriptionPath(settings.GetString("choiceDescription", "")), _choicePath(settings.GetString("choice", "")),
      _deviceDetailsPath(settings.GetString("deviceDetails", "")), _cloudDetailsPath(settings.GetString("cloudDetails", "")),
      _deviceButtonTextPath(settings.GetString("deviceButtonText", "")),
      _cloudButtonTextPath(settings.GetString("cloudButtonText", "")),
      _deviceButtonPath(settings.GetString("deviceButton", "")), _cloudButtonPath(settings.GetString("cloudButton", "")) {}

void CloudConflictWindow::Awake() {
    Window::Awake();
    _header = platform::scene::FindComponentAt<platform::ui::Text>(node(), _headerPath);
    _description = platform::scene::FindComponentAt<platform::ui::Text>(node(), _descriptionPath);
    _buttonText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _buttonTextPath);
    _restartButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _restartButtonPath);
    // A panel whose path is not set stays null, and each later use checks for that.
    if (!_choicePath.empty()) _choice = node().Find(_choicePath);
    if (!_panelPath.empty()) _panel = node().Find(_panelPath);
    _choiceHeader = platform::scene::FindComponentAt<platform::ui::Text>(node(), _choiceHeaderPath);
    _choiceDescription = platform::scene::FindComponentAt<platform::ui::Text>(node(), _choiceDescriptionPath);
    _deviceDetails = platform::scene::FindComponentAt<platform::ui::Text>(node(), _deviceDetailsPath);
    _cloudDetails = platform::scene::FindComponentAt<platform::ui::Text>(node(), _cloudDetailsPath);
    _deviceButtonText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _deviceButtonTextPath);
    _cloudButtonText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _cloudButtonTextPath);
    _deviceButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _deviceButtonPath);
    _cloudButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _cloudButtonPath);
}

void CloudConflictWindow::Setup(const CloudConflictWindowData& data) {
    Window::Setup(data);
    if (data.copies) {
        SetupChoice(data);
        return;
    }
    // Both panels are switched every time, since an earlier Setup may have left the other one
    // showing.
    if (_choice) _choice->SetActive(false);
    if (_panel) _panel->SetActive(true);
    SetText(_header, _HEADER_KEY, _HEADER_FALLBACK);
    // Returns before a listener is added: the hidden button needs none, and the description asks
    // the player to reopen the game instead.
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
    // Ids start at -1, so one of 0 or more comes from an earlier Setup. Without removing it, one
    // tap would call HandleRestart twice.
    if (_restartListener >= 0) _restartButton->onClick().RemoveListener(_restartListener);
    _restartListener = _restartButton->onClick().AddListener([this] { HandleRestart(); });
}

void CloudConflictWindow::SetupChoice(const CloudConflictWindowData& data) {
    if (_panel) _panel->SetActive(false);
    if (_choice) _choice->SetActive(true);
    SetText(_choiceHeader, _CHOICE_HEADER_KEY, _CHOICE_HEADER_FALLBACK);
    SetText(_choiceDescription, _CHOICE_DESCRIPTION_KEY, _CHOICE_DESCRIPTION_FALLBACK);
    SetText(_deviceButtonText, _DEVICE_KEY, _DEVICE_FALLBACK);
    SetText(_cloudButtonText, _CLOUD_KEY, _CLOUD_FALLBACK);
    if (_deviceDetails) _deviceDetails->setText(Details(data.copies->device));
    if (_cloudDetails) _cloudDetails->setText(Details(data.copies->cloud));
    // Arms the window for a new pick: the callback of this opening replaces the last one, and
    // clearing `_chosen` lets HandleChoice through again.
    _onChoose = data.onChoose;
    _chosen = false;
    // Both buttons or none: if one is missing, the other is not hooked up either, so the player is
    // not left with a single side to pick.
    if (!_deviceButton || !_cloudButton) {
        platform::Log::Error("CloudConflictWindow: no choice buttons at '{}' and '{}'", _deviceButtonPath, _cloudButtonPath);
        return;
    }
    Listen(_deviceButton, _deviceListener, Cloud::ESaveCopy::Device);
    Listen(_cloudButton, _cloudListener, Cloud::ESaveCopy::Cloud);
}

// `listener` is a reference to the button's own id field, so the new id is stored there for the
// next Setup to remove. Turning the button on undoes what HandleChoice did after an earlier pick.
void CloudConflictWindow::Listen(platform::ui::Button* button, int& listener, Cloud::ESaveCopy copy) {
    if (listener >= 0) button->onClick().RemoveListener(listener);
    listener = button->onClick().AddListener([this, copy] { HandleChoice(copy); });
    button->setInteractable(true);
}

// `_chosen` is set first, so of two quick taps, say "This device" and then "Cloud", only the first
// is handed on. The callback comes last because it may lead to this window being closed; nothing
// here touches the window after it.
void CloudConflictWindow::HandleChoice(Cloud::ESaveCopy copy) {
    if (_chosen) return;
    _chosen = true;
    PlaySound("ClickClip");
    for (platform::ui::Button* button : {_deviceButton, _cloudButton})
        if (button) button->setInteractable(false);
    if (_onChoose) _onChoose(copy);
}

std::string CloudConflictWindow::Details(const Cloud::CopySummary& copy) {
    std::string played = Localized(_PLAYED_UNKNOWN_KEY, _PLAYED_UNKNOWN_FALLBACK);
    // A time of zero or less counts as not known. The "unknown" text also stays when the
    // conversion to local time or the formatting fails.
    if (copy.playedAt > 0) {
        const std::time_t at = static_cast<std::time_t>(copy.playedAt);
        std::tm local{};
        // A date such as "2027-01-04 09:00" takes 16 characters and the closing null, so 32 leaves
        // room.
        char text[32];
        if (localtime_r(&at, &local) && std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) > 0) played = text;
    }
    std::string details = Localized(_DETAILS_KEY, _DETAILS_FALLBACK);
    // The order is the contract with the translated text: {0} level, {1} coins, {2} gems, {3} day,
    // {4} last played. A new value belongs at the end, or the existing translations would show the
    // wrong numbers.
    const std::string values[] = {std::to_string(copy.level), std::to_string(copy.coins), std::to_string(copy.gems),
                                  std::to_string(copy.day), played};
    for (size_t i = 0; i < std::size(values); ++i) {
        const std::string slot = "{" + std::to_string(i) + "}";
        // Replaces each occurrence, so a translation may repeat a slot, move it or leave it out.
        // The search goes on behind the inserted value: in "Level {0}" with level 12 the slot is
        // found at 6, the text becomes "Level 12" and the search resumes at 8.
        for (size_t at = details.find(slot); at != std::string::npos; at = details.find(slot, at + values[i].size()))
            details.replace(at, slot.size(), values[i]);
    }
    return details;
}

void CloudConflictWindow::HandleRestart() {
    PlaySound("ClickClip");
    Core::AppRelauncher::Relaunch();
}

std::string CloudConflictWindow::Localized(const std::string& key, const std::string& fallback) {
    // A failing lookup must not keep the conflict from being shown, so an exception gives the
    // built-in text.
    try {
        return Core::LocalizationUtils::GetLocalizedStringOr(key, fallback);
    } catch (const std::exception&) {
        return fallback;
    }
}

// The button's parent is switched along with it, so whatever else a template puts under that
// parent appears and disappears with the button.
void CloudConflictWindow::SetRestartVisible(bool visible) {
    if (!_restartButton) return;
    _restartButton->node().SetActive(visible);
    if (platform::scene::Node* parent = _restartButton->node().parent()) parent->SetActive(visible);
}

} // namespace Orchardy::Scripts::CloudSave
