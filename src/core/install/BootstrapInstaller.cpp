#include "core/install/BootstrapInstaller.h"

#include "core/install/GameBehaviour.h"
#include "core/save/IPersistent.h"
#include "core/save/PersistentRegistry.h"
#include "core/save/Resolver.h"
#include "core/save/SaveService.h"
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
#include "platform/store/IStore.h"
#include "ui/reporting/AppRelauncher.h"
#include "ui/reporting/DebugExtension.h"
#include "ui/reporting/GlobalEventSystem.h"

namespace Orchardy::Scripts::Core {

di::Container* BootstrapInstaller::_diContainer = nullptr;

namespace {

template <class T>
void BindIfPresent(di::Container& container, const std::shared_ptr<T>& instance) {
    if (instance) container.BindInstance(instance);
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
    platform::FrameLoop* loop = installer.loop ? installer.loop : platform::FrameLoop::Current();
    const PersistentRegistry* registry =
        installer.persistentRegistry ? installer.persistentRegistry : &PersistentRegistry::Default();
    di::Container* container = &c;
    c.BindInterfacesAndSelfTo<SaveService>().AsSingle().NonLazy().FromMethod([=](di::Resolver&) {
        Resolver everyPersistent("BootstrapInstaller", [container] { return container->ResolveAll<IPersistent>(); });
        return std::make_shared<SaveService>(everyPersistent, store, *loop, *registry);
    });
}

// The order is the game's start-up order: initialise hooks run in it, so a
// service initialises after those it reads. Services join at their place
// once they exist: next after the global event system come the interaction
// and blocker services and the game state service, then content and static
// data before the save service; the window service and the rest follow it,
// and the boot sentinel (initialise order INT_MAX) closes the table.
const std::vector<BindingStep> kTable = {
    {"PlatformServices", &BindPlatform},
    {"GlobalEventSystem", &BindGlobalEventSystem},
    {"SaveService", &BindSaveService},
};

} // namespace

const std::vector<BindingStep>& BootstrapInstaller::BindingTable() { return kTable; }

void BootstrapInstaller::InstallBindings(di::Container& container) {
    _diContainer = &container;
    if (activeSceneName.find("Test") != std::string::npos) {
        platform::Log::Info("[BootstrapInstaller] test scene '{}': nothing bound", activeSceneName);
        return;
    }
    if (platform.crashReporter) DebugExtension::SetCrashReporter(platform.crashReporter);
    if (platform.relaunch) AppRelauncher::SetPlatform(platform.relaunch);
    for (const BindingStep& step : kTable) step.bind(container, *this);
}

void BootstrapInstaller::InjectBehaviour(GameBehaviour& behaviour) {
    if (!_diContainer) return;
    _diContainer->Inject(behaviour);
}

} // namespace Orchardy::Scripts::Core
