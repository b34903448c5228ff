#include "promotions/PromotionBindings.h"

#include "collections/service/IStickerCollectionService.h"
#include "core/boot/AggregateFields.h"
#include "core/loading/ILoading.h"
#include "core/save/IPersistent.h"
#include "core/save/ISaveService.h"
#include "data/static_data/IStaticDataService.h"
#include "flow/calendar/ICalendarFeature.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/MessageBroker.h"
#include "progress/IPlayerProgressService.h"
#include "promotions/black_friday/BlackFridayPromotionService.h"
#include "promotions/chain/ChainPromotionService.h"
#include "promotions/diamond_pack/DiamondPackOfferService.h"
#include "promotions/disco_party/DiscoPartyService.h"
#include "promotions/energy_offers/EnergyRushService.h"
#include "promotions/energy_offers/OutOfEnergyService.h"
#include "promotions/energy_pact/EnergyPactService.h"
#include "promotions/quest_offer/QuestOfferService.h"
#include "promotions/starter_pack/StarterPackService.h"
#include "quests/familiar/IFamiliarQuestService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/service/IGrantRewardService.h"
#include "rewards/service/IRewardService.h"
#include "shop/ads/AdMediationService.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/segment/ISegmentationService.h"
#include "ui/badges/BadgeService.h"
#include "ui/windows/IWindowService.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace Orchardy::Scripts::Promotions {

using namespace Core;

namespace {

// The services a promotion may go without: every other one the game always binds.
template <class T>
constexpr bool kOptionalForPromotions =
    std::is_same_v<T, IWindowService> || std::is_same_v<T, UI::BadgeService> ||
    std::is_same_v<T, Progress::IPlayerProgressService> || std::is_same_v<T, Rewards::IGrantRewardService> ||
    std::is_same_v<T, Collections::IStickerCollectionService> || std::is_same_v<T, Shop::IPurchaseService> ||
    std::is_same_v<T, ISaveService>;

// What the game hands a promotion for each field of its Dependencies, by the
// field's type: the service bound for it, which must be bound (resolving it
// throws otherwise) unless the list above lets it be absent; the broker is the
// game's; a promotion's loading is the static data's; callbacks are left to the
// promotion's own default. A field of another kind does not compile.
struct PromotionServices {
    di::Resolver& r;
    platform::FrameLoop* loop;

    template <class T>
    void operator()(std::shared_ptr<T>& field) const {
        if constexpr (kOptionalForPromotions<T>) {
            // Optional here: the window side and badges (a container without window inputs); progress, its grants
            // and the sticker album (they need the tables and the window inputs); purchases (no store); the save (no
            // preferences store).
            field = r.TryResolve<T>();
        } else {
            field = r.Resolve<T>();
        }
    }
    void operator()(std::shared_ptr<const ILoading>& field) const {
        // Optional here: the tables (no resources folder).
        field = r.TryResolve<Data::IStaticDataService>();
    }
    void operator()(std::shared_ptr<Shop::IAdMediationService>& field) const {
        // Optional here: adverts (no ad platform).
        field = r.TryResolve<Shop::AdMediationService>();
    }
    void operator()(platform::FrameLoop*& field) const { field = loop; }
    void operator()(rx::MessageBroker*& field) const { field = r.Resolve<rx::MessageBroker>().get(); }
    template <class R, class... Args>
    void operator()(std::function<R(Args...)>&) const {}
};

// A promotion's Dependencies, each field resolved in the order it is declared
// (the order in which a promotion made first makes what it asks for).
template <class TDependencies>
TDependencies PromotionDependencies(di::Resolver& r, platform::FrameLoop* loop) {
    TDependencies d;
    ForEachField(d, PromotionServices{r, loop});
    return d;
}

// A promotion made at the start from what its Dependencies name, resolvable
// as itself and as `TContracts`.
template <class TService, class... TContracts>
void BindPromotion(di::Container& c, const InstallContext& context) {
    platform::FrameLoop* loop = context.Loop();
    c.Bind<TService>().template To<TService, TContracts...>().AsSingle().NonLazy().FromMethod([loop](di::Resolver& r) {
        return std::make_shared<TService>(PromotionDependencies<typename TService::Dependencies>(r, loop));
    });
}

} // namespace

// The out-of-energy window opens from the field's generators and the top
// panel's energy counter; its adverts need the advert service, when there is one.
void BindOutOfEnergyService(di::Container& c, const InstallContext& context) {
    BindPromotion<OutOfEnergyService, IOutOfEnergyService, IOutOfEnergyWindowOpener,
                  IPersistent, di::IInitializable, di::IDisposable>(c, context);
}

// The energy rush follows the out-of-energy window's unbought closes.
void BindEnergyRushService(di::Container& c, const InstallContext& context) {
    BindPromotion<EnergyRushService, IEnergyRushService, IPersistent, di::IInitializable,
                  di::IDisposable>(c, context);
}

// The starter pack starts by the player's level; the hard reset marks it bought.
void BindStarterPackService(di::Container& c, const InstallContext& context) {
    BindPromotion<StarterPackService, IStarterPackService, IPersistent, di::IInitializable>(c, context);
}

// The diamond pack is a feature of the event calendar, bound before it.
void BindDiamondPackOfferService(di::Container& c, const InstallContext& context) {
    BindPromotion<DiamondPackOfferService, IDiamondPackOfferService, Flow::Calendar::ICalendarFeature,
                  IPersistent>(c, context);
}

// The quest offer follows the familiar quest's stages, so it is bound after it.
void BindQuestOfferService(di::Container& c, const InstallContext& context) {
    BindPromotion<QuestOfferService, IQuestOfferService, IPersistent, di::IInitializable>(c, context);
}

// The energy pact is a feature of the event calendar, bound before it.
void BindEnergyPactService(di::Container& c, const InstallContext& context) {
    BindPromotion<EnergyPactService, IEnergyPactService, Flow::Calendar::ICalendarFeature, IPersistent>(c, context);
}

// The disco party is a feature of the event calendar, bound before it.
void BindDiscoPartyService(di::Container& c, const InstallContext& context) {
    BindPromotion<DiscoPartyService, IDiscoPartyService, Flow::Calendar::ICalendarFeature, IPersistent>(c, context);
}

// The chain promotion is a feature of the event calendar, bound before it.
void BindChainPromotionService(di::Container& c, const InstallContext& context) {
    BindPromotion<ChainPromotionService, IChainPromotionService, Flow::Calendar::ICalendarFeature,
                  IPersistent, di::IInitializable>(c, context);
}

// The seasonal market sale is a feature of the event calendar, bound before it.
void BindBlackFridayPromotionService(di::Container& c, const InstallContext& context) {
    BindPromotion<BlackFridayPromotionService, IBlackFridayPromotionService,
                  Flow::Calendar::ICalendarFeature, IPersistent>(c, context);
}

void PersistOutOfEnergyService(PersistentRegistry& registry) { Persist<OutOfEnergyService>(registry); }
void PersistEnergyRushService(PersistentRegistry& registry) { Persist<EnergyRushService>(registry); }
void PersistStarterPackService(PersistentRegistry& registry) { Persist<StarterPackService>(registry); }
void PersistDiamondPackOfferService(PersistentRegistry& registry) { Persist<DiamondPackOfferService>(registry); }
void PersistEnergyPactService(PersistentRegistry& registry) { Persist<EnergyPactService>(registry); }
void PersistChainPromotionService(PersistentRegistry& registry) { Persist<ChainPromotionService>(registry); }
void PersistBlackFridayPromotionService(PersistentRegistry& registry) { Persist<BlackFridayPromotionService>(registry); }
void PersistQuestOfferService(PersistentRegistry& registry) { Persist<QuestOfferService>(registry); }
void PersistDiscoPartyService(PersistentRegistry& registry) { Persist<DiscoPartyService>(registry); }

} // namespace Orchardy::Scripts::Promotions
