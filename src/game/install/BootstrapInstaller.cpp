#include "game/install/BootstrapInstaller.h"

#include "core/audio/AudioPlayerFactory.h"
#include "data/content/ContentClipLoader.h"
#include "core/audio/HapticService.h"
#include "core/audio/MusicService.h"
#include "core/audio/SoundService.h"
#include "core/boot/BootDiagnostics.h"
#include "core/boot/BootInitSentinel.h"
#include "core/graphics/ShaderWarmupService.h"
#include "ui/windows/InteractionBlockerService.h"
#include "core/input/InteractionService.h"
#include "core/behaviour/GameBehaviour.h"
#include "game/install/InstallerSupport.h"
#include "ui/skeleton/EffectViews.h"
#include "ui/UiBindings.h"
#include "core/login/LoginService.h"
#include "core/save/ISaveService.h"
#include "core/utils/ProcessRandom.h"
#include "core/save/IPersistent.h"
#include "core/save/PersistentRegistry.h"
#include "core/save/Resolver.h"
#include "core/save/SaveService.h"
#include "core/save/RescueCopy.h"
#include "core/save/SavePort.h"
#include "core/save/StoredRecords.h"
#include "core/time/TimeService.h"
#include "core/scenes/ISceneService.h"
#include "core/scenes/SceneLoader.h"
#include "core/scenes/SceneRegistry.h"
#include "core/scenes/SceneService.h"
#include "core/scenes/SceneTransitionService.h"
#include "game/states/GameStateService.h"
#include "cloud/reset/HardResetService.h"
#include "cloud/save/CloudSaveState.h"
#include "cloud/save/SaveBlob.h"
#include "data/content/ContentService.h"
#include "data/localization/LocalizationComponents.h"
#include "data/localization/LocalizationService.h"
#include "data/localization/LocalizationStringRepository.h"
#include "data/remote_config/RemoteConfigService.h"
#include "data/remote_config/TelemetryBootstrapService.h"
#include "data/static_data/ResourcesFileProvider.h"
#include "data/static_data/StaticDataService.h"
#include "data/sprites/SpriteService.h"
#include "platform/di/ContainerLifetime.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingHapticsBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/render/TextureCache.h"
#include "progress/level/PlayerProgressService.h"
#include "tower/steps/TowerStepControllers.h"
#include "rewards/service/DefaultRewardControllers.h"
#include "rewards/service/IGrantRewardService.h"
#include "rewards/service/RewardService.h"
#include "story/tutorial/ITutorialService.h"
#include "ui/boot/BootFailureView.h"
#include "shop/rate/RateUsService.h"
#include "data/static_data/FakeNicknamesRepository.h"
#include "progress/tables/PlayerProfileConfigRepository.h"
#include "ui/toasts/IToastService.h"
#include "data/static_data/IStaticDataService.h"
#include "rewards/presentation/ISpriteSource.h"
#include "events/EventBindings.h"
#include "events/mini_merge/traveler/MiniMergeQueueRewardController.h"
#include "promotions/PromotionBindings.h"
#include "flow/FlowBindings.h"
#include "cloud/CloudBindings.h"
#include "merge_field/MergeFieldBindings.h"
#include "merge_screen/MergeScreenBindings.h"
#include "tower/TowerBindings.h"
#include "progress/ProgressBindings.h"
#include "collections/CollectionBindings.h"
#include "analytics/AnalyticsBindings.h"
#include "orders/OrderBindings.h"
#include "rewards/RewardBindings.h"
#include "story/StoryBindings.h"
#include "quests/QuestBindings.h"
#include "shop/ShopBindings.h"
#include "analytics/service/IAnalyticService.h"
#include "orders/IOrderRewardsPresentationTracker.h"
#include "ui/badges/BadgeService.h"
#include "shop/purchases/IPurchaseService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "platform/ads/IAdMediation.h"
#include "platform/analytics_sdk/IGameAnalytics.h"
#include "platform/analytics_sdk/ITelemetry.h"
#include "platform/cloud_backend/ICloudBackend.h"
#include "platform/content/IContentSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "platform/core/Random.h"
#include "platform/rx/MessageBroker.h"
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
#include "platform/attribution/IAttribution.h"
#include "story/controllers/StepControllerFactory.h"
#include "story/steps/StoryStepKinds.h"
#include "ui/factories/InnerViewFactory.h"
#include "ui/factories/ViewRegistry.h"
#include "ui/factories/WindowFactory.h"
#include "ui/loading/LoadingComponents.h"
#include "core/reporting/AppRelauncher.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/GlobalEventSystem.h"
#include "ui/views/ViewBehaviour.h"
#include "ui/widgets/TransitionScreen.h"
#include "ui/widgets/WidgetComponents.h"
#include "ui/windows/WindowService.h"

#include <fmt/format.h>

#include <climits>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <typeinfo>

namespace Orchardy::Scripts::Core {

namespace {

template <class T>
void BindIfPresent(di::Container& container, const std::shared_ptr<T>& instance) {
    if (instance) container.BindInstance(instance);
}

using namespace InstallerSupport;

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
    BindIfPresent(c, p.attribution);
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
    const std::filesystem::path loadedRecords = installer.loadedRecordsFile;
    // The cloud copy this start's download found (kept, applied or adopted):
    // what a damaged record is taken from, and what an upload sends for it.
    // Without a cloud save or a copy (offline, a first start) there is none.
    if (auto state = installer.cloudSaveState) {
        c.Bind<RescueCopy>().AsSingle().FromMethod([state](di::Resolver&) {
            const std::optional<std::string> envelope = state->sessionStartCopy;
            const std::string origin =
                envelope ? fmt::format("the cloud copy (rev {})", Cloud::SaveBlob::LooseRev(*envelope)) : "no cloud copy";
            return std::make_shared<RescueCopy>(origin, [envelope]() -> std::optional<SavePort::SaveMap> {
                if (!envelope) return std::nullopt;
                return Cloud::SaveBlob::Parse(envelope).keys;
            });
        });
    }
    c.BindInterfacesAndSelfTo<SaveService>().AsSingle().NonLazy().FromMethod([=](di::Resolver& r) {
        Resolver everyPersistent("BootstrapInstaller", [container] { return container->ResolveAll<IPersistent>(); });
        auto service = std::make_shared<SaveService>(everyPersistent, store, *loop, *registry);
        // Optional here: the boot's identity and cloud copy (no boot gate, or no copy this start).
        service->SetRescueCopy(r.TryResolve<RescueCopy>());
        if (!loadedRecords.empty()) {
            service->SetBeforeFirstLoad([loadedRecords](const platform::prefs::IPreferences& stored) {
                std::string error;
                if (WriteStoredRecords(loadedRecords, stored, &error))
                    platform::Log::Info("[SaveService] loaded records written to {}", loadedRecords.string());
                else
                    platform::Log::Warning("[SaveService] cannot write the loaded records to {}: {}", loadedRecords.string(), error);
            });
        }
        return service;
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
// its load, and the generators switch once it is Loaded, by the value the
// remote configuration service answers.
void BindStaticDataService(di::Container& c, const BootstrapInstaller& installer) {
    if (!HasResources(installer)) {
        platform::Log::Error("[BootstrapInstaller] no resources folder; the game runs without balance tables");
        return;
    }
    const std::filesystem::path folder(installer.resourcesFolder);
    c.BindInterfacesAndSelfTo<Data::StaticDataService>().To<Data::IStaticDataService, ILoading>().AsSingle().NonLazy().FromMethod(
        [folder](di::Resolver& r) {
            Data::StaticDataService::Dependencies deps;
            deps.makeFileProvider = [folder] { return std::make_unique<Data::ResourcesFileProvider>(folder); };
            // Optional here: what a platform may lack.
            deps.contentService = r.TryResolve<ContentService>().get();
            // The texts are the repository's, so the service applies its overlays to the one the game reads.
            deps.localization = r.Resolve<ILocalizationRepository>().get();
            deps.remoteConfig = r.Resolve<RemoteConfigService>().get();
            return std::make_shared<Data::StaticDataService>(std::move(deps));
        });
}

// The texts belong to the balance tables: the static data reads the main
// table into this repository inside its initialise hook, before the save
// restores the language, and applies the overlays. Read once: a broken table
// is reported there once and leaves every text showing its key.
void BindLocalizationRepository(di::Container& c, const BootstrapInstaller& installer) {
    if (!HasResources(installer)) return;
    auto provider = std::make_shared<Data::ResourcesFileProvider>(std::filesystem::path(installer.resourcesFolder));
    c.Bind<LocalizationStringRepository>().To<ILocalizationRepository>().AsSingle().FromMethod([provider](di::Resolver&) {
        return std::make_shared<LocalizationStringRepository>(
            [provider](const std::string& name) { return provider->GetFile(name); });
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
    c.BindInstance(installer.views.components);
    c.BindInstance(installer.views.registry);
    RegisterViewComponents(*installer.views.components);
    if (!installer.assetsFolder.empty()) UI::RegisterEffectViews(*installer.views.components, installer.assetsFolder);
    platform::FrameLoop* loop = LoopOf(installer);
    c.BindInterfacesAndSelfTo<WindowService>().AsSingle().NonLazy().FromMethod([loop](di::Resolver& r) {
        return std::make_shared<WindowService>(r.Resolve<IWindowFactory>(), r.Resolve<rx::MessageBroker>().get(), loop);
    });
}

void BindLocalizationService(di::Container& c, const BootstrapInstaller& installer) {
    if (!HasResources(installer)) return;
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
        // Optional here: what a platform may lack.
        return std::make_shared<RemoteConfigService>(r.Resolve<TelemetryBootstrapService>(),
                                                     r.TryResolve<platform::remote_config::IRemoteConfig>(), options);
    });
}

// Its initialise hook reads the last login, so it is bound after the save
// service, whose initialise hook loads it.
void BindLoginService(di::Container& c, const BootstrapInstaller& installer) {
    platform::FrameLoop* loop = LoopOf(installer);
    c.BindInterfacesAndSelfTo<LoginService>().To<IPersistent>().AsSingle().NonLazy().FromMethod(
        [loop](di::Resolver& r) { return std::make_shared<LoginService>(r.Resolve<ITimeService>(), loop); });
}

void BindTimeService(di::Container& c, const BootstrapInstaller& installer) {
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

// The rate prompt listens to level-ups; it stays silent until remote
// configuration switches it on.
void BindRateUsService(di::Container& c, const BootstrapInstaller& installer) {
    platform::FrameLoop* loop = LoopOf(installer);
    Cloud::SupportContact* support = installer.supportContact;
    c.Bind<Shop::RateUsService>()
        .To<Shop::RateUsService, IPersistent, di::IInitializable, di::IDisposable>()
        .AsSingle()
        .NonLazy()
        .FromMethod([loop, support](di::Resolver& r) {
            Shop::RateUsService::Dependencies d;
            d.remoteConfig = r.Resolve<IRemoteConfigService>();
            // Optional here: the window side (a container without window inputs); progress and its grants (they need
            // the tables and the window inputs); the save (no preferences store); what a platform may lack.
            d.playerProgress = r.TryResolve<Progress::IPlayerProgressService>();
            d.gameEventsOrchestrator = r.Resolve<Flow::Events::IGameEventsOrchestrator>();
            d.windowService = r.TryResolve<IWindowService>();
            d.saveService = r.TryResolve<ISaveService>();
            d.urlOpener = r.TryResolve<platform::device::IUrlOpener>();
            d.support = support;
            d.broker = r.Resolve<rx::MessageBroker>().get();
            d.loop = loop;
            return std::make_shared<Shop::RateUsService>(std::move(d));
        });
}

// Controllers are made through the project container until a scene points
// the factory at its own.
void BindStepControllerFactory(di::Container& c, const BootstrapInstaller&) {
    di::Container* container = &c;
    c.BindInterfacesAndSelfTo<Story::StepControllers::StepControllerFactory>().AsSingle().FromMethod([container](di::Resolver&) {
        auto registry = Story::StepControllers::StepControllerRegistry::WithKnownKinds();
        Tower::RegisterTowerStepControllers(registry);
        Story::StepControllers::RegisterStoryStepControllers(registry);
        return std::make_shared<Story::StepControllers::StepControllerFactory>(*container, std::move(registry));
    });
}

// Input gating: the UI switch is the global event system bound just before.
void BindInteractionService(di::Container& c, const BootstrapInstaller&) {
    c.BindInterfacesAndSelfTo<Input::InteractionService>().AsSingle().NonLazy();
}

// The blocker watches the open windows, so it stands only with the window service.
void BindInteractionBlockerService(di::Container& c, const BootstrapInstaller& installer) {
    if (!HasWindowInputs(installer)) {
        platform::Log::Warning("[BootstrapInstaller] no window service; input is not blocked while windows animate");
        return;
    }
    c.BindInterfacesAndSelfTo<Input::InteractionBlockerService>().AsSingle().NonLazy();
}

bool HasAssets(const BootstrapInstaller& installer) {
    return !installer.assetsFolder.empty() && installer.platform.content;
}

void BindSpriteService(di::Container& c, const BootstrapInstaller& installer) {
    if (!HasAssets(installer)) {
        platform::Log::Warning("[BootstrapInstaller] no assets folder or content system; sprites are off");
        return;
    }
    const std::filesystem::path root(installer.assetsFolder);
    auto textures = installer.views.textures ? installer.views.textures
                                             : platform::render::TextureCache::Process();
    c.BindInterfacesAndSelfTo<Data::Sprites::SpriteService>().To<Data::Sprites::ISpriteService>().AsSingle().NonLazy().FromMethod(
        [root, textures](di::Resolver& r) {
            auto content = r.Resolve<IContentService>();
            // The service holds both by reference; its deleter keeps them alive.
            return std::shared_ptr<Data::Sprites::SpriteService>(
                new Data::Sprites::SpriteService(*content, *textures, root),
                [content, textures](Data::Sprites::SpriteService* service) { delete service; });
        });
}

// The engine's scene manager, the game's scenes registered with it, and the
// loader over it. The registry is bound so features can give their scene's
// installer content.
void BindSceneLoader(di::Container& c, const BootstrapInstaller& installer) {
    if (!installer.views.scenes) {
        platform::Log::Warning("[BootstrapInstaller] no scene manager; scenes cannot be changed");
        return;
    }
    c.BindInstance(installer.views.scenes);
    // The broker is an instance bound before the table runs: resolving it makes nothing.
    auto registry = std::make_shared<Scenes::SceneRegistry>(&c, c.Resolve<rx::MessageBroker>().get());
    InstallSceneContents(*registry, installer);
    registry->RegisterScenes(*installer.views.scenes);
    c.BindInstance(registry);
    c.BindInterfacesAndSelfTo<Scenes::SceneLoader>().AsSingle();
}

// The scene owns the widget; the container hands it out as the screen the
// transition service covers and opens with.
void BindTransitionScreen(di::Container& c, const BootstrapInstaller& installer) {
    if (!installer._transitionScreenInstance) {
        platform::Log::Warning("[BootstrapInstaller] no TransitionScreen instance set; scene changes show no transition");
        return;
    }
    std::shared_ptr<TransitionScreen> instance(std::shared_ptr<void>(), installer._transitionScreenInstance);
    c.Bind<TransitionScreen>().To<TransitionScreen, Scenes::ITransitionScreen>().FromInstance(instance);
}

void BindSceneTransitionService(di::Container& c, const BootstrapInstaller&) {
    c.BindInterfacesAndSelfTo<Scenes::SceneTransitionService>().AsSingle().NonLazy();
}

void BindSceneService(di::Container& c, const BootstrapInstaller& installer) {
    if (!installer.views.scenes) return;
    platform::FrameLoop* loop = LoopOf(installer);
    c.BindInterfacesAndSelfTo<Scenes::SceneService>().AsSingle().NonLazy().FromMethod([loop](di::Resolver& r) {
        return std::make_shared<Scenes::SceneService>(r.Resolve<Scenes::ISceneTransitionService>(),
                                                      r.Resolve<Scenes::ISceneLoader>(), r.Resolve<rx::MessageBroker>().get(), loop);
    });
}

// Sound needs the content service for its clips and the persistent scene for
// its players.
bool HasSound(const BootstrapInstaller& installer) { return HasAssets(installer) && installer.views.scenes; }

// The audio system over the app's output (a silent mixer when it has none),
// its clips resolved in the assets' "audio" folder, and the clip loader the
// music and sound services share.
void BindAudioSystem(di::Container& c, const BootstrapInstaller& installer) {
    if (!HasSound(installer)) {
        platform::Log::Warning("[BootstrapInstaller] no assets folder, content system or scene manager; sound is off");
        return;
    }
    platform::FrameLoop* loop = LoopOf(installer);
    std::shared_ptr<platform::audio::IAudioBackend> backend = installer.platform.audio;
    // Headless, a clip's length is read when it first plays: a start opens no sound file.
    if (!backend)
        backend = std::make_shared<platform::audio::SilentAudioBackend>(
            *loop, 32, platform::audio::SilentAudioBackend::Headers::OnFirstPlay);
    const std::filesystem::path clips = std::filesystem::path(installer.assetsFolder) / "audio";
    c.Bind<platform::audio::AudioSystem>().AsSingle().FromMethod([loop, backend, clips](di::Resolver&) {
        return std::shared_ptr<platform::audio::AudioSystem>(
            new platform::audio::AudioSystem(*backend, *loop, platform::audio::AudioSystem::FolderResolver(clips)),
            [backend](platform::audio::AudioSystem* audio) { delete audio; });
    });
    c.Bind<Audio::ContentClipLoader>().To<Audio::IAudioClipLoader>().AsSingle().FromMethod([](di::Resolver& r) {
        auto content = r.Resolve<IContentService>();
        auto audio = r.Resolve<platform::audio::AudioSystem>();
        return std::shared_ptr<Audio::ContentClipLoader>(new Audio::ContentClipLoader(*content, *audio),
                                                         [content, audio](Audio::ContentClipLoader* l) { delete l; });
    });
}

void BindMusicService(di::Container& c, const BootstrapInstaller& installer) {
    if (!HasSound(installer)) return;
    c.BindInterfacesAndSelfTo<Audio::MusicService>().To<Audio::IMusicService>().AsSingle().NonLazy().FromMethod(
        [](di::Resolver& r) {
            auto clips = r.Resolve<Audio::IAudioClipLoader>();
            auto players = r.Resolve<Audio::IAudioPlayerFactory>();
            return std::shared_ptr<Audio::MusicService>(new Audio::MusicService(*clips, *players),
                                                        [clips, players](Audio::MusicService* s) { delete s; });
        });
}

void BindSoundService(di::Container& c, const BootstrapInstaller& installer) {
    if (!HasSound(installer)) return;
    platform::FrameLoop* loop = LoopOf(installer);
    c.BindInterfacesAndSelfTo<Audio::SoundService>().To<Audio::ISoundService>().AsSingle().NonLazy().FromMethod(
        [loop](di::Resolver& r) {
            auto clips = r.Resolve<Audio::IAudioClipLoader>();
            auto players = r.Resolve<Audio::IAudioPlayerFactory>();
            auto haptics = r.Resolve<Audio::IHapticService>();
            // An output that reads no clip ahead (headless) gains nothing from loading them at the start.
            // Optional here: sound (no assets or no scene manager).
            auto audio = r.TryResolve<platform::audio::AudioSystem>();
            const auto preloads = audio && !audio->backend().readsHeadersAtLoad() ? Audio::SoundService::Preloads::OnFirstPlay
                                                                                 : Audio::SoundService::Preloads::AtOnce;
            return std::shared_ptr<Audio::SoundService>(
                new Audio::SoundService(*clips, *players, *haptics, *loop, preloads),
                [clips, players, haptics](Audio::SoundService* s) { delete s; });
        });
}

// The device's vibrator, or the recording one of the desktop.
void BindHapticService(di::Container& c, const BootstrapInstaller& installer) {
    std::shared_ptr<platform::audio::IHapticsBackend> vibrator = installer.platform.haptics;
    if (!vibrator) vibrator = std::make_shared<platform::audio::RecordingHapticsBackend>(LoopOf(installer));
    c.BindInterfacesAndSelfTo<Audio::HapticService>().To<Audio::IHapticService>().AsSingle().NonLazy().FromMethod(
        [vibrator](di::Resolver&) {
            return std::shared_ptr<Audio::HapticService>(new Audio::HapticService(*vibrator),
                                                         [vibrator](Audio::HapticService* s) { delete s; });
        });
}

// Controllers are built over the project container, which gives them the
// wallet and the pending stack.
void BindRewardControllerFactory(di::Container& c, const BootstrapInstaller&) {
    di::Container* container = &c;
    c.Bind<Rewards::RewardControllerFactory>().To<Rewards::RewardControllerFactory, Rewards::IRewardControllerFactory>()
        .AsSingle().NonLazy().FromMethod([container](di::Resolver&) {
            auto factory = std::make_shared<Rewards::RewardControllerFactory>(*container);
            Rewards::DefaultRewardControllers::Register(*factory);
            factory->Register<SpecialEvents::MiniMerge::MiniMergeQueueRewardController>("MiniMergeGeneral");
            return factory;
        });
}

void BindAudioPlayerFactory(di::Container& c, const BootstrapInstaller& installer) {
    if (!HasSound(installer)) return;
    auto scenes = installer.views.scenes;
    c.Bind<Audio::AudioPlayerFactory>().To<Audio::IAudioPlayerFactory>().AsSingle().NonLazy().FromMethod(
        [scenes](di::Resolver& r) {
            auto audio = r.Resolve<platform::audio::AudioSystem>();
            return std::shared_ptr<Audio::AudioPlayerFactory>(new Audio::AudioPlayerFactory(*scenes, *audio),
                                                              [scenes, audio](Audio::AudioPlayerFactory* f) { delete f; });
        });
}

// Its initialise hook enters the bootstrap state, whose loading loop runs its
// first round inside the initialise pass: the services after it in the table
// have been made but not started yet.
void BindGameStateService(di::Container& c, const BootstrapInstaller&) { States::GameStateService::Bind(c); }

// Its initialise hook tells the boot that every other one has run.
void BindBootInitSentinel(di::Container& c, const BootstrapInstaller&) {
    c.BindInterfacesAndSelfTo<BootInitSentinel>().AsSingle().NonLazy().WithExecutionOrder(INT_MAX);
}

// The order is the game's start-up order: initialise hooks run in it, so a
// service initialises after those it reads. Services join at their place
// once they exist: after the global event system come the interaction and
// blocker services and the game state service, then content, static data and
// the warm-up before the save service and the cloud-save mirror that hooks it
// (with the boot's identity bound just before it); the window service, the
// content references over its view components and the rest of the core
// services follow them (the hard
// reset and the conflict presenter after remote configuration, login and time
// close them), then the game
// services, events, promotions and analytics reporters, then the factories,
// and the boot sentinel (initialise order INT_MAX) closes the table.
const std::vector<BindingStep> kTable = {
    {"PlatformServices", &BindPlatform},
    {"GlobalEventSystem", &BindGlobalEventSystem},
    {"InteractionService", &BindInteractionService},
    {"InteractionBlockerService", &BindInteractionBlockerService},
    {"UiVisibilityBlockerService", &BindUiVisibilityBlockerService},
    {"GameStateService", &BindGameStateService},
    {"ContentService", &BindContentService},
    {"StaticDataService", &BindStaticDataService},
    {"LocalizationStringRepository", &BindLocalizationRepository},
    {"ShaderWarmupService", &BindShaderWarmupService},
    {"SaveService", &BindSaveService},
    {"IdentityState", &BindIdentityState},
    {"CloudSaveMirror", &BindCloudSaveMirror},
    {"WindowService", &BindWindowService},
    {"ContentReferences", &ConfigureContentReferences},
    {"ToastService", &BindToastService},
    {"SpriteService", &BindSpriteService},
    {"LocalizationService", &BindLocalizationService, &Persist<LocalizationService>},
    {"SceneLoader", &BindSceneLoader},
    {"TransitionScreen", &BindTransitionScreen},
    {"SceneTransitionService", &BindSceneTransitionService},
    {"SceneService", &BindSceneService},
    {"AnalyticService", &Feature<&Analytics::BindAnalyticService>, &Analytics::PersistAnalyticService},
    {"AudioSystem", &BindAudioSystem},
    {"MusicService", &BindMusicService},
    {"SoundService", &BindSoundService},
    {"HapticService", &BindHapticService},
    {"MainMenuService", &BindMainMenuService, &Story::PersistMainMenuService},
    {"TelemetryBootstrapService", &BindTelemetryBootstrapService},
    {"RemoteConfigService", &BindRemoteConfigService},
    {"HardResetService", &BindHardResetService, &Persist<HardReset::HardResetService>},
    {"CloudConflictPresenter", &BindCloudConflictPresenter},
    {"AccountDeletionService", &BindAccountDeletionService},
    {"LoginService", &BindLoginService, &Persist<LoginService>},
    {"TimeService", &BindTimeService, &Persist<TimeService>},
    {"CurrencyService", &Feature<&Rewards::BindCurrencyService>, &Rewards::PersistCurrencyService},
    {"PendingRewardService", &Feature<&Rewards::BindPendingRewardService>, &Rewards::PersistPendingRewardService},
    {"MergeFieldPlacementGateway", &Feature<&Rewards::BindMergeFieldPlacementGateway>},
    {"RewardControllerFactory", &BindRewardControllerFactory},
    {"PredefinedRewardContainers", &Feature<&Quests::BindPredefinedRewardContainers>},
    {"RewardService", &Feature<&Rewards::BindRewardService>, &Rewards::PersistRewardService},
    {"AdMediationService", &Feature<&Shop::BindAdMediationService>},
    {"AttributionPurchaseTracker", &Feature<&Shop::BindAttributionPurchaseTracker>},
    {"PurchaseService", &Feature<&Shop::BindPurchaseService>, &Shop::PersistPurchaseService},
    {"ShopDiscountService", &Feature<&Shop::BindShopDiscountService>},
    {"SegmentationService", &Feature<&Shop::BindSegmentationService>, &Shop::PersistSegmentationService},
    {"GameEventsOrchestrator", &Feature<&Flow::BindGameEventsOrchestrator>},
    {"StepControllerFactory", &BindStepControllerFactory},
    {"StoryService", &Feature<&Story::BindStoryService>, &Story::PersistStoryService},
    {"StoryMessengerService", &Feature<&Story::BindStoryMessengerService>},
    {"TutorialService", &Feature<&Story::BindTutorialService>, &Story::PersistTutorialService},
    {"LoginRewardsTutorial", &Feature<&Story::BindLoginRewardsTutorial>},
    {"LoginRewardsService", &Feature<&Quests::BindLoginRewardsService>, &Quests::PersistLoginRewardsService},
    {"DailyQuestsService", &Feature<&Quests::BindDailyQuestsService>, &Quests::PersistDailyQuestsService},
    {"FamiliarQuestService", &Feature<&Quests::BindFamiliarQuestService>, &Quests::PersistFamiliarQuestService},
    {"GrantRewardService", &Feature<&Rewards::BindGrantRewardService>, &Rewards::PersistGrantRewardService},
    {"PlayerProgressService", &Feature<&Progress::BindPlayerProgressService>, &Progress::PersistPlayerProgressService},
    {"StickerCollectionService", &Feature<&Collections::BindStickerCollectionService>, &Collections::PersistStickerCollectionService},
    {"PlayerProfileService", &Feature<&Progress::BindPlayerProfileService>, &Progress::PersistPlayerProfileService},
    {"TowerService", &Feature<&Tower::BindTowerService>, &Tower::PersistTowerService},
    {"ItemProgressServiceFacade", &Feature<&MergeField::BindMergeFieldServices>, &RegisterMergeFieldPersistence},
    {"PlayerInventoryService", &Feature<&MergeScreen::BindPlayerInventoryService>, &MergeScreen::PersistPlayerInventoryService},
    {"FlaskTool", &Feature<&MergeScreen::BindFlaskTool>, &MergeScreen::PersistFlaskTool},
    {"ShopService", &Feature<&Shop::BindShopService>, &Shop::PersistShopService},
    {"OrderServiceFacade", &Feature<&Orders::BindOrderServiceFacade>, &Orders::PersistOrderServiceFacade},
    {"OrderRewardsPresentationTracker", &Feature<&Orders::BindOrderRewardsPresentationTracker>},
    {"LocalPushNotificationService", &Feature<&Notifications::BindLocalPushNotificationService>, &Notifications::PersistLocalPushNotificationService},
    {"RemotePushNotificationService", &Feature<&Notifications::BindRemotePushNotificationService>},
    {"CoinCrazeService", &Feature<&Events::BindCoinCrazeService>, &Events::PersistCoinCrazeService},
    {"WelcomeBackService", &Feature<&Events::BindWelcomeBackService>, &Events::PersistWelcomeBackService},
    {"StarterBonusSpecialEvent", &Feature<&Events::BindStarterBonusSpecialEvent>, &Events::PersistStarterBonusSpecialEvent},
    {"RateUsService", &BindRateUsService, &Persist<Shop::RateUsService>},
    {"OutOfEnergyService", &Feature<&Promotions::BindOutOfEnergyService>, &Promotions::PersistOutOfEnergyService},
    {"EnergyRushService", &Feature<&Promotions::BindEnergyRushService>, &Promotions::PersistEnergyRushService},
    {"StarterPackService", &Feature<&Promotions::BindStarterPackService>, &Promotions::PersistStarterPackService},
    {"DiamondPackOfferService", &Feature<&Promotions::BindDiamondPackOfferService>, &Promotions::PersistDiamondPackOfferService},
    {"EnergyPactService", &Feature<&Promotions::BindEnergyPactService>, &Promotions::PersistEnergyPactService},
    {"ChainPromotionService", &Feature<&Promotions::BindChainPromotionService>, &Promotions::PersistChainPromotionService},
    {"BlackFridayPromotionService", &Feature<&Promotions::BindBlackFridayPromotionService>, &Promotions::PersistBlackFridayPromotionService},
    {"QuestOfferService", &Feature<&Promotions::BindQuestOfferService>, &Promotions::PersistQuestOfferService},
    {"DiscoPartyService", &Feature<&Promotions::BindDiscoPartyService>, &Promotions::PersistDiscoPartyService},
    {"CalendarService", &Feature<&Flow::BindCalendarService>},
    {"MiniMergeTokensEvent", &Feature<&Events::BindMiniMergeTokensEvent>, &Events::PersistMiniMergeTokensEvent},
    {"MiniMergeTravelerEvent", &Feature<&Events::BindMiniMergeTravelerEvent>, &Events::PersistMiniMergeTravelerEvent},
    {"RuvaraChoiceSpecialEvent", &Feature<&Events::BindRuvaraChoiceSpecialEvent>, &Events::PersistRuvaraChoiceSpecialEvent},
    {"MiniMergeEventDirectory", &Feature<&Events::BindMiniMergeEventDirectory>},
    {"MiniMergeEntryBadges", &Feature<&Events::BindMiniMergeEntryBadges>},
    {"MiniMergeFieldItemSpriteSource", &Feature<&Events::BindMiniMergeFieldItemSpriteSource>},
    {"MiniMergeProgressOfferService", &Feature<&Events::BindMiniMergeProgressOfferService>, &Events::PersistMiniMergeProgressOfferService},
    {"MiniMergeTravelerEndedCard", &Feature<&Events::BindMiniMergeTravelerEndedCard>},
    {"MiniMergeOfferService", &Feature<&Events::BindMiniMergeOfferService>, &Events::PersistMiniMergeOfferService},
    {"MiniMergeTravelerStartedCard", &Feature<&Events::BindMiniMergeTravelerStartedCard>},
    {"MiniMergeOfferBadges", &Feature<&Events::BindMiniMergeOfferBadges>},
    {"StarlightCupSpecialEvent", &Feature<&Events::BindStarlightCupSpecialEvent>, &Events::PersistStarlightCupSpecialEvent},
    {"VitrageSpecialEvent", &Feature<&Events::BindVitrageSpecialEvent>, &Events::PersistVitrageSpecialEvent},
    {"SeasonPassSpecialEvent", &Feature<&Events::BindSeasonPassSpecialEvent>, &Events::PersistSeasonPassSpecialEvent},
    {"HatTrickSpecialEvent", &Feature<&Events::BindHatTrickSpecialEvent>, &Events::PersistHatTrickSpecialEvent},
    {"CrystalMineSpecialEvent", &Feature<&Events::BindCrystalMineSpecialEvent>, &Events::PersistCrystalMineSpecialEvent},
    {"InterstitialService", &Feature<&Shop::BindInterstitialService>, &Shop::PersistInterstitialService},
    {"GlobalAnalyticReporter", &Feature<&Analytics::BindGlobalAnalyticReporter>, &Analytics::PersistGlobalAnalyticReporter},
    {"SpecialEventAnalyticReporter", &Feature<&Analytics::BindSpecialEventAnalyticReporter>},
    {"StickerCollectionAnalyticReporter", &Feature<&Analytics::BindStickerCollectionAnalyticReporter>},
    {"PurchaseAnalyticReporter", &Feature<&Analytics::BindPurchaseAnalyticReporter>, &Analytics::PersistPurchaseAnalyticReporter},
    {"MergeScreenAnalyticReporter", &Feature<&Analytics::BindMergeScreenAnalyticReporter>, &Analytics::PersistMergeScreenAnalyticReporter},
    {"StoryAnalyticReporter", &Feature<&Analytics::BindStoryAnalyticReporter>, &Analytics::PersistStoryAnalyticReporter},
    {"WindowFactory", &BindWindowFactory},
    {"InnerViewFactory", &BindInnerViewFactory},
    {"AudioPlayerFactory", &BindAudioPlayerFactory},
    {"ViewServices", &BindViewServices, &UI::PersistPlayerServiceExample},
    {"WeeklyGoalsService", &Feature<&Quests::BindWeeklyGoalsService>, &Quests::PersistWeeklyGoals},
    {"WeeklyGoalsTaskControllers", &Feature<&Quests::BindWeeklyGoalsTaskControllers>},
    {"BootInitSentinel", &BindBootInitSentinel},
};

} // namespace

const std::vector<BindingStep>& BootstrapInstaller::BindingTable() { return kTable; }

void BootstrapInstaller::RegisterPersistence() const {
    PersistentRegistry& registry = RegistryOf(*this);
    for (const BindingStep& step : kTable)
        if (step.registerPersistence) step.registerPersistence(registry);
}

void BootstrapInstaller::InstallBindings(di::Container& container) {
    ProjectContainer::Store(container);
    // The game's boot binds its own broker first; a container installed
    // without a boot (an installer's own tests) reports on the process's.
    if (!container.HasBindingHere<rx::MessageBroker>())
        container.BindInstance(std::shared_ptr<rx::MessageBroker>(std::shared_ptr<void>(), &rx::MessageBroker::Default()));
    if (activeSceneName.find("Test") != std::string::npos) {
        platform::Log::Info("[BootstrapInstaller] test scene '{}': nothing bound", activeSceneName);
        return;
    }
    // Every GameBehaviour injected from here on, views or not, gets its window, sound and toast services.
    InstallGameBehaviourServices();
    if (platform.crashReporter) DebugExtension::SetCrashReporter(platform.crashReporter);
    if (platform.relaunch) AppRelauncher::SetPlatform(platform.relaunch);
    // Both are borrowed from the platform, which can end before the windows
    // still open at quit: their flows report on the way out.
    di::OnContainerDestroyed(container, [reporter = platform.crashReporter.get(), relaunch = platform.relaunch.get()] {
        if (reporter) DebugExtension::ForgetCrashReporter(reporter);
        if (relaunch) AppRelauncher::ForgetPlatform(relaunch);
    });
    SetBootFailureTexts();
    RegisterPersistence();
    for (const BindingStep& step : kTable) step.bind(container, *this);
    BootDiagnostics::installStarted = true;
}

// The boot failure view reads its texts from the built-in table when the
// game's own are not there yet; the device language picks the column.
void BootstrapInstaller::SetBootFailureTexts() const {
    if (!InstallerSupport::HasResources(*this)) return;
    auto provider = std::make_shared<Data::ResourcesFileProvider>(std::filesystem::path(resourcesFolder));
    BootFailureView::SetBundledSource(
        [provider](const std::string& resource) {
            if (resource != "Data/localization")
                throw std::runtime_error(fmt::format("no built-in resource '{}'", resource));
            return provider->GetFile("localization");
        },
        deviceLanguage, resourcesFolder);
}

void BootstrapInstaller::InjectBehaviour(GameBehaviour& behaviour) {
    di::Container* stored = ProjectContainer::Get();
    if (!stored) return;
    stored->Inject(behaviour);
}

} // namespace Orchardy::Scripts::Core
