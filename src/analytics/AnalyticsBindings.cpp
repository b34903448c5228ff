#include "analytics/AnalyticsBindings.h"

#include "analytics/reporters/GlobalAnalyticReporter.h"
#include "analytics/reporters/INotificationLaunchState.h"
#include "analytics/reporters/MergeScreenAnalyticReporter.h"
#include "analytics/reporters/PlayerProgressDay.h"
#include "analytics/reporters/PurchaseAnalyticReporter.h"
#include "analytics/reporters/SpecialEventAnalyticReporter.h"
#include "analytics/reporters/StickerCollectionAnalyticReporter.h"
#include "analytics/reporters/StoryAnalyticReporter.h"
#include "analytics/service/AnalyticService.h"
#include "analytics/service/GameAnalyticsAppId.h"
#include "analytics/service/IStickerCollectionProgress.h"
#include "core/identity/IIdentityState.h"
#include "core/save/IPersistent.h"
#include "data/remote_config/RemoteConfigService.h"
#include "data/remote_config/TelemetryBootstrapService.h"
#include "platform/analytics_sdk/IGameAnalytics.h"
#include "platform/analytics_sdk/ITelemetry.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/rx/MessageBroker.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/currency/ICurrencyService.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Analytics {

using namespace Core;

namespace {

// The SDK settings are a built-in file; reading them directly keeps the app id
// out of the code without waiting for the content system.
std::optional<std::string> ReadAppId(const std::string& assetsFolder) {
    if (assetsFolder.empty()) return std::nullopt;
    const std::filesystem::path file = std::filesystem::path(assetsFolder) / "platform" / "analytics_sdk.json";
    std::ifstream in(file);
    if (!in) {
        platform::Log::Warning("[BootstrapInstaller] '{}' is missing; game analytics stays off", file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto appId = Analytics::GameAnalyticsAppId::Read(text.str(), &error);
    if (!appId) platform::Log::Warning("[BootstrapInstaller] no game analytics app id: {}", error);
    return appId;
}

// The sticker collection gates by the player's level and queues windows, so
// it stands where player progress does.
bool HasStickerCollection(const InstallContext& context) { return context.HasResources() && context.HasWindowInputs(); }

} // namespace

// Starts the telemetry bootstrap that remote configuration waits for; the
// wallet, progress and identity are read when present, the sticker counts
// wherever the game has a collection.
void BindAnalyticService(di::Container& c, const InstallContext& context) {
    platform::FrameLoop* loop = context.Loop();
    const bool withStickers = HasStickerCollection(context);
    const std::string assetsFolder = context.assetsFolder;
    const std::string appVersion = context.appVersion;
    c.BindInterfacesAndSelfTo<Analytics::AnalyticService>().To<IPersistent>().AsSingle().NonLazy().FromMethod(
        [loop, assetsFolder, appVersion, withStickers](di::Resolver& r) {
            Analytics::AnalyticService::Dependencies d;
            d.currency = r.Resolve<Rewards::ICurrencyService>();
            // Optional here: progress and its grants (they need the tables and the window inputs); what a platform
            // may lack; the boot's identity and cloud copy (no boot gate, or no copy this start).
            d.playerProgress = r.TryResolve<Progress::IPlayerProgressService>();
            if (withStickers) d.stickerCollection = r.Resolve<Analytics::IStickerCollectionProgress>();
            d.identity = r.TryResolve<Cloud::IIdentityState>();
            d.telemetryBootstrap = r.Resolve<TelemetryBootstrapService>();
            d.remoteConfig = r.Resolve<RemoteConfigService>();
            d.gameAnalytics = r.TryResolve<platform::analytics_sdk::IGameAnalytics>();
            d.telemetry = r.TryResolve<platform::analytics_sdk::ITelemetry>();
            d.loadAppId = [assetsFolder]() -> task::Task<std::optional<std::string>> { co_return ReadAppId(assetsFolder); };
            d.appVersion = appVersion;
            d.loop = loop;
            return std::make_shared<Analytics::AnalyticService>(std::move(d));
        });
}

void BindGlobalAnalyticReporter(di::Container& c, const InstallContext& context) {
    platform::FrameLoop* loop = context.Loop();
    const std::string launchUrl = context.launchUrl;
    c.BindInterfacesAndSelfTo<Analytics::GlobalAnalyticReporter>().To<IPersistent>().AsSingle().NonLazy().FromMethod(
        [loop, launchUrl](di::Resolver& r) {
            Analytics::GlobalAnalyticReporter::Dependencies d;
            auto service = r.Resolve<Analytics::AnalyticService>();
            d.analytics = service;
            d.analyticsLoading = service;
            // Optional here: progress and its grants (they need the tables and the window inputs); what a platform
            // may lack.
            d.localPush = r.TryResolve<Analytics::ILocalPushNotificationService>();
            d.remotePush = r.TryResolve<Analytics::IRemotePushNotificationService>();
            // Installs without the player's progress report no story day.
            d.progress = std::make_shared<Analytics::PlayerProgressDay>(r.TryResolve<Progress::IPlayerProgressService>());
            d.launchUrl = launchUrl;
            d.loop = loop;
            d.broker = r.Resolve<rx::MessageBroker>().get();
            return std::make_shared<Analytics::GlobalAnalyticReporter>(std::move(d));
        });
}

// Bound as themselves only: their common base is no contract. Made at the
// container's start, so they listen before any feature publishes.
void BindSpecialEventAnalyticReporter(di::Container& c, const InstallContext&) {
    c.Bind<Analytics::SpecialEventAnalyticReporter>().AsSingle().NonLazy().FromMethod([](di::Resolver& r) {
        return std::make_shared<Analytics::SpecialEventAnalyticReporter>(r.Resolve<Analytics::AnalyticService>(),
                                                                 r.Resolve<rx::MessageBroker>().get());
    });
}

void BindStickerCollectionAnalyticReporter(di::Container& c, const InstallContext&) {
    c.Bind<Analytics::StickerCollectionAnalyticReporter>().AsSingle().NonLazy().FromMethod([](di::Resolver& r) {
        return std::make_shared<Analytics::StickerCollectionAnalyticReporter>(r.Resolve<Analytics::AnalyticService>(),
                                                                 r.Resolve<rx::MessageBroker>().get());
    });
}

void BindPurchaseAnalyticReporter(di::Container& c, const InstallContext&) {
    c.BindInterfacesAndSelfTo<Analytics::PurchaseAnalyticReporter>().To<IPersistent>().AsSingle().NonLazy().FromMethod(
        [](di::Resolver& r) {
            return std::make_shared<Analytics::PurchaseAnalyticReporter>(r.Resolve<Analytics::AnalyticService>(),
                                                                 r.Resolve<rx::MessageBroker>().get());
        });
}

// The merge screen's records come from scene services, so it listens from the start.
void BindMergeScreenAnalyticReporter(di::Container& c, const InstallContext&) {
    c.BindInterfacesAndSelfTo<Analytics::MergeScreenAnalyticReporter>()
        .To<Analytics::IMergeScreenAnalyticReporter, IPersistent>()
        .AsSingle()
        .NonLazy()
        .FromMethod([](di::Resolver& r) {
            return std::make_shared<Analytics::MergeScreenAnalyticReporter>(r.Resolve<Analytics::AnalyticService>(),
                                                                 r.Resolve<rx::MessageBroker>().get());
        });
}

// The story's and the progress' records come from the start of the game on.
void BindStoryAnalyticReporter(di::Container& c, const InstallContext&) {
    c.BindInterfacesAndSelfTo<Analytics::StoryAnalyticReporter>().To<IPersistent>().AsSingle().NonLazy().FromMethod(
        [](di::Resolver& r) {
            return std::make_shared<Analytics::StoryAnalyticReporter>(r.Resolve<Analytics::AnalyticService>(), r.Resolve<rx::MessageBroker>().get());
        });
}

void PersistAnalyticService(PersistentRegistry& registry) { Persist<AnalyticService>(registry); }
void PersistGlobalAnalyticReporter(PersistentRegistry& registry) { Persist<GlobalAnalyticReporter>(registry); }
void PersistPurchaseAnalyticReporter(PersistentRegistry& registry) { Persist<PurchaseAnalyticReporter>(registry); }
void PersistMergeScreenAnalyticReporter(PersistentRegistry& registry) { Persist<MergeScreenAnalyticReporter>(registry); }
void PersistStoryAnalyticReporter(PersistentRegistry& registry) { Persist<StoryAnalyticReporter>(registry); }

} // namespace Orchardy::Scripts::Analytics
