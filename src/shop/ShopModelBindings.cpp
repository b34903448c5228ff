#include "shop/ShopBindings.h"

#include "collections/service/IStickerCollectionService.h"
#include "core/save/IPersistent.h"
#include "core/utils/ProcessRandom.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/MergeFieldBindings.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/rx/MessageBroker.h"
#include "progress/IPlayerProgressService.h"
#include "quests/familiar/IFamiliarQuestService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/service/IRewardService.h"
#include "shop/ads/AdMediationService.h"
#include "shop/model/ShopService.h"
#include "shop/purchases/PurchaseService.h"
#include "ui/windows/IWindowService.h"

#include <memory>
#include <utility>

// In a source of its own: the model's balance records bring a Shop::Data of
// their own, which the other bindings' Data (the static data) would meet.
namespace Orchardy::Scripts::Shop {

using namespace Core;

// The shop's model stands on the balance tables, the field's item progress
// and the player's level; the advert and purchase services, the familiar
// quest and the sticker collection join when bound. It registers the magic
// bundles and the gem packs as the purchase service's late-delivery sellers.
void BindShopService(di::Container& c, const InstallContext& context) {
    if (!context.HasResources() || !context.HasWindowInputs() || !MergeField::FieldContentOf(context, false)) {
        platform::Log::Warning("[BootstrapInstaller] the shop needs the balance tables, the window service and the field; it is off");
        return;
    }
    platform::FrameLoop* loop = context.Loop();
    c.BindInterfacesAndSelfTo<Shop::ShopService>().To<IPersistent>().AsSingle().NonLazy().FromMethod([loop](di::Resolver& r) {
        Shop::ShopService::Dependencies d;
        d.staticData = r.Resolve<Scripts::Data::IStaticDataService>();
        d.currency = r.Resolve<Rewards::ICurrencyService>();
        d.rewards = r.Resolve<Rewards::IRewardService>();
        d.windows = r.Resolve<IWindowService>();
        // Optional here: purchases (no store); adverts (no ad platform).
        d.ads = r.TryResolve<Shop::AdMediationService>();
        auto purchases = r.TryResolve<Shop::PurchaseService>();
        d.purchases = purchases;
        d.purchasesLoading = purchases;
        d.familiarQuest = r.Resolve<Quests::IFamiliarQuestService>();
        d.itemProgress = r.Resolve<MergeField::IItemProgressServiceFacade>();
        d.playerProgress = r.Resolve<Progress::IPlayerProgressService>();
        d.stickerCollection = r.Resolve<Collections::IStickerCollectionService>();
        d.remoteConfig = r.Resolve<IRemoteConfigService>();
        d.random = std::make_shared<platform::Random>(Core::Utils::FreshSeed());
        d.loop = loop;
        d.broker = r.Resolve<rx::MessageBroker>().get();
        return std::make_shared<Shop::ShopService>(std::move(d));
    });
}

void PersistShopService(PersistentRegistry& registry) { Persist<ShopService>(registry); }

} // namespace Orchardy::Scripts::Shop
