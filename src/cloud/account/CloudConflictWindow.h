#pragma once
#include "cloud/account/CloudConflictWindowData.h"
#include "ui/windows/Window.h"

#include <functional>
#include <string>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::CloudSave {

// Tells the player that the progress was saved from another device and asks
// for a restart to load it. It has no close button: the restart is the way
// out. Where the app cannot restart itself it asks the player to reopen it.
// Given two copies of the progress, it shows both side by side instead and
// lets the player keep one: "This device" or "Cloud".
//
// Template settings (paths below the window's node): "header", "description",
// "buttonText" (Text), "restartButton" (Button; its parent is shown and
// hidden with it), "panel" (the node that holds them); for the choice
// "choice" (its own panel, shown instead), "choiceHeader", "choiceDescription", "deviceDetails", "cloudDetails", "deviceButtonText", "cloudButtonText"
// (Text), "deviceButton", "cloudButton" (Button).
class CloudConflictWindow final : public Core::Window<CloudConflictWindowData> {
public:
    static constexpr const char* _HEADER_KEY = "cloud_conflict_header";
    static constexpr const char* _HEADER_FALLBACK = "Progress updated";
    static constexpr const char* _DESCRIPTION_KEY = "cloud_conflict_description";
    static constexpr const char* _DESCRIPTION_FALLBACK =
        "Your progress was saved from another device. The game will restart to load it.";
    static constexpr const char* _BUTTON_KEY = "cloud_conflict_restart";
    static constexpr const char* _BUTTON_FALLBACK = "Restart";
    static constexpr const char* _DESCRIPTION_NO_RELAUNCH_KEY = "cloud_conflict_description_reopen";
    static constexpr const char* _DESCRIPTION_NO_RELAUNCH_FALLBACK =
        "Your progress was saved from another device. Please close and reopen the game to load it.";

    static constexpr const char* _CHOICE_HEADER_KEY = "cloud_choice_header";
    static constexpr const char* _CHOICE_HEADER_FALLBACK = "Choose your progress";
    static constexpr const char* _CHOICE_DESCRIPTION_KEY = "cloud_choice_description";
    static constexpr const char* _CHOICE_DESCRIPTION_FALLBACK =
        "This device and the cloud hold different progress. Keep one; the other is saved as a backup.";
    static constexpr const char* _DEVICE_KEY = "cloud_choice_device";
    static constexpr const char* _DEVICE_FALLBACK = "This device";
    static constexpr const char* _CLOUD_KEY = "cloud_choice_cloud";
    static constexpr const char* _CLOUD_FALLBACK = "Cloud";
    static constexpr const char* _DETAILS_KEY = "cloud_choice_details";
    static constexpr const char* _DETAILS_FALLBACK = "Level {0}\n{1} coins\n{2} gems\nDay {3}\nLast played\n{4}";
    static constexpr const char* _PLAYED_UNKNOWN_KEY = "cloud_choice_played_unknown";
    static constexpr const char* _PLAYED_UNKNOWN_FALLBACK = "unknown";

    explicit CloudConflictWindow(platform::scene::ComponentSettings& settings);

    void Setup(const CloudConflictWindowData& data) override;
    void HandleRestart();
    // Hands the pick on once; the buttons stay off until the window opens again.
    void HandleChoice(Cloud::ESaveCopy copy);
    static std::string Localized(const std::string& key, const std::string& fallback);
    // One column's lines: level, coins, gems, day and when it was played (local time).
    static std::string Details(const Cloud::CopySummary& copy);

    platform::ui::Text* header() const { return _header; }
    platform::ui::Text* description() const { return _description; }
    platform::ui::Button* restartButton() const { return _restartButton; }
    platform::ui::Button* deviceButton() const { return _deviceButton; }
    platform::ui::Button* cloudButton() const { return _cloudButton; }
    platform::ui::Text* deviceDetails() const { return _deviceDetails; }
    platform::ui::Text* cloudDetails() const { return _cloudDetails; }

protected:
    void Awake() override;

private:
    void SetRestartVisible(bool visible);
    void SetupChoice(const CloudConflictWindowData& data);
    void Listen(platform::ui::Button* button, int& listener, Cloud::ESaveCopy copy);

    std::string _headerPath, _descriptionPath, _buttonTextPath, _restartButtonPath;
    platform::ui::Text* _header = nullptr;
    platform::ui::Text* _description = nullptr;
    platform::ui::Text* _buttonText = nullptr;
    platform::ui::Button* _restartButton = nullptr;
    int _restartListener = -1;
    std::string _panelPath, _choiceHeaderPath, _choiceDescriptionPath;
    platform::scene::Node* _panel = nullptr;
    platform::ui::Text* _choiceHeader = nullptr;
    platform::ui::Text* _choiceDescription = nullptr;
    std::string _choicePath, _deviceDetailsPath, _cloudDetailsPath, _deviceButtonTextPath, _cloudButtonTextPath,
        _deviceButtonPath, _cloudButtonPath;
    platform::scene::Node* _choice = nullptr;
    platform::ui::Text* _deviceDetails = nullptr;
    platform::ui::Text* _cloudDetails = nullptr;
    platform::ui::Text* _deviceButtonText = nullptr;
    platform::ui::Text* _cloudButtonText = nullptr;
    platform::ui::Button* _deviceButton = nullptr;
    platform::ui::Button* _cloudButton = nullptr;
    int _deviceListener = -1;
    int _cloudListener = -1;
    std::function<void(Cloud::ESaveCopy)> _onChoose;
    bool _chosen = false;
};

} // namespace Orchardy::Scripts::CloudSave
