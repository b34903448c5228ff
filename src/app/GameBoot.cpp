#include "app/GameBoot.h"

#include "core/scenes/ISceneService.h"
#include "core/reporting/DebugExtension.h"

#include "app/AppEngine.h"
#include "app/BaseSceneLoader.h"
#include "app/BootLoopGate.h"
#include "app/LoadingGate.h"
#include "cloud/account/ApplicationInfo.h"
#include "cloud/account/CloudAccountComponents.h"
#include "cloud/account/MandatoryUpdateView.h"
#include "cloud/account/StoreListing.h"
#include "cloud/account/SupportContact.h"
#include "cloud/identity/DeviceIdFile.h"
#include "cloud/identity/IdentityState.h"
#include "cloud/save/CloudSaveMirror.h"
#include "cloud/save/CloudSaveState.h"
#include "core/boot/BootAnalytics.h"
#include "core/boot/BootDiagnostics.h"
#include "game/gate/BootGate.h"
#include "core/graphics/EffectVariantCollection.h"
#include "core/save/PersistentRegistry.h"
#include "game/states/BootSceneObjects.h"
#include "game/states/GameplayGameState.h"
#include "game/states/IGameStateService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "game/states/LoadingWindowAdapter.h"
#include "merge_field/service/FieldDevHistorySettings.h"
#include "platform/ads/ConsentFormView.h"
#include "platform/store/LocalStore.h"
#include "platform/store/PurchaseSheetView.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/Log.h"
#include "platform/di/IDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "ui/layout/RenderingLayers.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/device/DeviceInfo.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiComponents.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/grant/GrantRewardService.h"
#include "ui/boot/BootFailureView.h"
#include "ui/factories/ViewRegistry.h"
#include "ui/loading/LoadingComponents.h"
#include "ui/loading/LoadingWindowView.h"
#include "core/reporting/GlobalEventSystem.h"
#include "ui/windows/IWindowService.h"
#include "ui/widgets/TransitionScreen.h"
#include "ui/widgets/WidgetComponents.h"

#include <SDL.h>

#include <chrono>

namespace app {
namespace {

using Orchardy::Scripts::Core::BootDiagnostics;
using Orchardy::Scripts::Core::BootFailureView;
using Orchardy::Scripts::Core::LoadingWindowView;
namespace States = Orchardy::Scripts::Core::States;

constexpr const char* kLoadingSceneName = "LoadingScene";
constexpr const char* kBaseSceneName = "BaseScene";
// The update screen waits hidden among them until the bootstrap finds the build too old.
constexpr const char* kLoadingTemplates[] = {"loading/LoadingWindow", "loading/VersionDisplay", "boot/BootFailureView",
                                             "cloud/MandatoryUpdateView", "ads/ConsentForm", "store/PurchaseSheet"};
// The store's identifier of the app: the store page and the support mail name it.
constexpr const char* kApplicationId = Orchardy::Scripts::Cloud::StoreListing::PACKAGE_ID;
constexpr const char* kSupportButtonPath = "Support";
constexpr const char* kGlobalEventSystemName = "GlobalEventSystem";
constexpr const char* kTransitionScreenTemplate = "common/TransitionScreen";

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
    Orchardy::Scripts::Core::RenderingLayers::Define();
    platform::ui::RegisterUiComponents(*components_);
    Orchardy::Scripts::Core::RegisterLoadingComponents(*components_);
    Orchardy::Scripts::Core::RegisterWidgetComponents(*components_);
    platform::ads::RegisterConsentForm(*components_);
    platform::store::RegisterPurchaseSheet(*components_);
    // The installer registers the same set into this registry; whoever comes first does it.
    if (!components_->Find("MandatoryUpdateView")) Orchardy::Scripts::Cloud::RegisterCloudAccountComponents(*components_);
    sceneObjects_->appVersion = setup_.version;
}

GameBoot::~GameBoot() {
    // The popup belongs to the engine's scenes, which outlive the gate its click calls.
    if (auto* button = supportButton_.get(); button && supportClick_ >= 0) button->onClick().RemoveListener(supportClick_);
    StopFlowsBeforeTeardown();
}

// The container's disposal runs its services' Dispose one after another; one
// that ends a task (the story's) resumes whatever waited on it, and the
// presentation queue would then open its next window, or a grant flow start
// its next step, from services already disposed. Both stop first.
void GameBoot::StopFlowsBeforeTeardown() {
    if (!container_.started() || container_.disposed()) return;
    if (auto queue = std::dynamic_pointer_cast<di::IDisposable>(
            container_.TryResolve<Orchardy::Scripts::Flow::Events::IGameEventsOrchestrator>()))
        queue->Dispose();
    if (auto grants = container_.TryResolve<Orchardy::Scripts::Rewards::GrantRewardService>()) grants->Dispose();
    // Last, while every service still stands: the flows waiting for a window
    // to close end now, not suspended for good with what they hold.
    if (auto windows = std::dynamic_pointer_cast<di::IDisposable>(container_.TryResolve<Orchardy::Scripts::Core::IWindowService>()))
        windows->Dispose();
}

void GameBoot::Start() {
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
    // The gate's failures come before the game's texts: the popup reads the
    // built-in table in the device's language from the start.
    installer_.resourcesFolder = setup_.resourcesDir.string();
    installer_.deviceLanguage = Orchardy::Scripts::Core::SystemLanguageFromTag(platform::device::ReadDeviceInfo().language);
    installer_.SetBootFailureTexts();
    BuildLoadingScene();
    if (StartGate()) {
        environment.identity = &gate_->identityState();
        environment.cloudSave = &gate_->cloudState();
        BootDiagnostics::SetEnvironment(environment);
        return;
    }
    // Without the gate there is no failure popup: a container that cannot be
    // built (a service it needs has no binding) says why, and no game scene
    // is loaded over it.
    try {
        Install();
    } catch (const std::exception& e) {
        platform::Log::Error("[App] the game cannot start: {}", e.what());
        return;
    }
    engine_.scenes().LoadScene(kBaseSceneName);
    platform::Log::Info("[App] boot step: BaseScene requested");
}

void GameBoot::BuildLoadingScene() {
    auto& scene = engine_.scenes().CreateScene(kLoadingSceneName);
    BuildEventSystem(scene);
    for (const char* name : kLoadingTemplates) {
        const auto file = setup_.assetsDir / "ui" / (std::string(name) + ".json");
        const auto loaded = templates_.LoadFile(name, file);
        if (!loaded.ok()) {
            platform::Log::Error("[App] the loading scene has no {}: {}", name, loaded.Describe());
            continue;
        }
        auto* root = templates_.Instantiate(*loaded.value, scene);
        if (!root) continue;
        if (auto* window = root->GetComponent<LoadingWindowView>()) {
            // The loading loop keeps the window across the base scene's load.
            loadingWindow_ = window;
            sceneObjects_->loadingWindow = std::make_shared<States::LoadingWindowAdapter>(*window, engine_.scenes());
            continue;
        }
        // The rest outlives the loading scene: the failure popup serves the
        // base scene's loading loop too, and the update screen is looked for
        // only once the bootstrap runs there.
        if (auto* popup = root->GetComponent<BootFailureView>()) {
            failureView_ = popup;
            FindSupportButton(*root);
        }
        // Placed before the container exists, so it is handed what it needs here.
        if (auto* update = root->GetComponent<Orchardy::Scripts::MandatoryUpdate::MandatoryUpdateView>()) {
            auto* platform = engine_.localPlatform();
            update->Use(platform ? platform->services().urls : nullptr, AppInfo());
        }
        // The stand-in may ask again after the boot (new terms), so the form stays with the scenes.
        if (auto* form = root->GetComponent<platform::ads::ConsentFormView>()) {
            auto* platform = engine_.localPlatform();
            form->Use(platform ? &platform->ads() : nullptr);
        }
        // The store asks whenever a purchase starts, so its sheet stays with the scenes too.
        if (auto* sheet = root->GetComponent<platform::store::PurchaseSheetView>()) {
            auto* platform = engine_.localPlatform();
            sheet->Use(platform ? &platform->store() : nullptr);
        }
        engine_.scenes().DontDestroyOnLoad(root);
    }
    platform::Log::Info("[App] boot step: loading scene built");
}

// The popup's buttons answer taps only through an event system; the gate
// switches it while it waits and drops it once the base scene's loop takes over.
void GameBoot::BuildEventSystem(platform::scene::Scene& scene) {
    eventSystem_ = scene.CreateNode("EventSystem")->AddComponent<platform::ui::EventSystem>();
}

// The game's pointer input from the base scene on: it lives in the
// persistent scene, so every scene loaded later takes taps through it once
// the loading scene's own event system is gone. There is no separate input
// module to switch with it: the app's pointer bridge feeds whichever event
// system is current.
Orchardy::Scripts::Core::GlobalEventSystem* GameBoot::BuildGlobalEventSystem() {
    platform::scene::Node* node = engine_.scenes().persistentScene().CreateNode(kGlobalEventSystemName);
    auto* events = node->AddComponent<platform::ui::EventSystem>();
    auto* global = node->AddComponent<Orchardy::Scripts::Core::GlobalEventSystem>();
    global->SetReferences(events, nullptr);
    globalEventSystem_ = global;
    return global;
}

// The cover of scene changes lives in the persistent scene with the game's
// event system, so it stays over every scene that loads beneath it.
Orchardy::Scripts::Core::TransitionScreen* GameBoot::BuildTransitionScreen() {
    const auto file = setup_.assetsDir / "ui" / (std::string(kTransitionScreenTemplate) + ".json");
    const auto loaded = templates_.LoadFile(kTransitionScreenTemplate, file);
    if (!loaded.ok()) {
        platform::Log::Error("[App] no transition screen: {}", loaded.Describe());
        return nullptr;
    }
    platform::scene::Node* root = templates_.Instantiate(*loaded.value, engine_.scenes().persistentScene());
    auto* screen = root ? root->GetComponent<Orchardy::Scripts::Core::TransitionScreen>() : nullptr;
    if (!screen) platform::Log::Error("[App] the transition screen template has no TransitionScreen");
    transitionScreen_ = screen;
    return screen;
}

// The warm-up prepares the effects of the renderer that draws the game; our
// SDL renderer keeps no pipeline states, so there are no graphics-state
// collections to give it. A run that draws nothing warms nothing.
void GameBoot::UseWarmupInputs() {
    installer_.graphicsDevice = {SDL_GetPlatform(), engine_.graphicsDeviceName(), false};
    installer_._graphicsStates.clear();
    if (auto* renderer = engine_.renderer()) {
        installer_._shaderVariants =
            std::make_shared<Orchardy::Scripts::Core::EffectVariantCollection>(renderer->Materials(), renderer->Effects());
    }
}

void GameBoot::FindSupportButton(platform::scene::Node& failureRoot) {
    platform::scene::Node* node = failureRoot.Find(kSupportButtonPath);
    auto* button = node ? node->GetComponent<platform::ui::Button>() : nullptr;
    if (!button) {
        platform::Log::Warning("[App] the failure popup has no '{}' button; the loading screen offers no support mail",
                               kSupportButtonPath);
        return;
    }
    supportButton_ = button;
}

LoadingGate::Views GameBoot::GateViews() {
    LoadingGate::Views views;
    views.loadingWindow = loadingWindow_;
    views.failureView = failureView_;
    if (supportButton_.get()) {
        views.setSupportVisible = [button = supportButton_](bool visible) {
            if (auto* target = button.get()) target->node().SetActive(visible);
        };
    }
    if (eventSystem_.get()) {
        views.setInputEnabled = [events = eventSystem_](bool enabled) {
            if (auto* target = events.get()) target->setEnabled(enabled);
        };
        views.releaseEventSystem = [events = eventSystem_] {
            if (auto* target = events.get()) platform::scene::Object::Destroy(&target->node());
        };
    }
    return views;
}

// The support mail of the loading screen; its diagnostics files go to the
// data folder's "cache", which the game may clear.
std::unique_ptr<Orchardy::Scripts::Cloud::SupportContact> GameBoot::MakeSupportContact(LocalPlatform& platform,
                                                                                       platform::device::IMailIntent& mail) {
    Orchardy::Scripts::Cloud::SupportContact::Options options;
    options.supportAddress = FENNWICK_SUPPORT_ADDRESS;
    options.app = AppInfo();
    options.app.temporaryCachePath = platform.dataDir() / "cache";
    options.device = platform::device::ReadDeviceInfo();
    options.consoleEntries = [] { return Orchardy::Scripts::Cloud::SupportContact::RecentLogEntries(); };
    return std::make_unique<Orchardy::Scripts::Cloud::SupportContact>(std::move(options), mail, platform.utcClock());
}

Orchardy::Scripts::Cloud::ApplicationInfo GameBoot::AppInfo() const {
    Orchardy::Scripts::Cloud::ApplicationInfo app;
    app.applicationId = kApplicationId;
    app.version = setup_.version;
    // The engine ships inside the app, so it carries the app's version.
    app.engineVersion = setup_.version;
    return app;
}

// The gate needs the cloud backend for its identity phase; a run whose
// backend files are unusable boots without a gate, as a test build would.
bool GameBoot::StartGate() {
    auto* platform = engine_.localPlatform();
    if (!platform) return false;
    if (!platform->cloudBackend()) {
        platform::Log::Error("[App] no cloud backend: the boot runs without its gate");
        return false;
    }
    // The cloud download weighs the local save by its keys before any service exists.
    installer_.RegisterPersistence();
    sceneLoader_ = std::make_unique<BaseSceneLoader>(Borrowed(engine_.scenes()), [this] { Install(); });
    const auto services = platform->services();
    LoadingGate::Platform gatePlatform{engine_.loop(),
                                       setup_.bootClock ? *setup_.bootClock : platform->monotonicClock(),
                                       *services.reachability,
                                       *services.preferences,
                                       *platform->cloudBackend(),
                                       *services.content,
                                       *services.ads,
                                       engine_.broker(),
                                       Orchardy::Scripts::Core::PersistentRegistry::Default(),
                                       platform->content().cacheDir(),
                                       setup_.deviceIdFolder.empty()
                                           ? Orchardy::Scripts::Core::Identity::DeviceIdFile::DefaultFolder()
                                           : setup_.deviceIdFolder,
                                       setup_.version};
    if (services.mail) support_ = MakeSupportContact(*platform, *services.mail);
    gatePlatform.support = support_.get();
    gatePlatform.askPlayer = platform->mode() == LocalPlatform::Mode::Windowed;
    gate_ = std::make_unique<LoadingGate>(std::move(gatePlatform), GateViews(), *sceneLoader_);
    if (auto* button = supportButton_.get())
        supportClick_ = button->onClick().AddListener([gate = &gate_->gate()] { gate->HandleSupportClicked(); });
    sceneObjects_->gate = std::make_shared<BootLoopGate>(gate_->gate());
    gate_->gate().Wake();
    platform::Log::Info("[App] boot step: gate woken");
    return true;
}

// A debug-console switch, off in the game a player runs; each merge screen reads it when it is built.
void GameBoot::BindFieldDevHistory() {
    fieldDevHistory_ = std::make_shared<Orchardy::Scripts::MergeField::FieldDevHistorySettings>();
    container_.BindInstance(fieldDevHistory_);
    fieldDevHistoryOption_ = engine_.debugOptions().AddToggle(
        std::string(kFieldDevHistoryCategory), std::string(kFieldDevHistoryLabel),
        [settings = fieldDevHistory_] { return settings->enabled; },
        [settings = fieldDevHistory_](bool on) { settings->enabled = on; });
}

// Loads the merge screen over gameplay's scenes, as the tower's button will; refused (logged) before gameplay.
void GameBoot::AddMergeScreenButton() {
    openMergeScreenOption_ = engine_.debugOptions().AddButton(
        std::string(kFieldDevHistoryCategory), std::string(kOpenMergeScreenLabel), [this] {
            namespace Scenes = Orchardy::Scripts::Core::Scenes;
            auto scenes = container_.started() ? container_.TryResolve<Scenes::ISceneService>() : nullptr;
            if (!scenes) {
                platform::Log::Warning("[App] the merge screen opens once gameplay runs");
                return;
            }
            Orchardy::Scripts::Core::DebugExtension::ForgetWithReport(
                scenes->Load(Scenes::SceneName::MergeScreenScene, true, false));
        });
}

// The base scene's start: the project container with the game states, whose
// initialise hook starts the loading loop.
void GameBoot::Install() {
    const auto started = std::chrono::steady_clock::now();
    auto* platform = engine_.localPlatform();
    installer_.loop = &engine_.loop();
    installer_.activeSceneName = kBaseSceneName;
    if (platform) installer_.platform = platform->services();
    if (platform) installer_.deviceClock = &platform->utcClock();
    installer_.headless = !platform || platform->mode() != LocalPlatform::Mode::Windowed;
    installer_.views.scenes = Borrowed(engine_.scenes());
    installer_.views.components = components_;
    // The windows list their templates here as they join the game; until
    // then opening one is refused by name, and the window service, the input
    // blocker and player progress still run.
    installer_.views.registry = std::make_shared<Orchardy::Scripts::Core::ViewRegistry>();
    installer_.resourcesFolder = setup_.resourcesDir.string();
    installer_.assetsFolder = setup_.assetsDir.string();
    installer_.appVersion = setup_.version;
    installer_.supportContact = support_.get();
    installer_.loadedRecordsFile = setup_.loadedRecordsFile;
    if (gate_) {
        installer_.cloudSaveState = gate_->sharedCloudState();
        installer_.identityState = gate_->sharedIdentityState();
    }
    UseWarmupInputs();
    installer_._globalEventSystemInstance = BuildGlobalEventSystem();
    installer_._transitionScreenInstance = BuildTransitionScreen();
    // The game's broker, borrowed from the engine that outlives the container.
    container_.BindInstance(std::shared_ptr<rx::MessageBroker>(std::shared_ptr<void>(), &engine_.broker()));
    installer_.InstallBindings(container_);
    container_.BindInstance(sceneObjects_);
    BindFieldDevHistory();
    AddMergeScreenButton();
    platform::Log::Info("[App] boot step: bindings installed");
    container_.Start(engine_.loop());
    platform::Log::Info("[App] boot step: container started");
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    platform::Log::Info("[App] boot step: container installed and initialised in {:.1f} ms", ms);
}

bool GameBoot::UploadInFlight() {
    if (!container_.started() || container_.disposed()) return false;
    auto mirror = container_.TryResolve<Orchardy::Scripts::Cloud::CloudSaveMirror>();
    return mirror && mirror->inFlight();
}

bool GameBoot::InGameplay() {
    if (!container_.started() || container_.disposed()) return false;
    auto states = container_.TryResolve<States::IGameStateService>();
    return states && std::dynamic_pointer_cast<States::GameplayGameState>(states->current());
}

bool GameBoot::AddDebugCoins(int32_t coins) {
    if (!InGameplay()) return false;
    auto currency = container_.TryResolve<Orchardy::Scripts::Rewards::ICurrencyService>();
    if (!currency) {
        platform::Log::Warning("[App] debug: no wallet to add {} coins to", coins);
        return true;
    }
    auto& storage = currency->coinStorage();
    storage.Add(coins, "debug");
    platform::Log::Info("[App] debug: added {} coins, the wallet holds {}", coins, storage.promisedAmountRx().Value());
    return true;
}

} // namespace app
