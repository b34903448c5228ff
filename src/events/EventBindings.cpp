#include "events/EventBindings.h"

#include "collections/service/IStickerCollectionService.h"
#include "core/boot/AggregateFields.h"
#include "core/input/IInteractionBlockerService.h"
#include "core/loading/ILoading.h"
#include "core/login/ILoginService.h"
#include "core/save/IPersistent.h"
#include "core/save/ISaveService.h"
#include "core/utils/ProcessRandom.h"
#include "data/content/IContentService.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/static_data/FakeNicknamesRepository.h"
#include "data/static_data/IStaticDataService.h"
#include "events/coin_craze/CoinCrazeService.h"
#include "events/crystal_mine/CrystalMineSpecialEvent.h"
#include "events/hat_trick/HatTrickSpecialEvent.h"
#include "events/mini_merge/base/MiniMergeContentSkinSource.h"
#include "events/mini_merge/directory/MiniMergeEventDirectory.h"
#include "events/mini_merge/rewards/MiniMergeFieldItemSpriteSource.h"
#include "events/mini_merge/tokens/MiniMergeTokensEvent.h"
#include "events/mini_merge/traveler/MiniMergeProgressOfferService.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEndedCard.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/traveler/hud/MiniMergeTravelerStartedCard.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferBadges.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferService.h"
#include "events/mini_merge/views/MiniMergeEntryBadges.h"
#include "events/ruvara/RuvaraChoiceSpecialEvent.h"
#include "events/season_pass/SeasonPassSpecialEvent.h"
#include "events/starlight_cup/StarlightCupConfigRepository.h"
#include "events/starlight_cup/StarlightCupSpecialEvent.h"
#include "events/starter_bonus/StarterBonusSpecialEvent.h"
#include "events/vitrage/VitrageSpecialEvent.h"
#include "events/welcome_back/WelcomeBackService.h"
#include "flow/calendar/ICalendarFeature.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "orders/IOrderRewardsPresentationTracker.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/MessageBroker.h"
#include "progress/IPlayerProgressService.h"
#include "progress/profile/IPlayerProfileService.h"
#include "progress/tables/PlayerProfileConfigRepository.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/presentation/ISpriteSource.h"
#include "rewards/service/IGrantRewardService.h"
#include "rewards/service/IPendingRewardService.h"
#include "rewards/service/IRewardService.h"
#include "shop/IShopService.h"
#include "shop/purchases/IPurchaseService.h"
#include "story/service/IStoryService.h"
#include "ui/badges/BadgeService.h"
#include "ui/factories/ViewRegistry.h"
#include "ui/toasts/IToastService.h"
#include "ui/windows/IWindowService.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace Orchardy::Scripts::Events {

using namespace Core;

namespace {

// The services an event may go without: every other one the game always binds.
template <class T>
constexpr bool kOptionalForEvents =
    std::is_same_v<T, IWindowService> || std::is_same_v<T, UI::BadgeService> || std::is_same_v<T, ViewRegistry> ||
    std::is_same_v<T, Input::IInteractionBlockerService> || std::is_same_v<T, Data::IStaticDataService> ||
    std::is_same_v<T, Progress::IPlayerProgressService> || std::is_same_v<T, Rewards::IGrantRewardService> ||
    std::is_same_v<T, ISaveService> || std::is_same_v<T, Shop::IPurchaseService> || std::is_same_v<T, Shop::IShopService> ||
    std::is_same_v<T, MergeField::MergeFieldConfig>;

// What the game hands an event for each field of its Dependencies, by the
// field's type: the service bound for it, which must be bound (resolving it
// throws otherwise) unless the list above lets it be absent; an event's loading
// is the static data's; the broker is the game's; a random source and callbacks
// are left to the event's own fill or default. A field of another kind does not
// compile.
struct EventServices {
    di::Resolver& r;
    platform::FrameLoop* loop;

    template <class T>
    void operator()(std::shared_ptr<T>& field) const {
        using Bound = std::remove_const_t<T>;
        if constexpr (std::is_same_v<Bound, ILoading>) {
            // Optional here: the tables (no resources folder).
            field = r.TryResolve<Data::IStaticDataService>();
        } else if constexpr (std::is_same_v<Bound, platform::Random>) {
            // The event's own fill seeds it afresh: it never draws from a shared source.
        } else if constexpr (kOptionalForEvents<Bound>) {
            // Optional here: the window side, badges and views (a container without window inputs); the tables (no
            // resources folder); progress and its grants (they need the tables and the window inputs); the save (no
            // preferences store); purchases (no store); the shop (it needs the tables, the window inputs and the field
            // content); the field's content (no content system).
            field = r.TryResolve<Bound>();
        } else {
            field = r.Resolve<Bound>();
        }
    }
    void operator()(platform::FrameLoop*& field) const { field = loop; }
    void operator()(rx::MessageBroker*& field) const { field = r.Resolve<rx::MessageBroker>().get(); }
    template <class R, class... Args>
    void operator()(std::function<R(Args...)>&) const {}
};

struct NoFill {
    template <class TDependencies>
    void operator()(TDependencies&) const {}
};

// An event made at the start from what its Dependencies name, resolvable as
// itself and as `TContracts`; `fill` sets what is not resolved (its random
// source) once every field is.
template <class TService, class... TContracts, class TFill = NoFill>
void BindEvent(di::Container& c, const InstallContext& context, TFill fill = {}) {
    platform::FrameLoop* loop = context.Loop();
    c.Bind<TService>().template To<TService, TContracts...>().AsSingle().NonLazy().FromMethod([loop, fill](di::Resolver& r) {
        typename TService::Dependencies d;
        ForEachField(d, EventServices{r, loop});
        fill(d);
        return std::make_shared<TService>(std::move(d));
    });
}

// The mini-merge kinds are made at start: the calendar hands them their runs,
// and they mark the orders the merge screen announces.
template <class TKind>
void BindMiniMergeKind(di::Container& c, const InstallContext& context) {
    platform::FrameLoop* loop = context.Loop();
    auto skins = std::make_shared<SpecialEvents::MiniMerge::MiniMergeContentSkinSource>(context.platform.content);
    c.Bind<TKind>()
        .template To<TKind, SpecialEvents::MiniMerge::MiniMergeSpecialEventBase, Flow::Calendar::ICalendarFeature, IPersistent, di::IDisposable>()
        .AsSingle()
        .NonLazy()
        .FromMethod([loop, skins](di::Resolver& r) {
            typename TKind::Dependencies d;
            // Optional here: the tables (no resources folder); progress and its grants (they need the tables and the
            // window inputs).
            d.staticData = r.TryResolve<Data::IStaticDataService>();
            d.remoteConfig = r.Resolve<IRemoteConfigService>();
            d.playerProgress = r.TryResolve<Progress::IPlayerProgressService>();
            d.skins = skins;
            d.broker = r.Resolve<rx::MessageBroker>().get();
            d.loop = loop;
            return std::make_shared<TKind>(std::move(d));
        });
}

} // namespace

// Coin craze is granted by rewards, so it is made at start with the other
// events and resumes a craze that ran when the app stopped.
void BindCoinCrazeService(di::Container& c, const InstallContext& context) {
    using namespace SpecialEvents::CoinCraze;
    BindEvent<CoinCrazeService, ICoinCrazeService, IPersistent, di::IInitializable, di::IDisposable>(c, context);
}

// Welcome back queues its event at every start and decides when it is shown;
// a container without progress or rewards (a tool's) leaves it without a tier.
void BindWelcomeBackService(di::Container& c, const InstallContext& context) {
    using SpecialEvents::WelcomeBack::WelcomeBackService;
    BindEvent<WelcomeBackService, IPersistent, di::IInitializable, di::IDisposable>(
        c, context, [](WelcomeBackService::Dependencies& d) { d.random = std::make_shared<platform::Random>(Utils::FreshSeed()); });
}

// The starter bonus waits for remote configuration and the player's level
// itself; once started it runs to its end.
void BindStarterBonusSpecialEvent(di::Container& c, const InstallContext& context) {
    using namespace SpecialEvents::StarterBonus;
    BindEvent<StarterBonusSpecialEvent, IStarterBonusSpecialEvent, IPersistent, di::IInitializable, di::IDisposable>(c, context);
}

// The season pass is one of the calendar's features; its windows come later, so
// the view registry tells it which of them this build can open.
void BindSeasonPassSpecialEvent(di::Container& c, const InstallContext& context) {
    using namespace Events::SeasonPass;
    BindEvent<SeasonPassSpecialEvent, ISeasonPassSpecialEvent, Flow::Calendar::ICalendarFeature, IPersistent, di::IDisposable>(
        c, context);
}

// The vitrage is one of the calendar's features; it loads its picture list
// itself, and its windows come with its screens.
void BindVitrageSpecialEvent(di::Container& c, const InstallContext& context) {
    platform::FrameLoop* loop = context.Loop();
    using Events::Vitrage::VitrageSpecialEvent;
    c.Bind<VitrageSpecialEvent>()
        .To<VitrageSpecialEvent, Events::Vitrage::IVitrageSpecialEvent, Flow::Calendar::ICalendarFeature, IPersistent,
            di::IDisposable>()
        .AsSingle()
        .NonLazy()
        .FromMethod([loop](di::Resolver& r) {
            VitrageSpecialEvent::Dependencies d;
            d.gameEventsOrchestrator = r.Resolve<Flow::Events::IGameEventsOrchestrator>();
            // Optional here: the window side (a container without window inputs); progress and its grants (they need
            // the tables and the window inputs); the save (no preferences store); the content service (no content
            // system).
            d.windowService = r.TryResolve<IWindowService>();
            d.playerProgress = r.TryResolve<Progress::IPlayerProgressService>();
            d.pendingRewards = r.Resolve<Rewards::IPendingRewardService>();
            d.grantRewards = r.TryResolve<Rewards::IGrantRewardService>();
            d.currencyService = r.Resolve<Rewards::ICurrencyService>();
            d.remoteConfig = r.Resolve<IRemoteConfigService>();
            d.saveService = r.TryResolve<ISaveService>();
            auto content = r.TryResolve<IContentService>();
            d.loadPictures = [content] { return VitrageSpecialEvent::LoadPictures(content); };
            d.views = r.TryResolve<ViewRegistry>();
            d.badges = r.TryResolve<UI::BadgeService>();
            d.broker = r.Resolve<rx::MessageBroker>().get();
            d.loop = loop;
            return std::make_shared<VitrageSpecialEvent>(std::move(d));
        });
}

// The starlight cup is one of the calendar's features; its windows come with
// its screens, so the view registry tells it which of them this build opens.
void BindStarlightCupSpecialEvent(di::Container& c, const InstallContext& context) {
    platform::FrameLoop* loop = context.Loop();
    using Events::StarlightCup::StarlightCupSpecialEvent;
    c.Bind<StarlightCupSpecialEvent>()
        .To<StarlightCupSpecialEvent, Events::StarlightCup::IStarlightCupSpecialEvent, Flow::Calendar::ICalendarFeature,
            IPersistent, di::IDisposable>()
        .AsSingle()
        .NonLazy()
        .FromMethod([loop](di::Resolver& r) {
            StarlightCupSpecialEvent::Dependencies d;
            d.gameEventsOrchestrator = r.Resolve<Flow::Events::IGameEventsOrchestrator>();
            // Optional here: the window side (a container without window inputs); the tables (no resources folder);
            // progress and its grants (they need the tables and the window inputs); the save (no preferences store);
            // the profile (no resources folder).
            d.windowService = r.TryResolve<IWindowService>();
            auto staticData = r.TryResolve<Data::IStaticDataService>();
            d.staticData = staticData;
            // Without the profile the opponents keep no face of the player. Held weakly: neither service keeps the
            // other.
            std::weak_ptr<Progress::IPlayerProfileService> profile = r.TryResolve<Progress::IPlayerProfileService>();
            if (staticData)
                d.roundSources = [staticData, profile] {
                    const auto player = profile.lock();
                    return StarlightCupSpecialEvent::RoundSources{&staticData->starlightCupConfig().config(),
                                                                  &staticData->fakeNicknamesConfig().nicknames(),
                                                                  &staticData->playerProfile().playerProfileConfig().avatars,
                                                                  player ? player->currentAvatarId() : std::string()};
                };
            d.playerProgress = r.TryResolve<Progress::IPlayerProgressService>();
            d.currencyService = r.Resolve<Rewards::ICurrencyService>();
            d.remoteConfig = r.Resolve<IRemoteConfigService>();
            d.saveService = r.TryResolve<ISaveService>();
            d.views = r.TryResolve<ViewRegistry>();
            d.badges = r.TryResolve<UI::BadgeService>();
            d.broker = r.Resolve<rx::MessageBroker>().get();
            d.loop = loop;
            return std::make_shared<StarlightCupSpecialEvent>(std::move(d));
        });
}

// The hat trick is one of the calendar's features; its stage orders are
// delivered from the field, its windows come with its screens.
void BindHatTrickSpecialEvent(di::Container& c, const InstallContext& context) {
    platform::FrameLoop* loop = context.Loop();
    using Events::HatTrick::HatTrickSpecialEvent;
    c.Bind<HatTrickSpecialEvent>()
        .To<HatTrickSpecialEvent, Events::HatTrick::IHatTrickSpecialEvent, Flow::Calendar::ICalendarFeature, IPersistent,
            di::IDisposable>()
        .AsSingle()
        .NonLazy()
        .FromMethod([loop](di::Resolver& r) {
            HatTrickSpecialEvent::Dependencies d;
            d.remoteConfig = r.Resolve<IRemoteConfigService>();
            // Optional here: the window side (a container without window inputs); the tables (no resources folder);
            // progress and its grants (they need the tables and the window inputs); the save (no preferences store).
            auto staticData = r.TryResolve<Data::IStaticDataService>();
            d.staticData = staticData;
            if (staticData)
                d.isKnownItem = [staticData](const std::string& itemId) {
                    return staticData->itemDescriptors().descriptors().count(itemId) > 0;
                };
            d.playerProgress = r.TryResolve<Progress::IPlayerProgressService>();
            d.rewardService = r.Resolve<Rewards::IRewardService>();
            d.saveService = r.TryResolve<ISaveService>();
            d.gameEventsOrchestrator = r.Resolve<Flow::Events::IGameEventsOrchestrator>();
            d.windowService = r.TryResolve<IWindowService>();
            d.currencyService = r.Resolve<Rewards::ICurrencyService>();
            d.inputBlocker = r.TryResolve<Input::IInteractionBlockerService>();
            d.presentationTracker = r.Resolve<Orders::IOrderRewardsPresentationTracker>();
            d.views = r.TryResolve<ViewRegistry>();
            d.badges = r.TryResolve<UI::BadgeService>();
            d.broker = r.Resolve<rx::MessageBroker>().get();
            d.loop = loop;
            return std::make_shared<HatTrickSpecialEvent>(std::move(d));
        });
}

// The crystal mine is one of the calendar's features; its currency comes from
// the merge screen and the shop, its widget stands beside the orders.
void BindCrystalMineSpecialEvent(di::Container& c, const InstallContext& context) {
    using namespace Events::CrystalMine;
    BindEvent<CrystalMineSpecialEvent, ICrystalMineSpecialEvent, Flow::Calendar::ICalendarFeature, IPersistent, di::IDisposable>(
        c, context);
}

void BindMiniMergeTokensEvent(di::Container& c, const InstallContext& context) {
    BindMiniMergeKind<SpecialEvents::MiniMerge::MiniMergeTokensEvent>(c, context);
}

// Bound after the tokens kind, so the directory lists it second.
void BindMiniMergeTravelerEvent(di::Container& c, const InstallContext& context) {
    BindMiniMergeKind<SpecialEvents::MiniMerge::MiniMergeTravelerEvent>(c, context);
}

// The ladder sold beside every traveler run, with its ticket's late deliveries.
void BindMiniMergeProgressOfferService(di::Container& c, const InstallContext& context) {
    using namespace SpecialEvents::MiniMerge;
    BindEvent<MiniMergeProgressOfferService, IMiniMergeProgressOfferService, IPersistent, di::IInitializable, di::IDisposable>(
        c, context);
}

// The one-plus-one offer of traveler runs, with its products' late deliveries.
void BindMiniMergeOfferService(di::Container& c, const InstallContext& context) {
    using namespace SpecialEvents::MiniMerge;
    BindEvent<MiniMergeOfferService, IMiniMergeOfferService, IPersistent, di::IInitializable, di::IDisposable>(c, context);
}

// The end of a traveler run: its report, its card and its one payout.
void BindMiniMergeTravelerEndedCard(di::Container& c, const InstallContext& context) {
    using SpecialEvents::MiniMerge::MiniMergeTravelerEndedCard;
    BindEvent<MiniMergeTravelerEndedCard, di::IInitializable, di::IDisposable>(c, context);
}

// The greeting of each traveler run, once, in turn with the other popups.
void BindMiniMergeTravelerStartedCard(di::Container& c, const InstallContext& context) {
    using SpecialEvents::MiniMerge::MiniMergeTravelerStartedCard;
    BindEvent<MiniMergeTravelerStartedCard, di::IInitializable, di::IDisposable>(c, context);
}

// The traveler offers' tower badges, shown while their offers run.
void BindMiniMergeOfferBadges(di::Container& c, const InstallContext&) {
    using SpecialEvents::MiniMerge::MiniMergeOfferBadges;
    c.Bind<MiniMergeOfferBadges>().AsSingle().NonLazy().FromMethod([](di::Resolver& r) {
        // Optional here: the window side (a container without window inputs).
        return std::make_shared<MiniMergeOfferBadges>(r.Resolve<SpecialEvents::MiniMerge::IMiniMergeProgressOfferService>(),
                                                      r.TryResolve<UI::BadgeService>(),
                                                      r.Resolve<SpecialEvents::MiniMerge::IMiniMergeOfferService>());
    });
}

// The Ruvara choice order is a calendar feature of the project; the merge
// screen's binder lends it the screen while that lives.
void BindRuvaraChoiceSpecialEvent(di::Container& c, const InstallContext& context) {
    using Events::Ruvara::RuvaraChoiceSpecialEvent;
    BindEvent<RuvaraChoiceSpecialEvent, Flow::Calendar::ICalendarFeature, IPersistent>(c, context);
}

// Made on first use; it lists the kinds in the order they were bound.
void BindMiniMergeEventDirectory(di::Container& c, const InstallContext&) {
    using SpecialEvents::MiniMerge::MiniMergeEventDirectory;
    c.Bind<MiniMergeEventDirectory>().AsSingle().FromMethod([](di::Resolver& r) {
        return std::make_shared<MiniMergeEventDirectory>(r.ResolveAll<SpecialEvents::MiniMerge::MiniMergeSpecialEventBase>(),
                                                         r.Resolve<Flow::Events::IGameEventsOrchestrator>());
    });
}

// The tower's badge onto the board and the window its tap opens, from the start.
void BindMiniMergeEntryBadges(di::Container& c, const InstallContext&) {
    using SpecialEvents::MiniMerge::MiniMergeEntryBadges;
    c.Bind<MiniMergeEntryBadges>().AsSingle().NonLazy().FromMethod([](di::Resolver& r) {
        // Optional here: the window side (a container without window inputs).
        return std::make_shared<MiniMergeEntryBadges>(r.Resolve<SpecialEvents::MiniMerge::MiniMergeEventDirectory>(),
                                                      r.TryResolve<UI::BadgeService>(), r.TryResolve<IWindowService>());
    });
}

// Board items as reward pictures; the directory it reads is made when first needed.
void BindMiniMergeFieldItemSpriteSource(di::Container& c, const InstallContext&) {
    using SpecialEvents::MiniMerge::MiniMergeFieldItemSpriteSource;
    di::Container* container = &c;
    c.Bind<MiniMergeFieldItemSpriteSource>().To<MiniMergeFieldItemSpriteSource, Rewards::ISpriteSource>().AsSingle().NonLazy().FromMethod(
        [container](di::Resolver&) {
            return std::make_shared<MiniMergeFieldItemSpriteSource>(
                [container] { return container->Resolve<SpecialEvents::MiniMerge::MiniMergeEventDirectory>().get(); });
        });
}

void PersistCoinCrazeService(PersistentRegistry& registry) { Persist<SpecialEvents::CoinCraze::CoinCrazeService>(registry); }
void PersistWelcomeBackService(PersistentRegistry& registry) { Persist<SpecialEvents::WelcomeBack::WelcomeBackService>(registry); }
void PersistStarterBonusSpecialEvent(PersistentRegistry& registry) { Persist<SpecialEvents::StarterBonus::StarterBonusSpecialEvent>(registry); }
void PersistMiniMergeTokensEvent(PersistentRegistry& registry) { Persist<SpecialEvents::MiniMerge::MiniMergeTokensEvent>(registry); }
void PersistMiniMergeTravelerEvent(PersistentRegistry& registry) { Persist<SpecialEvents::MiniMerge::MiniMergeTravelerEvent>(registry); }
void PersistRuvaraChoiceSpecialEvent(PersistentRegistry& registry) { Persist<Events::Ruvara::RuvaraChoiceSpecialEvent>(registry); }
void PersistMiniMergeProgressOfferService(PersistentRegistry& registry) { Persist<SpecialEvents::MiniMerge::MiniMergeProgressOfferService>(registry); }
void PersistMiniMergeOfferService(PersistentRegistry& registry) { Persist<SpecialEvents::MiniMerge::MiniMergeOfferService>(registry); }
void PersistStarlightCupSpecialEvent(PersistentRegistry& registry) { Persist<Events::StarlightCup::StarlightCupSpecialEvent>(registry); }
void PersistVitrageSpecialEvent(PersistentRegistry& registry) { Persist<Events::Vitrage::VitrageSpecialEvent>(registry); }
void PersistSeasonPassSpecialEvent(PersistentRegistry& registry) { Persist<Events::SeasonPass::SeasonPassSpecialEvent>(registry); }
void PersistHatTrickSpecialEvent(PersistentRegistry& registry) { Persist<Events::HatTrick::HatTrickSpecialEvent>(registry); }
void PersistCrystalMineSpecialEvent(PersistentRegistry& registry) { Persist<Events::CrystalMine::CrystalMineSpecialEvent>(registry); }

} // namespace Orchardy::Scripts::Events
