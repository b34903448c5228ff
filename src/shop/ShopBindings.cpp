#include "shop/ShopBindings.h"

#include "analytics/service/AnalyticService.h"
#include "analytics/service/IAnalyticService.h"
#include "core/save/IPersistent.h"
#include "core/save/ISaveService.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/static_data/IStaticDataService.h"
#include "flow/calendar/ICalendarFeature.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "orders/IOrderRewardsPresentationTracker.h"
#include "platform/ads/IAdMediation.h"
#include "platform/analytics_sdk/ITelemetry.h"
#include "platform/attribution/IAttribution.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/MessageBroker.h"
#include "platform/store/IStore.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/service/IRewardService.h"
#include "shop/ads/AdMediationService.h"
#include "shop/ads/AttributionPurchaseTracker.h"
#include "shop/ads/InterstitialService.h"
#include "shop/discount/ShopDiscountService.h"
#include "shop/purchases/IPurchaseAttribution.h"
#include "shop/purchases/PurchaseService.h"
#include "shop/segment/SegmentationService.h"
#include "ui/badges/BadgeService.h"
#include "ui/windows/IWindowService.h"

#include <memory>
#include <string>

namespace Orchardy::Scripts::Shop {

using namespace Core;

// The gateway to the purchase store: bound with the store, which the boot
// then waits for like any loading service. This build sells on no Apple
// store, so the store's replays of finished transactions never apply.
void BindPurchaseService(di::Container& c, const InstallContext& context) {
    if (!context.platform.store) return;
    platform::FrameLoop* loop = context.Loop();
    c.BindInterfacesAndSelfTo<Shop::PurchaseService>().To<IPersistent>().AsSingle().NonLazy().FromMethod(
        [loop](di::Resolver& r) {
            Shop::PurchaseService::Dependencies d;
            d.store = r.Resolve<platform::store::IStore>();
            d.save = r.Resolve<ISaveService>();
            // Optional here: the window side (a container without window inputs); the tables (no resources folder);
            // attribution (no attribution platform).
            d.staticData = r.TryResolve<Data::IStaticDataService>();
            d.windows = r.TryResolve<IWindowService>();
            d.remoteConfig = r.Resolve<IRemoteConfigService>();
            d.attribution = r.TryResolve<Shop::IPurchaseAttribution>();
            d.isAppleStore = false;
            d.loop = loop;
            d.broker = r.Resolve<rx::MessageBroker>().get();
            return std::make_shared<Shop::PurchaseService>(std::move(d));
        });
}

// Starts the mediation SDK as it is made, with the attribution key as its
// mediation extra; the boot waits for its consent or initialisation answer.
void BindAdMediationService(di::Container& c, const InstallContext& context) {
    if (!context.platform.ads) return;
    platform::FrameLoop* loop = context.Loop();
    const std::string key = context.platform.attributionKey;
    c.BindInterfacesAndSelfTo<Shop::AdMediationService>().AsSingle().NonLazy().FromMethod([loop, key](di::Resolver& r) {
        Shop::AdMediationService::Dependencies d;
        d.sdk = r.Resolve<platform::ads::IAdMediation>();
        d.remoteConfig = r.Resolve<IRemoteConfigService>();
        // Optional here: the telemetry client (what a platform may lack).
        d.telemetry = r.TryResolve<platform::analytics_sdk::ITelemetry>();
        d.attributionKey = key;
        d.loop = loop;
        d.broker = r.Resolve<rx::MessageBroker>().get();
        return std::make_shared<Shop::AdMediationService>(std::move(d));
    });
}

// Granted purchases go to the attribution platform when the app has one.
void BindAttributionPurchaseTracker(di::Container& c, const InstallContext& context) {
    if (!context.platform.attribution) return;
    const std::string key = context.platform.attributionKey;
    c.Bind<Shop::AttributionPurchaseTracker>().To<Shop::AttributionPurchaseTracker, Shop::IPurchaseAttribution>()
        .AsSingle().FromMethod([key](di::Resolver& r) {
            return std::make_shared<Shop::AttributionPurchaseTracker>(r.Resolve<platform::attribution::IAttribution>(), key);
        });
}

// The discount promotion sells through the purchase service, so it exists only
// where the store does; the calendar hands it its runs.
void BindShopDiscountService(di::Container& c, const InstallContext& context) {
    if (!context.platform.store) return;
    platform::FrameLoop* loop = context.Loop();
    c.Bind<Shop::ShopDiscountService>()
        .To<Shop::ShopDiscountService, Shop::IShopDiscountService, Flow::Calendar::ICalendarFeature, Shop::ISkuAliasProvider>()
        .AsSingle()
        .NonLazy()
        .FromMethod([loop](di::Resolver& r) {
            return Shop::ShopDiscountService::Create(r.Resolve<Shop::IPurchaseService>(), r.Resolve<IRemoteConfigService>(),
                                                     loop);
        });
}

// The segment reads the purchase history once, after every record has loaded;
// without a store every player stays a non-payer.
void BindSegmentationService(di::Container& c, const InstallContext&) {
    c.Bind<Shop::SegmentationService>()
        .To<Shop::SegmentationService, Shop::ISegmentationService, IPersistent, di::IInitializable>()
        .AsSingle()
        .NonLazy()
        .FromMethod([](di::Resolver& r) {
            // Optional here: purchases (no store).
            return std::make_shared<Shop::SegmentationService>(r.TryResolve<Shop::IPurchaseService>());
        });
}

// Interstitials need the advert service; without the store the No-Ads offer
// is simply not sold. The orders and the order-reward presentations are
// followed once the merge screen brings them.
void BindInterstitialService(di::Container& c, const InstallContext& context) {
    if (!context.platform.ads) return;
    platform::FrameLoop* loop = context.Loop();
    using Shop::InterstitialService;
    c.Bind<InterstitialService>()
        .To<InterstitialService, Shop::IInterstitialService, IPersistent, di::IInitializable, di::IDisposable>()
        .AsSingle()
        .NonLazy()
        .FromMethod([loop](di::Resolver& r) {
            InterstitialService::Dependencies d;
            d.orchestrator = r.Resolve<Flow::Events::IGameEventsOrchestrator>();
            // Optional here: the window side (a container without window inputs); the tables (no resources folder);
            // progress and its grants (they need the tables and the window inputs); the save (no preferences store);
            // purchases (no store); adverts (no ad platform).
            d.windows = r.TryResolve<IWindowService>();
            d.playerProgress = r.TryResolve<Progress::IPlayerProgressService>();
            d.purchases = r.TryResolve<Shop::IPurchaseService>();
            d.save = r.TryResolve<ISaveService>();
            d.ads = r.TryResolve<Shop::AdMediationService>();
            d.analytics = r.Resolve<Analytics::IAnalyticService>();
            d.analyticsLoading = r.Resolve<Analytics::AnalyticService>();
            d.orderRewards = r.Resolve<Orders::IOrderRewardsPresentationTracker>();
            d.badges = r.TryResolve<UI::BadgeService>();
            d.remoteConfig = r.Resolve<IRemoteConfigService>();
            d.staticData = r.TryResolve<Data::IStaticDataService>();
            d.rewards = r.Resolve<Rewards::IRewardService>();
            d.currency = r.Resolve<Rewards::ICurrencyService>();
            d.broker = r.Resolve<rx::MessageBroker>().get();
            d.loop = loop;
            return std::make_shared<InterstitialService>(std::move(d));
        });
}

void PersistPurchaseService(PersistentRegistry& registry) { Persist<PurchaseService>(registry); }
void PersistSegmentationService(PersistentRegistry& registry) { Persist<SegmentationService>(registry); }
void PersistInterstitialService(PersistentRegistry& registry) { Persist<InterstitialService>(registry); }

} // namespace Orchardy::Scripts::Shop
