#pragma once
#include "cloud/account/CloudConflictWindowData.h"
#include "ui/windows/Window.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::CloudSave {

// Tells the player that the progress was saved from another device and asks
// for a restart to load it. It has no close button: the restart is the way
// out. Where the app cannot restart itself it asks the player to reopen it.
//
// Template settings (paths below the window's node): "header", "description",
// "buttonText" (Text), "restartButton" (Button; its parent is shown and
// hidden with it).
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

    explicit CloudConflictWindow(platform::scene::ComponentSettings& settings);

    void Setup(const CloudConflictWindowData& data) override;
    void HandleRestart();
    static std::string Localized(const std::string& key, const std::string& fallback);

    platform::ui::Text* header() const { return _header; }
    platform::ui::Text* description() const { return _description; }
    platform::ui::Button* restartButton() const { return _restartButton; }

protected:
    void Awake() override;

private:
    void SetRestartVisible(bool visible);

    std::string _headerPath, _descriptionPath, _buttonTextPath, _restartButtonPath;
    platform::ui::Text* _header = nullptr;
    platform::ui::Text* _description = nullptr;
    platform::ui::Text* _buttonText = nullptr;
    platform::ui::Button* _restartButton = nullptr;
    int _restartListener = -1;
};

} // namespace Orchardy::Scripts::CloudSave
