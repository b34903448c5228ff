#include "game/install/InstallerSupport.h"

#include "analytics/service/AnalyticService.h"
#include "platform/ads/IAdMediation.h"
#include "platform/attribution/IAttribution.h"
#include "platform/scene/Node.h"
#include "platform/store/IStore.h"
#include "core/identity/IIdentityState.h"
#include "core/utils/ProcessRandom.h"
#include "platform/core/Random.h"
#include "cloud/account/CloudAccountComponents.h"
#include "cloud/account/CloudConflictPresenter.h"
#include "cloud/account/CloudConflictWindow.h"
#include "cloud/deletion/AccountDeletionService.h"
#include "cloud/deletion/DeleteCodeWindow.h"
#include "cloud/deletion/DeletionComponents.h"
#include "cloud/deletion/PrivacyOptionsWindow.h"
#include "cloud/reset/HardResetComponents.h"
#include "cloud/reset/HardResetService.h"
#include "cloud/reset/HardResetWindow.h"
#include "cloud/save/CloudSaveMirror.h"
#include "cloud/save/CloudSaveState.h"
#include "cloud/save/CopyDamage.h"
#include "cloud/save/SaveChoiceResolver.h"
#include "core/loading/ILoading.h"
#include "core/save/IPersistent.h"
#include "data/content/ContentReference.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/static_data/IStaticDataService.h"
#include "platform/cloud_backend/ICloudBackend.h"
#include "platform/core/Log.h"
#include "platform/prefs/IPreferences.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "promotions/IStarterPackService.h"
#include "ui/factories/ViewRegistry.h"
#include "core/save/ISaveService.h"
#include "core/save/RescueCopy.h"
#include "core/states/IHardResetService.h"
#include "progress/level/PlayerProgressService.h"
#include "rewards/service/IGrantRewardService.h"
#include "ui/toasts/ToastService.h"
#include "ui/views/ViewBehaviour.h"
#include "ui/windows/IWindowService.h"
#include "ui/windows/UiVisibilityBlockerService.h"

#include <filesystem>

namespace Orchardy::Scripts::Core::InstallerSupport {

namespace {

// The built-in templates of the cloud windows, by their content address.
constexpr const char* kHardResetWindowTemplate = "ui/cloud/HardResetWindow";
constexpr const char* kCloudConflictWindowTemplate = "ui/cloud/CloudConflictWindow";
constexpr const char* kDeleteCodeWindowTemplate = "ui/cloud/DeleteCodeWindow";
constexpr const char* kPrivacyOptionsWindowTemplate = "ui/cloud/PrivacyOptionsWindow";

// What the content references' views are constructed from; bound in the
// project container, so it ends with it and switches the references off
// then: they would otherwise build into the scenes of a finished game.
struct ContentReferenceContainer {
    di::Container* container = nullptr;
    const platform::scene::TemplateRegistry* templates = nullptr;

    ~ContentReferenceContainer() {
        if (templates && ContentReference::platform().templates.get() == templates) ContentReference::Configure({});
    }
};

bool HasCloudSave(const BootstrapInstaller& installer) {
    const PlatformServices& p = installer.platform;
    return p.cloudBackend && p.preferences && installer.cloudSaveState;
}

} // namespace

void BindUiVisibilityBlockerService(di::Container& c, const BootstrapInstaller&) {
    c.BindInterfacesAndSelfTo<UiVisibilityBlockerService>().AsSingle().NonLazy();
}

void BindToastService(di::Container& c, const BootstrapInstaller&) {
    c.BindInterfacesAndSelfTo<ToastService>().AsSingle().NonLazy();
}

// The sign-in resolved the identity before the container existed; its keys
// live in the store, so the state is the gate's own object, not a copy.
void BindIdentityState(di::Container& c, const BootstrapInstaller& installer) {
    if (!installer.identityState) {
        platform::Log::Warning("[BootstrapInstaller] no identity state from the boot; the cloud save and analytics "
                               "run without the device's identity");
        return;
    }
    c.BindInstance(installer.identityState);
}

// Content references are static, so the views they build reach the container
// through a token it owns: once the container goes, they are built without
// injection instead of from a gone container.
void ConfigureContentReferences(di::Container& c, const BootstrapInstaller& installer) {
    const ViewServices& v = installer.views;
    if (!installer.platform.content || !v.components || !v.scenes) {
        platform::Log::Warning("[BootstrapInstaller] content system, scenes or components missing; content references are off");
        return;
    }
    auto templates = std::make_shared<platform::scene::TemplateRegistry>(*v.components);
    auto token = std::make_shared<ContentReferenceContainer>();
    token->container = &c;
    token->templates = templates.get();
    c.BindInstance(token);
    std::weak_ptr<ContentReferenceContainer> project = token;
    templates->SetInjector([project](platform::scene::Component& component) {
        auto alive = project.lock();
        auto* view = platform::scene::CastComponent<ViewBehaviour>(component);
        if (alive && view) view->Construct(*alive->container);
    });
    // The registry reads the component types by reference; they outlive it.
    std::shared_ptr<platform::scene::ComponentRegistry> components = v.components;
    ContentReference::Configure({installer.platform.content,
                                 std::shared_ptr<platform::scene::TemplateRegistry>(
                                     templates.get(), [templates, components](platform::scene::TemplateRegistry*) mutable {
                                         templates.reset();
                                         components.reset();
                                     }),
                                 v.scenes});
}

// The analytics service's own id, read when an envelope is built; none before it has one.
static std::function<std::optional<std::string>()> StoredAnalyticsIdOf(di::Resolver& r) {
    std::weak_ptr<Analytics::AnalyticService> analytics = r.Resolve<Analytics::AnalyticService>();
    return [analytics]() -> std::optional<std::string> {
        auto service = analytics.lock();
        if (!service || !service->record() || service->record()->userId.empty()) return std::nullopt;
        return service->record()->userId;
    };
}

// The mirror hooks the save service, so it stands only with a store and the
// boot's cloud state; its session values are the boot download's. The
// analytics id is the service's own record, loaded before the mirror starts.
void BindCloudSaveMirror(di::Container& c, const BootstrapInstaller& installer) {
    if (!HasCloudSave(installer)) {
        platform::Log::Warning("[BootstrapInstaller] no cloud backend, store or cloud-save state; the cloud save, its "
                               "conflict window and the hard reset are off this run");
        return;
    }
    c.BindInstance(installer.cloudSaveState);
    platform::FrameLoop* loop = LoopOf(installer);
    const PersistentRegistry* registry = &RegistryOf(installer);
    auto backend = installer.platform.cloudBackend;
    auto store = installer.platform.preferences;
    auto state = installer.cloudSaveState;
    const std::string appVersion = installer.appVersion;
    c.BindInterfacesAndSelfTo<Cloud::CloudSaveMirror>().AsSingle().NonLazy().FromMethod(
        [=](di::Resolver& r) {
            auto saves = r.Resolve<ISaveService>();
            Cloud::CloudSaveMirror::Settings settings;
            settings.appVersion = appVersion;
            settings.analyticsId = StoredAnalyticsIdOf(r);
            settings.hasFocus = [loop] { return loop->hasFocus(); };
            settings.loop = loop;
            settings.broker = r.Resolve<rx::MessageBroker>().get();
            settings.requiredRecords = Cloud::CopyDamage::GameRecords();
            // Optional here: the boot's identity and cloud copy (no boot gate, or no copy this start).
            auto identity = r.TryResolve<Cloud::IIdentityState>();
            settings.identity = identity.get();
            auto* mirror = new Cloud::CloudSaveMirror(*saves, *state, *backend, *store, *registry, std::move(settings));
            mirror->SetRescueCopy(r.Resolve<RescueCopy>());
            return OwnedWith(mirror, saves, state, backend, store, identity);
        });
}

// The reset reads the progress and pays through the older grant flow and
// its window, so it stands with them and the cloud save it wipes. Without
// it the bootstrap state enters gameplay with no check.
void BindHardResetService(di::Container& c, const BootstrapInstaller& installer) {
    if (HasWindowInputs(installer)) {
        auto& components = *installer.views.components;
        if (!components.Find("HardResetWindow")) HardReset::RegisterHardResetComponents(components);
        installer.views.registry->RegisterWindow<HardReset::HardResetWindow>(kHardResetWindowTemplate);
    }
    if (!HasCloudSave(installer)) return;
    if (!HasResources(installer) || !HasWindowInputs(installer)) {
        platform::Log::Warning("[BootstrapInstaller] the hard reset needs the balance tables and the window service; it is off");
        return;
    }
    platform::FrameLoop* loop = LoopOf(installer);
    auto backend = installer.platform.cloudBackend;
    auto store = installer.platform.preferences;
    auto state = installer.cloudSaveState;
    c.Bind<HardReset::HardResetService>()
        .To<HardReset::HardResetService, HardReset::IHardResetService, States::IHardResetService, IPersistent>()
        .AsSingle().NonLazy().FromMethod([=](di::Resolver& r) {
            auto progress = r.Resolve<Progress::IPlayerProgressService>();
            auto grants = r.Resolve<Rewards::IGrantRewardService>();
            auto windows = r.Resolve<IWindowService>();
            auto saves = r.Resolve<ISaveService>();
            auto mirror = r.Resolve<Cloud::CloudSaveMirror>();
            HardReset::HardResetService::Dependencies d{*progress, *grants,  *windows, r.Resolve<Promotions::IStarterPackService>(),
                                                        *saves,    *mirror,  *state,   *backend,
                                                        *store,    *loop,    *r.Resolve<rx::MessageBroker>()};
            return OwnedWith(new HardReset::HardResetService(std::move(d)), progress, grants, windows, saves, mirror, state,
                             backend, store);
        });
}

// The deletion runs through the hard reset's deletion sequence, so it stands
// with it; the privacy window is a plain list and needs only its template.
void BindAccountDeletionService(di::Container& c, const BootstrapInstaller& installer) {
    if (!HasWindowInputs(installer)) return;
    auto& components = *installer.views.components;
    if (!components.Find("DeleteCodeWindow")) HardReset::RegisterDeletionComponents(components);
    installer.views.registry->RegisterWindow<HardReset::DeleteCodeWindow>(kDeleteCodeWindowTemplate);
    installer.views.registry->RegisterWindow<HardReset::UI::PrivacyOptionsWindow>(kPrivacyOptionsWindowTemplate);
    if (!HasCloudSave(installer) || !HasResources(installer)) return;
    c.Bind<HardReset::AccountDeletionService>()
        .To<HardReset::AccountDeletionService, HardReset::IAccountDeletionService>()
        .AsSingle()
        .FromMethod([](di::Resolver& r) {
            HardReset::AccountDeletionService::Options options;
            options.broker = r.Resolve<rx::MessageBroker>().get();
            return std::make_shared<HardReset::AccountDeletionService>(r.Resolve<IWindowService>(),
                                                                       r.Resolve<HardReset::IHardResetService>(), options);
        });
}

// The conflict window comes from the mirror's refusals; both need the cloud
// save and the window service.
void BindCloudConflictPresenter(di::Container& c, const BootstrapInstaller& installer) {
    if (!HasWindowInputs(installer)) return;
    auto& components = *installer.views.components;
    if (!components.Find("MandatoryUpdateView")) Cloud::RegisterCloudAccountComponents(components);
    installer.views.registry->RegisterWindow<CloudSave::CloudConflictWindow>(kCloudConflictWindowTemplate);
    // Headless, a refused upload stops the session's uploads and the next
    // boot settles the two copies: nobody is there to pick one.
    if (!HasCloudSave(installer) || !installer.views.scenes || installer.headless) return;
    platform::FrameLoop* loop = LoopOf(installer);
    auto scenes = installer.views.scenes;
    auto backend = installer.platform.cloudBackend;
    auto store = installer.platform.preferences;
    auto state = installer.cloudSaveState;
    const PersistentRegistry* registry = &RegistryOf(installer);
    const std::string appVersion = installer.appVersion;
    c.BindInterfacesAndSelfTo<CloudSave::CloudConflictPresenter>().AsSingle().NonLazy().FromMethod(
        [=](di::Resolver& r) {
            auto mirror = r.Resolve<Cloud::CloudSaveMirror>();
            auto saves = r.Resolve<ISaveService>();
            // The player's pick between two copies of the progress is sent from here.
            Cloud::SaveChoiceResolver::Settings settings;
            settings.appVersion = appVersion;
            settings.analyticsId = StoredAnalyticsIdOf(r);
            settings.saves = saves.get();
            settings.loop = loop;
            settings.broker = r.Resolve<rx::MessageBroker>().get();
            auto resolver = std::make_shared<Cloud::SaveChoiceResolver>(*backend, *state, *store, *registry, std::move(settings));
            return OwnedWith(new CloudSave::CloudConflictPresenter(mirror->onConflict(), r.Resolve<IWindowService>(), *loop,
                                                                   *scenes, state, resolver),
                             mirror, scenes, saves, backend, store);
        });
}

} // namespace Orchardy::Scripts::Core::InstallerSupport
