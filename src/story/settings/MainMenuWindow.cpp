/*
 * Runs the settings window with its volume sliders, vibration switch, privacy button and support
 * button. Awake finds the controls and Construct fetches the services; Setup needs both done, as
 * it hands each control its live property from the settings service. From then on a moved control
 * writes to that property directly, without passing through the window. The privacy button opens a
 * second window with its own entries, and the support button gathers details about the player and
 * scene for a message.
 */
#include "story/settings/MainMenuWindow.h"

#include "story/settings/IMainMenuService.h"
#include "story/settings/MainMenuFloatSettingView.h"
#include "story/settings/MainMenuToggleView.h"

#include "analytics/service/IAnalyticService.h"
#include "cloud/ISupportContact.h"
#include "ui/toasts/IToastService.h"
#include "ui/toasts/TextToast.h"
#include "cloud/deletion/DeleteAccountTexts.h"
#include "cloud/deletion/IAccountDeletionService.h"
#include "cloud/deletion/PrivacyOptionsWindowData.h"
#include "core/boot/BootDiagnostics.h"
#include "core/extensions/utils/ReactiveUtils.h"
#include "core/scenes/ISceneService.h"
#include "core/scenes/SceneContext.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Story::Settings {

// Control paths default to empty, while the privacy policy address has a built-in fallback for
// templates that do not set one.
MainMenuWindow::MainMenuWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _soundPath(settings.GetString("effectsSlider", "")),
      _musicPath(settings.GetString("musicSlider", "")),
      _vibrationPath(settings.GetString("vibrationToggle", "")),
      _privacyPath(settings.GetString("privacyPolicyBtn", "")),
      _supportPath(settings.GetString("supportBtn", "")),
      _privacyPolicyUrl(settings.GetString("privacyPolicyUrl", _PRIVACY_POLICY_URL)) {}

MainMenuWindow::~MainMenuWindow() = default;

void MainMenuWindow::Awake() {
    WindowWithCloseButton::Awake();
    using platform::scene::FindComponentAt;
    // Any of these lookups may give null; Setup checks each control before using it.
    _soundToggle = FindComponentAt<MainMenuFloatSettingView>(node(), _soundPath);
    _musicToggle = FindComponentAt<MainMenuFloatSettingView>(node(), _musicPath);
    _vibrationToggle = FindComponentAt<MainMenuToggleView>(node(), _vibrationPath);
    _privacyPolicyBtn = FindComponentAt<platform::ui::Button>(node(), _privacyPath);
    _supportBtn = FindComponentAt<platform::ui::Button>(node(), _supportPath);
}

void MainMenuWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    _mainMenuService = resolver.Resolve<IMainMenuService>();
    _analyticService = resolver.Resolve<Analytics::IAnalyticService>();
    // Optional here: scenes (no scene manager); the cloud side (no cloud backend, preferences or cloud state); what a
    // platform may lack.
    _sceneService = resolver.TryResolve<Core::Scenes::ISceneService>();
    _accountDeletionService = resolver.TryResolve<HardReset::IAccountDeletionService>();
    _supportContact = resolver.TryResolve<Cloud::ISupportContact>();
    _urlOpener = resolver.TryResolve<platform::device::IUrlOpener>();
}

void MainMenuWindow::Setup(const MainMenuWindowData& data) {
    WindowWithCloseButton::Setup(data);
    // Without the settings service only the sliders and the switch stay unbound; the two buttons
    // below do not depend on it and still work.
    if (!_mainMenuService) {
        platform::Log::Error("[MainMenuWindow] no settings service bound; the controls stay idle");
    } else {
        if (_soundToggle) _soundToggle->Setup(_mainMenuService->soundVolumeRx());
        if (_musicToggle) _musicToggle->Setup(_mainMenuService->musicVolumeRx());
        // No control is set up here for the service's push notification property.
        if (_vibrationToggle) {
            _vibrationToggle->Show();
            _vibrationToggle->Setup(_mainMenuService->vibrationToggleRx());
        }
    }
    if (_privacyPolicyBtn)
        Core::Utils::ReactiveUtils::BindClick(*_privacyPolicyBtn, [this] { OpenPrivacyOptions(); }).AddTo(collector());
    if (_supportBtn) Core::Utils::ReactiveUtils::BindClick(*_supportBtn, [this] { ContactSupport(); }).AddTo(collector());
}

// The entries outlive this window (the options stay open over it), so they
// hold the services, not the window.
void MainMenuWindow::OpenPrivacyOptions() {
    const auto& windows = windowService();
    // Without a window service the click has no effect and nothing is logged.
    if (!windows) return;
    using Entry = HardReset::UI::PrivacyOptionsWindowData::Entry;
    std::vector<Entry> entries;
    // Copied into locals because a lambda that names a member captures `this`, which would tie the
    // entry to the window. The shared pointers also keep the services alive for as long as the
    // entries exist.
    std::shared_ptr<platform::device::IUrlOpener> urls = _urlOpener;
    std::string url = _privacyPolicyUrl;
    // The lambda runs when the entry is chosen, not now. A missing opener and a page that fails to
    // open end in the same warning.
    entries.push_back({HardReset::DeleteAccountTexts::PrivacyPolicyButton(),
                       [urls, url] {
                           if (!urls || !urls->OpenUrl(url))
                               platform::Log::Warning("[MainMenuWindow] the privacy policy page did not open");
                       },
                       false});
    // The entry is listed even when there is no deletion service, and choosing it then only logs.
    // The options window thus gets both entries in every build.
    std::shared_ptr<HardReset::IAccountDeletionService> deletion = _accountDeletionService;
    entries.push_back({HardReset::DeleteAccountTexts::DeleteAccountButton(),
                       [deletion] {
                           if (deletion) deletion->StartDeletion("settings");
                           else platform::Log::Warning("[MainMenuWindow] no account deletion in this build");
                       },
                       true});
    // The click handler does not wait for the window to open. The entries are moved into the
    // window's data, so the local list must not be used after this.
    Core::DebugExtension::ForgetWithReport(
        windows->OpenFor(HardReset::UI::PrivacyOptionsWindowData(std::move(entries)), "settings"));
}

void MainMenuWindow::ContactSupport() {
    // Leaves before any details are gathered, so in this case the player sees no toast.
    if (!_supportContact) {
        platform::Log::Warning("[MainMenuWindow] no support mail in this build");
        return;
    }
    const std::string scene = CurrentSceneName();
    // Without analytics the id is empty and the message is still sent on its way.
    const std::string playerId = _analyticService ? _analyticService->userId() : std::string();
    // The scene name goes in twice, here and in the message's "Current screen" text. When no scene
    // is known it is empty, and both texts simply end after their label.
    const std::string block = Core::BootDiagnostics::BuildSupportIdBlock(fmt::format("in game, screen {}", scene));
    // The outcome is not examined here: whatever it is, SupportMailNotice turns it into the
    // toast's text.
    const Cloud::ESupportMailOutcome outcome =
        _supportContact->ContactSupport(playerId, fmt::format("Current screen: {}", scene), "", block);
    // The mail program opens beside the game; the player is told where the message went.
    if (toastService()) toastService()->Show(std::make_shared<Core::TextToast>(Cloud::SupportMailNotice(outcome)));
}

// Gives an empty name both when there is no scene service and when the service has no current
// scene, so callers cannot tell the two apart.
std::string MainMenuWindow::CurrentSceneName() const {
    if (!_sceneService) return "";
    // Held as a copy, so the state that is checked and the name that is returned belong to the
    // same scene.
    const Core::Scenes::SceneContext current = _sceneService->currentScene().Value();
    if (current.state == Core::Scenes::ESceneState::None) return "";
    return std::string(Core::Scenes::SceneNames::ToName(current.sceneName));
}

} // namespace Orchardy::Scripts::Story::Settings
