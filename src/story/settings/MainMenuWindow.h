/*
 * Declares the window where the player changes settings and reaches support. The widget paths and
 * the policy address are kept as strings, apart from the raw widget pointers, which start null.
 * Its services are shared pointers that stay empty until they are assigned, so the window shares
 * their ownership but does not own its widgets through these members. Outside code reads the
 * widgets through plain accessors.
 */
#pragma once
#include "story/settings/MainMenuWindowData.h"
#include "ui/windows/WindowWithCloseButton.h"

#include <memory>
#include <string>

namespace platform::device {
class IUrlOpener;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
}
namespace Orchardy::Scripts::Analytics {
class IAnalyticService;
}
namespace Orchardy::Scripts::Cloud {
class ISupportContact;
}
namespace Orchardy::Scripts::Core::Scenes {
class ISceneService;
}
namespace Orchardy::Scripts::HardReset {
class IAccountDeletionService;
}

namespace Orchardy::Scripts::Story::Settings {

class IMainMenuService;
class MainMenuFloatSettingView;
class MainMenuToggleView;

// The settings: sound and music sliders, the vibration switch, the privacy
// options and the support mail.
// Template settings: "effectsSlider", "musicSlider" (MainMenuFloatSettingView),
// "vibrationToggle" (MainMenuToggleView), "privacyPolicyBtn", "supportBtn",
// "closeButton" (Buttons) and "privacyPolicyUrl" (the policy page; the
// game's own page when left out).
class MainMenuWindow final : public Core::WindowWithCloseButton<MainMenuWindowData> {
public:
    static constexpr const char* _PRIVACY_POLICY_URL = "https://fennwick.example/privacy";

    explicit MainMenuWindow(platform::scene::ComponentSettings& settings);
    ~MainMenuWindow() override;

    using Core::WindowWithCloseButton<MainMenuWindowData>::Construct;
    // The using-declaration above keeps the base's other Construct overloads callable; without it
    // this override would hide them.
    void Construct(di::Resolver& resolver) override;
    void Setup(const MainMenuWindowData& data) override;

    // What the support mail says about where the player was.
    std::string CurrentSceneName() const;
    // Returns a reference into the window, so a caller that may outlive the window has to copy the
    // string.
    const std::string& privacyPolicyUrl() const { return _privacyPolicyUrl; }

    // These accessors hand the stored pointer out as it is, so callers must be ready for null.
    MainMenuFloatSettingView* soundToggle() const { return _soundToggle; }
    MainMenuFloatSettingView* musicToggle() const { return _musicToggle; }
    MainMenuToggleView* vibrationToggle() const { return _vibrationToggle; }
    platform::ui::Button* privacyPolicyBtn() const { return _privacyPolicyBtn; }
    platform::ui::Button* supportBtn() const { return _supportBtn; }
    using Core::WindowWithCloseButton<MainMenuWindowData>::closeButton;

protected:
    void Awake() override;

private:
    void OpenPrivacyOptions();
    void ContactSupport();

    std::string _soundPath, _musicPath, _vibrationPath, _privacyPath, _supportPath, _privacyPolicyUrl;
    MainMenuFloatSettingView* _soundToggle = nullptr;
    MainMenuFloatSettingView* _musicToggle = nullptr;
    MainMenuToggleView* _vibrationToggle = nullptr;
    platform::ui::Button* _privacyPolicyBtn = nullptr;
    platform::ui::Button* _supportBtn = nullptr;

    // A shared_ptr member accepts a type that is only forward-declared, which is why this header
    // includes none of the service headers.
    std::shared_ptr<IMainMenuService> _mainMenuService;
    std::shared_ptr<Analytics::IAnalyticService> _analyticService;
    std::shared_ptr<Core::Scenes::ISceneService> _sceneService;
    std::shared_ptr<HardReset::IAccountDeletionService> _accountDeletionService;
    std::shared_ptr<Cloud::ISupportContact> _supportContact;
    std::shared_ptr<platform::device::IUrlOpener> _urlOpener;
};

} // namespace Orchardy::Scripts::Story::Settings
