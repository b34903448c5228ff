#include "core/install/BootstrapInstaller.h"

#include "core/boot/BootDiagnostics.h"
#include "core/boot/BootInitSentinel.h"
#include "core/graphics/ShaderWarmupService.h"
#include "core/install/GameBehaviour.h"
#include "core/login/LoginService.h"
#include "core/save/IPersistent.h"
#include "core/save/PersistentRegistry.h"
#include "core/save/Resolver.h"
#include "core/save/SaveService.h"
#include "core/time/TimeService.h"
#include "core/scenes/ISceneService.h"
#include "data/content/ContentService.h"
#include "data/localization/LocalizationComponents.h"
#include "data/localization/LocalizationService.h"
#include "data/localization/LocalizationStringRepository.h"
#include "data/remote_config/RemoteConfigService.h"
#include "data/remote_config/TelemetryBootstrapService.h"
#include "data/static_data/ResourcesFileProvider.h"
#include "data/static_data/StaticDataService.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "platform/ads/IAdMediation.h"
#include "platform/analytics_sdk/IGameAnalytics.h"
#include "platform/analytics_sdk/ITelemetry.h"
#include "platform/cloud_backend/ICloudBackend.h"
#include "platform/content/IContentSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/crash/ICrashReporter.h"
#include "platform/device/AppRelaunch.h"
#include "platform/device/Clipboard.h"
#include "platform/device/LocalNotificationsApi.h"
#include "platform/device/MailIntent.h"
#include "platform/device/Reachability.h"
#include "platform/device/RemotePushes.h"
#include "platform/device/UrlOpener.h"
#include "platform/prefs/IPreferences.h"
#include "platform/remote_config/IRemoteConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/IStore.h"
#include "story/controllers/StepControllerFactory.h"
#include "story/service/StaticDataStoryChapters.h"
#include "story/service/StoryService.h"
#include "ui/factories/InnerViewFactory.h"
#include "ui/factories/ViewRegistry.h"
#include "ui/factories/WindowFactory.h"
#include "ui/loading/LoadingComponents.h"
#include "ui/reporting/AppRelauncher.h"
#include "ui/reporting/DebugExtension.h"
#include "ui/reporting/GlobalEventSystem.h"
#include "ui/widgets/WidgetComponents.h"
#include "ui/windows/WindowService.h"

#include <fmt/format.h>

#include <climits>
#include <filesystem>
#include <typeinfo>

namespace Orchardy::Scripts::Core {

namespace {

template <class T>
void BindIfPresent(di::Container& container, const std::shared_ptr<T>& instance) {
    if (instance) container.BindInstance(instance);
}

platform::FrameLoop* LoopOf(const BootstrapInstaller& installer) {
    return installer.loop ? installer.loop : platform::FrameLoop::Current();
}

PersistentRegistry& RegistryOf(const BootstrapInstaller& installer) {
    return installer.persistentRegistry ? *installer.persistentRegistry : PersistentRegistry::Default();
}

// A registry outlives installs (the default one lives for the process), and
// registering a class twice is a wiring error, so only missing ones are added.
template <class T>
void RegisterPersistenceOnce(PersistentRegistry& registry) {
    if (registry.Find(std::type_index(typeid(T)))) return;
    T::RegisterPersistence(registry);
}

bool HasResources(const BootstrapInstaller& installer) { return !installer.resourcesFolder.empty(); }

// Components view templates name, added once: the registry may outlive an
// install, and a name taken twice is a wiring error.
void RegisterViewComponents(platform::scene::ComponentRegistry& registry) {
    if (!registry.Find("LoadingWindowView")) RegisterLoadingComponents(registry);
    if (!registry.Find("TimerView")) RegisterWidgetComponents(registry);
    if (!registry.Find("LocalizeText")) RegisterLocalizationComponents(registry);
}

// Windows need the content service and every view input; without them the
// game runs with the window service off.
bool HasWindowInputs(const BootstrapInstaller& installer) {
    const ViewServices& v = installer.views;
    return installer.platform.content && v.scenes && v.components && v.registry;
}

// What the services take from the platform; plain instances, no hooks.
void BindPlatform(di::Container& c, const BootstrapInstaller& installer) {
    const PlatformServices& p = installer.platform;
    BindIfPresent(c, p.preferences);
    BindIfPresent(c, p.content);
    BindIfPresent(c, p.remoteConfig);
    BindIfPresent(c, p.crashReporter);
    BindIfPresent(c, p.gameAnalytics);
    BindIfPresent(c, p.telemetry);
    BindIfPresent(c, p.cloudBackend);
    BindIfPresent(c, p.store);
    BindIfPresent(c, p.ads);
    BindIfPresent(c, p.reachability);
    BindIfPresent(c, p.localNotifications);
    BindIfPresent(c, p.remotePushes);
    BindIfPresent(c, p.mail);
    BindIfPresent(c, p.urls);
    BindIfPresent(c, p.relaunch);
    BindIfPresent(c, p.clipboard);
}

void BindGlobalEventSystem(di::Container& c, const BootstrapInstaller& installer) {
    if (!installer._globalEventSystemInstance) {
        platform::Log::Warning("[BootstrapInstaller] no GlobalEventSystem instance set; not bound");
        return;
    }
    // The scene owns the object; the container only hands it out.
    std::shared_ptr<GlobalEventSystem> instance(std::shared_ptr<void>(), installer._globalEventSystemInstance);
    c.BindInterfacesAndSelfTo<GlobalEventSystem>().FromInstance(instance);
}

void BindSaveService(di::Container& c, const BootstrapInstaller& installer) {
    std::shared_ptr<platform::prefs::IPreferences> store = installer.platform.preferences;
    if (!store) {
        platform::Log::Error("[BootstrapInstaller] no preferences store; the game runs without saving");
        return;
    }
    platform::FrameLoop* loop = LoopOf(installer);
    const PersistentRegistry* registry = &RegistryOf(installer);
    di::Container* container = &c;
    c.BindInterfacesAndSelfTo<SaveService>().AsSingle().NonLazy().FromMethod([=](di::Resolver&) {
        Resolver everyPersistent("BootstrapInstaller", [container] { return container->ResolveAll<IPersistent>(); });
        return std::make_shared<SaveService>(everyPersistent, store, *loop, *registry);
    });
}

void BindContentService(di::Container& c, const BootstrapInstaller& installer) {
    if (!installer.platform.content) {
        platform::Log::Warning("[BootstrapInstaller] no content system; content and windows are off");
        return;
    }
    c.BindInterfacesAndSelfTo<ContentService>().AsSingle().NonLazy();
}

// Remote configuration is read lazily here: the service's start only begins
// its load, and the generators switch once it is Loaded.
void BindStaticDataService(di::Container& c, const BootstrapInstaller& installer) {
    if (!HasResources(installer)) {
        platform::Log::Error("[BootstrapInstaller] no resources folder; the game runs without balance tables");
        return;
    }
    const std::filesystem::path folder(installer.resourcesFolder);
    const platform::remote_config::IRemoteConfig* client = installer.platform.remoteConfig.get();
    c.BindInterfacesAndSelfTo<Data::StaticDataService>().To<Data::IStaticDataService, ILoading>().AsSingle().NonLazy().FromMethod(
        [folder, client](di::Resolver& r) {
            Data::StaticDataService::Dependencies deps;
            deps.makeFileProvider = [folder] { return std::make_unique<Data::ResourcesFileProvider>(folder); };
            auto remote = r.TryResolve<RemoteConfigService>();
            deps.remoteConfigLoading = remote.get();
            deps.remoteConfig = client;
            return std::make_shared<Data::StaticDataService>(std::move(deps));
        });
}

// The texts belong to the balance tables: the main table and the shared
// overlay are read through the same resources provider when the repository
// is made, so they are there before the save restores the language. A broken
// table is reported and leaves every text showing its key.
void BindLocalizationRepository(di::Container& c, const BootstrapInstaller& installer) {
    if (!HasResources(installer)) return;
    auto provider = std::make_shared<Data::ResourcesFileProvider>(std::filesystem::path(installer.resourcesFolder));
    c.Bind<LocalizationStringRepository>().To<ILocalizationRepository>().AsSingle().FromMethod([provider](di::Resolver&) {
        auto repository = std::make_shared<LocalizationStringRepository>(
            [provider](const std::string& name) { return provider->GetFile(name); });
        try {
            repository->Load("localization");
            repository->LoadOverlay("shared_localization");
        } catch (const std::exception& e) {
            DebugExtension::ReportErrorAsException(
                fmt::format("[BootstrapInstaller] Table 'localization' failed to load: {}", e.what()));
        }
        return repository;
    });
}

void BindShaderWarmupService(di::Container& c, const BootstrapInstaller& installer) {
    platform::FrameLoop* loop = LoopOf(installer);
    auto variants = installer._shaderVariants;
    auto states = installer._graphicsStates;
    GraphicsDeviceInfo device = installer.graphicsDevice;
    c.BindInterfacesAndSelfTo<ShaderWarmupService>().AsSingle().NonLazy().FromMethod([=](di::Resolver&) {
        return std::make_shared<ShaderWarmupService>(variants, states, device, loop);
    });
}

// The service builds its own canvas provider and instance collection; the
// view inputs it and the factories read are bound here, just before it.
void BindWindowService(di::Container& c, const BootstrapInstaller& installer) {
    if (!HasWindowInputs(installer)) {
        platform::Log::Warning("[BootstrapInstaller] content system, scenes, components or view registry missing; "
                               "the window service is off");
        return;
    }
    c.BindInstance(installer.views.scenes);
    c.BindInstance(installer.views.components);
    c.BindInstance(installer.views.registry);
    RegisterViewComponents(*installer.views.components);
    platform::FrameLoop* loop = LoopOf(installer);
    c.BindInterfacesAndSelfTo<WindowService>().AsSingle().NonLazy().FromMethod([loop](di::Resolver& r) {
        return std::make_shared<WindowService>(r.Resolve<IWindowFactory>(), nullptr, loop);
    });
}

void BindLocalizationService(di::Container& c, const BootstrapInstaller& installer) {
    if (!HasResources(installer)) return;
    RegisterPersistenceOnce<LocalizationService>(RegistryOf(installer));
    c.BindInterfacesAndSelfTo<LocalizationService>().To<IPersistent>().AsSingle().NonLazy();
}

// Driven by the analytics start-up, which hands it the player's id.
void BindTelemetryBootstrapService(di::Container& c, const BootstrapInstaller&) {
    c.BindInterfacesAndSelfTo<TelemetryBootstrapService>().AsSingle().NonLazy();
}

void BindRemoteConfigService(di::Container& c, const BootstrapInstaller& installer) {
    platform::FrameLoop* loop = LoopOf(installer);
    c.BindInterfacesAndSelfTo<RemoteConfigService>().AsSingle().NonLazy().FromMethod([loop](di::Resolver& r) {
        RemoteConfigService::Options options;
#ifdef NDEBUG
        options.isDevelopmentBuild = false;
#else
        options.isDevelopmentBuild = true;
#endif
        options.loop = loop;
        return std::make_shared<RemoteConfigService>(r.Resolve<TelemetryBootstrapService>(),
                                                     r.TryResolve<platform::remote_config::IRemoteConfig>(), options);
    });
}

// Its initialise hook reads the last login, so it is bound after the save
// service, whose initialise hook loads it.
void BindLoginService(di::Container& c, const BootstrapInstaller& installer) {
    RegisterPersistenceOnce<LoginService>(RegistryOf(installer));
    platform::FrameLoop* loop = LoopOf(installer);
    c.BindInterfacesAndSelfTo<LoginService>().To<IPersistent>().AsSingle().NonLazy().FromMethod(
        [loop](di::Resolver& r) { return std::make_shared<LoginService>(r.Resolve<ITimeService>(), loop); });
}

void BindTimeService(di::Container& c, const BootstrapInstaller& installer) {
    RegisterPersistenceOnce<TimeService>(RegistryOf(installer));
    platform::FrameLoop* loop = LoopOf(installer);
    c.BindInterfacesAndSelfTo<TimeService>().To<IPersistent>().AsSingle().NonLazy().FromMethod(
        [loop](di::Resolver&) { return std::make_shared<TimeService>(loop); });
}

void BindWindowFactory(di::Container& c, const BootstrapInstaller& installer) {
    if (!HasWindowInputs(installer)) return;
    c.BindInterfacesTo<WindowFactory>().AsSingle().NonLazy();
}

void BindInnerViewFactory(di::Container& c, const BootstrapInstaller& installer) {
    if (!HasWindowInputs(installer)) return;
    c.BindInterfacesTo<InnerViewFactory>().AsSingle().NonLazy();
}

// The presentation queue ticks on the loop from its initialise hook.
void BindGameEventsOrchestrator(di::Container& c, const BootstrapInstaller& installer) {
    platform::FrameLoop* loop = LoopOf(installer);
    c.BindInterfacesAndSelfTo<Flow::Events::GameEventsOrchestrator>().AsSingle().NonLazy().FromMethod(
        [loop](di::Resolver&) { return std::make_shared<Flow::Events::GameEventsOrchestrator>(loop); });
}

// Controllers are made through the project container until a scene points
// the factory at its own.
void BindStepControllerFactory(di::Container& c, const BootstrapInstaller&) {
    di::Container* container = &c;
    c.BindInterfacesAndSelfTo<Story::StepControllers::StepControllerFactory>().AsSingle().FromMethod([container](di::Resolver&) {
        return std::make_shared<Story::StepControllers::StepControllerFactory>(
            *container, Story::StepControllers::StepControllerRegistry::WithKnownKinds());
    });
}

// A manual record of the save service; chapters come from the static data.
void BindStoryService(di::Container& c, const BootstrapInstaller& installer) {
    RegisterPersistenceOnce<Story::StoryService>(RegistryOf(installer));
    c.BindInterfacesAndSelfTo<Story::StoryService>().To<IPersistent>().AsSingle().NonLazy().FromMethod([](di::Resolver& r) {
        return std::make_shared<Story::StoryService>(
            std::make_shared<Story::StaticDataStoryChapters>(r.TryResolve<Data::IStaticDataService>()),
            r.Resolve<Story::StepControllers::IStepControllerFactory>(), r.TryResolve<Scenes::ISceneService>(),
            r.Resolve<Flow::Events::IGameEventsOrchestrator>(), r.TryResolve<ISaveService>());
    });
}

// Its initialise hook tells the boot that every other one has run.
void BindBootInitSentinel(di::Container& c, const BootstrapInstaller&) {
    c.BindInterfacesAndSelfTo<BootInitSentinel>().AsSingle().NonLazy().WithExecutionOrder(INT_MAX);
}

// The order is the game's start-up order: initialise hooks run in it, so a
// service initialises after those it reads. Services join at their place
// once they exist: after the global event system come the interaction and
// blocker services and the game state service, then content, static data and
// the warm-up before the save service; the window service and the rest of
// the core services follow it (login and time close them), then the game
// services, events, promotions and analytics reporters, then the factories,
// and the boot sentinel (initialise order INT_MAX) closes the table.
const std::vector<BindingStep> kTable = {
    {"PlatformServices", &BindPlatform},
    {"GlobalEventSystem", &BindGlobalEventSystem},
    {"ContentService", &BindContentService},
    {"StaticDataService", &BindStaticDataService},
    {"LocalizationStringRepository", &BindLocalizationRepository},
    {"ShaderWarmupService", &BindShaderWarmupService},
    {"SaveService", &BindSaveService},
    {"WindowService", &BindWindowService},
    {"LocalizationService", &BindLocalizationService},
    {"TelemetryBootstrapService", &BindTelemetryBootstrapService},
    {"RemoteConfigService", &BindRemoteConfigService},
    {"LoginService", &BindLoginService},
    {"TimeService", &BindTimeService},
    {"GameEventsOrchestrator", &BindGameEventsOrchestrator},
    {"StepControllerFactory", &BindStepControllerFactory},
    {"StoryService", &BindStoryService},
    {"WindowFactory", &BindWindowFactory},
    {"InnerViewFactory", &BindInnerViewFactory},
    {"BootInitSentinel", &BindBootInitSentinel},
};

} // namespace

const std::vector<BindingStep>& BootstrapInstaller::BindingTable() { return kTable; }

void BootstrapInstaller::InstallBindings(di::Container& container) {
    ProjectContainer::Store(container);
    if (activeSceneName.find("Test") != std::string::npos) {
        platform::Log::Info("[BootstrapInstaller] test scene '{}': nothing bound", activeSceneName);
        return;
    }
    if (platform.crashReporter) DebugExtension::SetCrashReporter(platform.crashReporter);
    if (platform.relaunch) AppRelauncher::SetPlatform(platform.relaunch);
    for (const BindingStep& step : kTable) step.bind(container, *this);
    BootDiagnostics::installStarted = true;
}

void BootstrapInstaller::InjectBehaviour(GameBehaviour& behaviour) {
    di::Container* stored = ProjectContainer::Get();
    if (!stored) return;
    stored->Inject(behaviour);
}

} // namespace Orchardy::Scripts::Core
