#pragma once
#include "app/LoadingGate.h"
#include "game/install/BootstrapInstaller.h"
#include "platform/debug_console/OptionRegistry.h"
#include "platform/di/Container.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/text/FontLibrary.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Core {
class BootFailureView;
class GlobalEventSystem;
class LoadingWindowView;
class TransitionScreen;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::MergeField {
struct FieldDevHistorySettings;
}
namespace Orchardy::Scripts::Core::States {
struct BootSceneObjects;
}
namespace Orchardy::Scripts::Cloud {
class SupportContact;
struct ApplicationInfo;
} // namespace Orchardy::Scripts::Cloud
namespace platform::scene {
class Node;
class Scene;
} // namespace platform::scene
namespace platform::device {
class IMailIntent;
}
namespace platform::ui {
class Button;
class EventSystem;
} // namespace platform::ui

namespace platform {
class IMonotonicClock;
}

namespace app {

class AppEngine;
class BaseSceneLoader;
class LocalPlatform;

// The game's start-up as the app runs it: the loading scene with the loading
// window, the status line and the failure popup, and its boot gate; when the
// gate lets the boot through, the project container with every service and
// the game states, whose loading loop takes the app into gameplay.
class GameBoot {
public:
    struct Setup {
        std::filesystem::path assetsDir;
        std::filesystem::path resourcesDir;
        std::string version;
        // Holds the device id file; empty: the user's configuration folder.
        std::filesystem::path deviceIdFolder;
        // Diagnostic: the records the save service is about to load, written
        // there at its start; empty writes nothing.
        std::filesystem::path loadedRecordsFile;
        // The boot's budgets count on this clock; null: the platform's. A run
        // whose game clock runs ahead of real time (the bot's) passes a real
        // one, as the servers it waits for answer in real time.
        const platform::IMonotonicClock* bootClock = nullptr;
    };

    GameBoot(AppEngine& engine, Setup setup);
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    // Builds the loading scene and wakes its boot gate, which loads
    // "BaseScene" once its pass gets through; without a cloud backend there
    // is no gate, and the container is set up and "BaseScene" loaded at once.
    void Start();

    di::Container& container() { return container_; }
    // The cover of scene changes; null before the container is set up.
    Orchardy::Scripts::Core::TransitionScreen* transitionScreen() const { return transitionScreen_.get(); }
    // Whether the cloud save still has an upload on its way, which a quit
    // waits for (a few seconds at most) so the session's progress reaches the cloud.
    bool UploadInFlight();
    // Whether the boot has handed over to gameplay.
    bool InGameplay();
    // Debug: once gameplay has begun, adds `coins` to the wallet as the
    // game's own grants do; false (nothing done) until then.
    bool AddDebugCoins(int32_t coins);

    // The debug console's switch of the merge screen's developer undo/redo history.
    static constexpr std::string_view kFieldDevHistoryCategory = "Merge field";
    static constexpr std::string_view kFieldDevHistoryLabel = "Developer undo/redo history";
    // Until the tower's button leads there, the console opens the merge screen.
    static constexpr std::string_view kOpenMergeScreenLabel = "Open the merge screen";

private:
    void StopFlowsBeforeTeardown();
    void BuildLoadingScene();
    void BuildEventSystem(platform::scene::Scene& scene);
    Orchardy::Scripts::Core::GlobalEventSystem* BuildGlobalEventSystem();
    Orchardy::Scripts::Core::TransitionScreen* BuildTransitionScreen();
    void UseWarmupInputs();
    void FindSupportButton(platform::scene::Node& failureRoot);
    LoadingGate::Views GateViews();
    Orchardy::Scripts::Cloud::ApplicationInfo AppInfo() const;
    std::unique_ptr<Orchardy::Scripts::Cloud::SupportContact> MakeSupportContact(LocalPlatform& platform,
                                                                               platform::device::IMailIntent& mail);
    bool StartGate();
    void Install();
    void BindFieldDevHistory();
    void AddMergeScreenButton();

    AppEngine& engine_;
    Setup setup_;
    platform::text::FontLibrary fonts_;
    std::shared_ptr<platform::scene::ComponentRegistry> components_;
    platform::scene::TemplateRegistry templates_;
    std::shared_ptr<Orchardy::Scripts::Core::States::BootSceneObjects> sceneObjects_;
    Orchardy::Scripts::Core::LoadingWindowView* loadingWindow_ = nullptr;
    Orchardy::Scripts::Core::BootFailureView* failureView_ = nullptr;
    // The loading scene's pointer input and the failure popup's support button.
    platform::scene::Ref<platform::ui::EventSystem> eventSystem_;
    platform::scene::Ref<platform::ui::Button> supportButton_;
    // The game's pointer input once the loading scene's goes; in the persistent scene.
    platform::scene::Ref<Orchardy::Scripts::Core::GlobalEventSystem> globalEventSystem_;
    platform::scene::Ref<Orchardy::Scripts::Core::TransitionScreen> transitionScreen_;
    int supportClick_ = -1;
    std::unique_ptr<Orchardy::Scripts::Cloud::SupportContact> support_;
    Orchardy::Scripts::Core::BootstrapInstaller installer_;
    // The merge screen's developer undo/redo history: off until switched on in the debug console.
    std::shared_ptr<Orchardy::Scripts::MergeField::FieldDevHistorySettings> fieldDevHistory_;
    platform::debug_console::OptionRegistry::Handle fieldDevHistoryOption_;
    platform::debug_console::OptionRegistry::Handle openMergeScreenOption_;
    std::unique_ptr<BaseSceneLoader> sceneLoader_;
    // Before the container, so it outlives the loading loop that holds it.
    std::unique_ptr<LoadingGate> gate_;
    // Last, so its services go before the scene objects and fonts they use.
    di::Container container_;
};

} // namespace app
