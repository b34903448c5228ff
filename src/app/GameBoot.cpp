#include "app/GameBoot.h"

#include "app/AppEngine.h"
#include "core/boot/BootAnalytics.h"
#include "core/boot/BootDiagnostics.h"
#include "core/states/BootSceneObjects.h"
#include "core/states/GameStateService.h"
#include "core/states/LoadingWindowAdapter.h"
#include "data/remote_config/TelemetryBootstrapService.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiComponents.h"
#include "ui/loading/LoadingComponents.h"
#include "ui/loading/LoadingWindowView.h"
#include "ui/widgets/WidgetComponents.h"

#include <chrono>

namespace app {
namespace {

using Orchardy::Scripts::Core::BootDiagnostics;
using Orchardy::Scripts::Core::LoadingWindowView;
namespace States = Orchardy::Scripts::Core::States;

constexpr const char* kLoadingSceneName = "LoadingScene";
constexpr const char* kLoadingTemplates[] = {"loading/LoadingWindow", "loading/VersionDisplay"};

// The engine owns these; the container only borrows them.
template <class T>
std::shared_ptr<T> Borrowed(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}

} // namespace

GameBoot::GameBoot(AppEngine& engine, Setup setup)
    : engine_(engine), setup_(std::move(setup)), components_(std::make_shared<platform::scene::ComponentRegistry>()),
      templates_(*components_), sceneObjects_(std::make_shared<States::BootSceneObjects>()) {
    fonts_.RegisterDejaVu();
    platform::ui::RegisterUiComponents(*components_);
    Orchardy::Scripts::Core::RegisterLoadingComponents(*components_);
    Orchardy::Scripts::Core::RegisterWidgetComponents(*components_);
    sceneObjects_->appVersion = setup_.version;
}

GameBoot::~GameBoot() = default;

double GameBoot::Start() {
    engine_.ui().SetFonts(&fonts_);
    BootDiagnostics::Environment environment;
    environment.appVersion = setup_.version;
    environment.platformName = "Desktop";
    BootDiagnostics::SetEnvironment(environment);
    if (auto* platform = engine_.localPlatform()) {
        const auto services = platform->services();
        Orchardy::Scripts::Core::BootAnalytics::Configure(
            {services.preferences.get(), services.telemetry.get(), services.remoteConfig.get(), services.reachability.get(), nullptr});
    }
    BootDiagnostics::AutoStart();
    BuildLoadingScene();

    const auto started = std::chrono::steady_clock::now();
    Install();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    platform::Log::Info("[App] boot step: container installed and initialised in {:.1f} ms", ms);
    return ms;
}

void GameBoot::BuildLoadingScene() {
    auto& scene = engine_.scenes().CreateScene(kLoadingSceneName);
    for (const char* name : kLoadingTemplates) {
        const auto file = setup_.assetsDir / "ui" / (std::string(name) + ".json");
        const auto loaded = templates_.LoadFile(name, file);
        if (!loaded.ok()) {
            platform::Log::Error("[App] the loading scene has no {}: {}", name, loaded.Describe());
            continue;
        }
        auto* root = templates_.Instantiate(*loaded.value, scene);
        if (!root) continue;
        if (auto* window = root->GetComponent<LoadingWindowView>())
            sceneObjects_->loadingWindow = std::make_shared<States::LoadingWindowAdapter>(*window, engine_.scenes());
        else engine_.scenes().DontDestroyOnLoad(root);
    }
    platform::Log::Info("[App] boot step: loading scene built");
}

void GameBoot::Install() {
    auto* platform = engine_.localPlatform();
    installer_.loop = &engine_.loop();
    installer_.activeSceneName = "BaseScene";
    if (platform) installer_.platform = platform->services();
    // The static data awaits its configuration assets through the content
    // service and never reports loaded while the catalogue lacks one of them
    // ("StoryConfig" today), which would hold the boot for good; until the
    // catalogue has them all the game reads its tables without content.
    installer_.platform.content = nullptr;
    platform::Log::Warning("[App] content service off: the catalogue lacks the static data's configuration assets");
    installer_.views.scenes = Borrowed(engine_.scenes());
    installer_.views.components = components_;
    installer_.resourcesFolder = setup_.resourcesDir.string();
    installer_.assetsFolder = setup_.assetsDir.string();
    installer_.InstallBindings(container_);
    container_.BindInstance(sceneObjects_);
    States::GameStateService::Bind(container_);
    platform::Log::Info("[App] boot step: bindings installed");
    container_.Start(engine_.loop());
    platform::Log::Info("[App] boot step: container started");
    StartTelemetry();
    // No boot gate runs before it: the base scene loads straight away.
    engine_.scenes().LoadScene("BaseScene");
    platform::Log::Info("[App] boot step: BaseScene requested");
}

// The analytics service drives the telemetry start-up once it is bound;
// until then the app does, so remote configuration can load.
void GameBoot::StartTelemetry() {
    auto telemetry = container_.TryResolve<Orchardy::Scripts::Core::TelemetryBootstrapService>();
    if (!telemetry) return;
    telemetry->Init(BootDiagnostics::playerId(), [](bool succeeded) {
        platform::Log::Info("[App] boot step: telemetry started ({})", succeeded ? "ok" : "failed");
    });
}

} // namespace app
