/*
 * Binds the visibility blocker, toasts, analytics, reward grants and player progress into the
 * project container. Apart from the first two, the services are made by factory lambdas, which run
 * when the container builds them and take required services with Resolve and optional ones with
 * TryResolve. Values from the installer are copied into the lambdas, so no factory refers back to
 * the installer. The grant flow and player progress share one condition and bind nothing unless
 * both the resources and the window inputs are there.
 */
#include "core/install/InstallerSupport.h"

#include "analytics/reporters/GlobalAnalyticReporter.h"
#include "analytics/reporters/INotificationLaunchState.h"
#include "analytics/reporters/IPlayerProgressDay.h"
#include "analytics/service/AnalyticService.h"
#include "analytics/service/GameAnalyticsAppId.h"
#include "analytics/service/IStickerCollectionProgress.h"
#include "cloud/IIdentityState.h"
#include "core/save/IPersistent.h"
#include "data/remote_config/RemoteConfigService.h"
#include "data/remote_config/TelemetryBootstrapService.h"
#include "data/static_data/IStaticDataService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_screen/tools/IFlaskTool.h"
#include "platform/analytics_sdk/IGameAnalytics.h"
#include "platform/analytics_sdk/ITelemetry.h"
#include "platform/core/Log.h"
#include "core/save/ISaveService.h"
#include "core/states/IPromisedRewardGrant.h"
#include "progress/level/PlayerProgressService.h"
#include "rewards/grant/GrantRewardService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/service/IGrantRewardService.h"
#include "story/service/IStoryService.h"
#include "ui/toasts/ToastService.h"
#include "ui/windows/IWindowService.h"
#include "ui/windows/UiVisibilityBlockerService.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Orchardy::Scripts::Core::InstallerSupport {

namespace {

// The SDK settings are a built-in file; reading them directly keeps the app id
// out of the code without waiting for the content system.
std::optional<std::string> ReadAppId(const std::string& assetsFolder) {
    // An empty folder means no app id and logs nothing, while a file that cannot be opened or
    // holds no usable id logs a warning.
    if (assetsFolder.empty()) return std::nullopt;
    // With the folder "assets" this gives assets/platform/analytics_sdk.json.
    const std::filesystem::path file = std::filesystem::path(assetsFolder) / "platform" / "analytics_sdk.json";
    std::ifstream in(file);
    if (!in) {
        platform::Log::Warning("[BootstrapInstaller] '{}' is missing; game analytics stays off", file.string());
        return std::nullopt;
    }
    // The whole file is read into one string, since Read takes text and not a stream. An empty
    // file gives empty text, and Read then decides the outcome and fills the error for the log.
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto appId = Analytics::GameAnalyticsAppId::Read(text.str(), &error);
    if (!appId) platform::Log::Warning("[BootstrapInstaller] no game analytics app id: {}", error);
    return appId;
}

// What gameplay entry needs of the older grant flow: rewards promised in an
// earlier run and not yet paid.
class PromisedRewardGrant final : public States::IPromisedRewardGrant {
public:
    // Takes a share in the grant service, so the service lives at least as long as this adapter.
    explicit PromisedRewardGrant(std::shared_ptr<Rewards::GrantRewardService> grants) : _grants(std::move(grants)) {}
    bool isAnyPromisedReward() const override { return _grants->isAnyPromisedReward(); }
    task::Task<void> GrantPromisedRewardsIfExist(bool withSummaryView, std::optional<std::string> sourceId, bool withEnqueue,
                                                 int orderOverride) override {
        // The string is moved because it arrived by value; the other arguments pass through
        // unchanged, and the caller gets the grant service's own task.
        return _grants->GrantPromisedRewardsIfExist(withSummaryView, std::move(sourceId), withEnqueue, orderOverride);
    }

private:
    std::shared_ptr<Rewards::GrantRewardService> _grants;
};

} // namespace

void BindUiVisibilityBlockerService(di::Container& c, const BootstrapInstaller&) {
    c.BindInterfacesAndSelfTo<UiVisibilityBlockerService>().AsSingle().NonLazy();
}

void BindToastService(di::Container& c, const BootstrapInstaller&) {
    c.BindInterfacesAndSelfTo<ToastService>().AsSingle().NonLazy();
}

// Starts the telemetry bootstrap that remote configuration waits for; the
// wallet, progress, stickers and identity are read when present.
void BindAnalyticService(di::Container& c, const BootstrapInstaller& installer) {
    // Read here and captured by value, because the factory may run after this function has
    // returned. The loop is a plain pointer, so it must outlive the service that receives it.
    platform::FrameLoop* loop = LoopOf(installer);
    const std::string assetsFolder = installer.assetsFolder;
    const std::string appVersion = installer.appVersion;
    c.BindInterfacesAndSelfTo<Analytics::AnalyticService>().To<IPersistent>().AsSingle().NonLazy().FromMethod(
        [loop, assetsFolder, appVersion](di::Resolver& r) {
            Analytics::AnalyticService::Dependencies d;
            // These four may be absent, and so may the two SDK interfaces below; analytics is
            // still built without them.
            d.currency = r.TryResolve<Rewards::ICurrencyService>();
            d.playerProgress = r.TryResolve<Progress::IPlayerProgressService>();
            d.stickerCollection = r.TryResolve<Analytics::IStickerCollectionProgress>();
            d.identity = r.TryResolve<Cloud::IIdentityState>();
            // The telemetry bootstrap and the remote configuration are required, so both need a
            // binding by the time this factory runs.
            d.telemetryBootstrap = r.Resolve<TelemetryBootstrapService>();
            d.remoteConfig = r.Resolve<RemoteConfigService>();
            d.gameAnalytics = r.TryResolve<platform::analytics_sdk::IGameAnalytics>();
            d.telemetry = r.TryResolve<platform::analytics_sdk::ITelemetry>();
            // The settings file is not touched while the service is built, only after this loader
            // is called. The coroutine reads the folder through the lambda object that holds it,
            // so that object must stay alive until the task has finished.
            d.loadAppId = [assetsFolder]() -> task::Task<std::optional<std::string>> { co_return ReadAppId(assetsFolder); };
            d.appVersion = appVersion;
            d.loop = loop;
            return std::make_shared<Analytics::AnalyticService>(std::move(d));
        });
}

// The older grant flow pays through its window, so it stands with the window
// service; the wallet lets it refuse a currency that has no storage.
void BindGrantRewardService(di::Container& c, const BootstrapInstaller& installer) {
    // Returns without a log line, and then the promised reward adapter below is not bound either.
    if (!HasResources(installer) || !HasWindowInputs(installer)) return;
    // Bound under its concrete type as well as its interfaces, because the adapter's factory below
    // resolves the concrete class. The story, the events and the wallet are optional; windows,
    // saves and static data are required.
    c.Bind<Rewards::GrantRewardService>()
        .To<Rewards::GrantRewardService, Rewards::IGrantRewardService, IPersistent>()
        .AsSingle().NonLazy().FromMethod([](di::Resolver& r) {
            return std::make_shared<Rewards::GrantRewardService>(
                r.Resolve<IWindowService>(), r.Resolve<ISaveService>(), r.Resolve<Data::IStaticDataService>(),
                r.TryResolve<Story::IStoryService>(), r.TryResolve<Flow::Events::IGameEventsOrchestrator>(),
                r.TryResolve<Rewards::ICurrencyService>());
        });
    // Wraps the grant service bound above instead of making a second one, so promises paid through
    // this interface come from the same state that IGrantRewardService works on.
    c.Bind<States::IPromisedRewardGrant>().AsSingle().FromMethod([](di::Resolver& r) -> std::shared_ptr<States::IPromisedRewardGrant> {
        return std::make_shared<PromisedRewardGrant>(r.Resolve<Rewards::GrantRewardService>());
    });
}

// Levels and days read the balance tables and open their windows, so the
// service stands only with both; the grant flow and the flask join when bound.
void BindPlayerProgressService(di::Container& c, const BootstrapInstaller& installer) {
    // Either missing input is enough to leave the service out. This is the same test as for the
    // grant flow, so with both inputs present both binders bind their services.
    if (!HasResources(installer) || !HasWindowInputs(installer)) {
        platform::Log::Warning("[BootstrapInstaller] player progress needs the balance tables and the window service; it is off");
        return;
    }
    // Only the static data and the window service are required here. The grant service, the
    // wallet, the flask, the story and the events are looked up with TryResolve, so progress can
    // be built before a feature among them exists.
    c.BindInterfacesAndSelfTo<Progress::PlayerProgressService>().To<IPersistent>().AsSingle().NonLazy().FromMethod(
        [](di::Resolver& r) {
            return std::make_shared<Progress::PlayerProgressService>(
                r.Resolve<Data::IStaticDataService>(), r.Resolve<IWindowService>(), r.TryResolve<Rewards::IGrantRewardService>(), r.TryResolve<Rewards::ICurrencyService>(),
                r.TryResolve<MergeScreen::Tools::IFlaskTool>(), r.TryResolve<Story::IStoryService>(),
                r.TryResolve<Flow::Events::IGameEventsOrchestrator>());
        });
}

void BindGlobalAnalyticReporter(di::Container& c, const BootstrapInstaller& installer) {
    platform::FrameLoop* loop = LoopOf(installer);
    // Copied like the loop pointer, so the reporter's factory does not depend on the installer
    // still being there.
    const std::string launchUrl = installer.launchUrl;
    c.BindInterfacesAndSelfTo<Analytics::GlobalAnalyticReporter>().To<IPersistent>().AsSingle().NonLazy().FromMethod(
        [loop, launchUrl](di::Resolver& r) {
            Analytics::GlobalAnalyticReporter::Dependencies d;
            // One analytics service fills both roles, so the loading state the reporter watches
            // belongs to the very object it reports to. It is resolved as a required service,
            // which means BindAnalyticService has to have bound it.
            auto service = r.Resolve<Analytics::AnalyticService>();
            d.analytics = service;
            d.analyticsLoading = service;
            // Push services and the progress day are optional; the launch address is passed on as
            // the installer gave it, even when empty.
            d.localPush = r.TryResolve<Analytics::ILocalPushNotificationService>();
            d.remotePush = r.TryResolve<Analytics::IRemotePushNotificationService>();
            d.progress = r.TryResolve<Analytics::IPlayerProgressDay>();
            d.launchUrl = launchUrl;
            d.loop = loop;
            return std::make_shared<Analytics::GlobalAnalyticReporter>(std::move(d));
        });
}

} // namespace Orchardy::Scripts::Core::InstallerSupport
