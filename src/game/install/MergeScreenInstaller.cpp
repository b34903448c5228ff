#include "game/install/MergeScreenInstaller.h"

#include "core/audio/ISoundService.h"
#include "core/input/InteractionContextLinker.h"
#include "merge_screen/hints/HintMessageService.h"
#include "orders/hints/HintService.h"
#include "orders/hints/IHintServiceBinder.h"
#include "story/messenger/IStoryMessengerService.h"
#include "story/messenger/views/MergeScreenStoryPresenter.h"
#include "merge_screen/input/MergeScreenInteractions.h"
#include "core/save/IManualPersistent.h"
#include "core/save/IPersistent.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/scenes/SceneInstallContext.h"
#include "core/utils/ProcessRandom.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/boosters/FieldBoosters.h"
#include "merge_field/boosters/FieldItemActions.h"
#include "merge_field/boosters/IFieldFlask.h"
#include "merge_field/boosters/IFieldItemStorage.h"
#include "merge_field/discovery/ItemProgressService.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_field/model/MergeScreenItemCreator.h"
#include "merge_field/production/GeneratorProduction.h"
#include "merge_field/production/GeneratorRules.h"
#include "merge_field/production/IChooseRewardWindowOpener.h"
#include "merge_field/production/IQuestProductionContextService.h"
#include "merge_field/production/OrdersHelperFilterService.h"
#include "merge_field/production/QuestHelperFilterService.h"
#include "merge_field/service/FieldDevHistorySettings.h"
#include "merge_field/service/MergeFieldPlacementRegistrar.h"
#include "merge_field/service/MergeFieldService.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/pots/PotTableService.h"
#include "collections/service/IStickerCollectionService.h"
#include "events/hat_trick/IHatTrickSpecialEvent.h"
#include "events/crystal_mine/ICrystalMineSpecialEvent.h"
#include "events/ruvara/RuvaraSpecialEvent.h"
#include "events/season_pass/ISeasonPassSpecialEvent.h"
#include "events/starlight_cup/IStarlightCupSpecialEvent.h"
#include "events/vitrage/IVitrageSpecialEvent.h"
#include "merge_field/boosters/IItemStorageService.h"
#include "orders/IOrdersService.h"
#include "orders/OrderServiceFacade.h"
#include "orders/OrdersService.h"
#include "orders/OrderRemovalPresenterRegistry.h"
#include "orders/panel/OrdersPanelView.h"
#include "orders/storage/ItemStorageService.h"
#include "orders/windows/ChooseRewardWindowOpener.h"
#include "ui/windows/IWindowService.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/Scene.h"
#include "progress/IPlayerProgressService.h"
#include "progress/days/IPlayerProgressStateData.h"
#include "promotions/IOutOfEnergyWindowOpener.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/currency/IEnergyStorage.h"
#include "rewards/service/IPendingRewardService.h"
#include "rewards/service/IRewardService.h"
#include "shop/IShopService.h"
#include "rewards/service/MergeFieldPlacementGateway.h"
#include "quests/weekly_goals/CompleteOrdersTaskController.h"
#include "quests/weekly_goals/IWeeklyGoalsService.h"
#include "quests/familiar/IFamiliarQuestService.h"
#include "quests/weekly_goals/MakeMergesTaskController.h"
#include "story/controllers/IStepControllerFactory.h"
#include "story/service/IStoryService.h"
#include "story/tutorial/FieldTutorials.h"
#include "ui/factories/IInnerViewFactory.h"
#include "ui/factories/IWindowFactory.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>

namespace Orchardy::Scripts::Core {

namespace {

namespace Field = MergeField;
using Progress::IPlayerProgressService;

// Everything the scene takes from the project container is looked up once
// here, so a missing piece names itself instead of surfacing as a resolve chain.
template <class T>
void RequireInProject(di::Container& scene, const char* what) {
    di::Container* project = scene.parent();
    if (project && project->TryResolve<T>()) return;
    throw std::runtime_error(fmt::format(
        "[MergeScreenInstaller] the project container has no {}; the merge screen cannot be built", what));
}

// The day and level the field's rules read; absent progress leaves every day
// introductory and the spend modes locked.
std::function<int32_t()> CurrentDayOf(const std::shared_ptr<const IPlayerProgressService>& progress) {
    if (!progress) return {};
    return [progress] { return progress->progressData().currentDay(); };
}

std::function<int32_t()> PlayerLevelOf(const std::shared_ptr<const IPlayerProgressService>& progress) {
    if (!progress) return {};
    return [progress] { return progress->playerLevelRx().Value(); };
}

// The developer history is a debug-console switch; absent or off, none is kept.
size_t DevHistoryLengthOf(const std::shared_ptr<Field::FieldDevHistorySettings>& settings) {
    return settings && settings->enabled ? settings->length : 0;
}

// Each merge screen rolls its own sequence; tests seed the field's parts themselves.
uint64_t FreshSeed() { return Core::Utils::FreshSeed(); }

void BindFieldState(di::Container& c) {
    c.BindInterfacesAndSelfTo<Field::MergeFieldState>()
        .To<Field::IReadOnlyMergeFieldState, IPersistent>()
        .AsSingle()
        .NonLazy()
        .FromMethod([](di::Resolver& r) {
            // Optional here: progress and its grants (they need the tables and the window inputs).
            return std::make_shared<Field::MergeFieldState>(r.Resolve<Field::MergeFieldConfig>(),
                                                            r.Resolve<Data::IStaticDataService>(),
                                                            r.TryResolve<IPlayerProgressService>());
        });
}

// The shelf beside the field; the field's storage moves, the pickers and the item counts read it.
void BindItemStorage(di::Container& c) {
    c.BindInterfacesAndSelfTo<Orders::ItemStorageService>()
        .To<Orders::IItemStorageService, Field::IFieldItemStorage, IPersistent>()
        .AsSingle()
        .NonLazy()
        .FromMethod([](di::Resolver& r) {
            auto currency = r.Resolve<Rewards::ICurrencyService>();
            std::shared_ptr<Rewards::ICurrencySpender> gems(currency, &currency->gemsStorage());
            // Optional here: sound (no assets or no scene manager).
            return std::make_shared<Orders::ItemStorageService>(gems, r.Resolve<Data::IStaticDataService>(),
                                                                r.TryResolve<Audio::ISoundService>(),
                                                                r.Resolve<Field::MergeFieldState>(), r.Resolve<rx::MessageBroker>().get());
        });
}

// The steered generators' pickers; orders, storage and quests join when bound.
void BindProductPickers(di::Container& c) {
    c.Bind<Field::OrdersHelperFilterService>()
        .To<Field::OrdersHelperFilterService, Field::IOrdersHelperFilterService>()
        .AsSingle()
        .FromMethod([](di::Resolver& r) {
            // Optional here: scene services bound only with orders or with the scene object they serve.
            return std::make_shared<Field::OrdersHelperFilterService>(
                r.TryResolve<Orders::IOrdersService>(), r.Resolve<Orders::IItemStorageService>(),
                r.Resolve<Field::MergeFieldState>(), r.Resolve<Rewards::IPendingRewardService>(),
                r.Resolve<Data::IStaticDataService>(), r.Resolve<Field::MergeFieldConfig>(),
                r.Resolve<Field::IItemProgressServiceFacade>(), std::make_shared<platform::Random>(FreshSeed()));
        });
    c.Bind<Field::QuestHelperFilterService>()
        .To<Field::QuestHelperFilterService, Field::IQuestHelperFilterService>()
        .AsSingle()
        .FromMethod([](di::Resolver& r) {
            return std::make_shared<Field::QuestHelperFilterService>(
                r.Resolve<Field::IQuestProductionContextService>(), r.Resolve<Field::MergeFieldConfig>());
        });
}

void BindFieldService(di::Container& c) {
    c.Bind<Field::MergeScreenItemCreator>().AsSingle().FromMethod([](di::Resolver& r) {
        return std::make_shared<Field::MergeScreenItemCreator>(
            r.Resolve<Field::MergeFieldState>(), r.Resolve<Field::MergeFieldConfig>(), r.Resolve<Data::IStaticDataService>());
    });
    c.BindInterfacesAndSelfTo<Field::MergeFieldService>().To<Field::IMergeFieldService>().AsSingle().FromMethod(
        [](di::Resolver& r) {
            Field::MergeFieldService::Dependencies d;
            d.itemCreator = r.Resolve<Field::MergeScreenItemCreator>();
            d.fieldState = r.Resolve<Field::MergeFieldState>();
            d.currencyService = r.Resolve<Rewards::ICurrencyService>();
            d.staticDataService = r.Resolve<Data::IStaticDataService>();
            d.mergeFieldConfig = r.Resolve<Field::MergeFieldConfig>();
            // Optional here: progress and its grants (they need the tables and the window inputs); sound (no assets
            // or no scene manager); scene services bound only with orders or with the scene object they serve; the
            // app's debug switch.
            d.soundService = r.TryResolve<Audio::ISoundService>();
            d.itemDiscovery = r.Resolve<Field::ItemProgressService>();
            d.pendingRewards = r.Resolve<Rewards::IPendingRewardService>();
            d.broker = r.Resolve<rx::MessageBroker>().get();
            d.currentDay = CurrentDayOf(r.TryResolve<IPlayerProgressService>());
            d.randomSeed = FreshSeed();
            d.devHistoryLength = DevHistoryLengthOf(r.TryResolve<Field::FieldDevHistorySettings>());
            // A drop on a pot cell starts the brewing of the order the pots prepare.
            if (std::weak_ptr<Orders::IOrdersService> orders = r.TryResolve<Orders::IOrdersService>(); !orders.expired())
                d.preparedOrderId = [orders] {
                    auto held = orders.lock();
                    return held ? held->preparedMatchedOrderRx().Value() : -1;
                };
            return std::make_shared<Field::MergeFieldService>(std::move(d));
        });
}

// While the screen lives, item rewards land on its field; without the project's
// gateway they always wait on the pending stack.
void BindPlacementRegistrar(di::Container& c) {
    // The project always binds the gateway; a scene container of its own has none.
    if (!c.parent()) {
        platform::Log::Warning("[MergeScreenInstaller] no placement gateway; item rewards wait on the pending stack");
        return;
    }
    c.BindInterfacesAndSelfTo<Field::MergeFieldPlacementRegistrar>().AsSingle().NonLazy().FromMethod([](di::Resolver& r) {
        return std::make_shared<Field::MergeFieldPlacementRegistrar>(r.Resolve<Rewards::MergeFieldPlacementGateway>(),
                                                                     r.Resolve<Field::IMergeFieldService>());
    });
}

// Player-pick generators ask the window service for the choose-your-reward
// window; without one bound they stay shut.
void BindChooseRewardWindow(di::Container& c) {
    // Optional here: the window side (a container without window inputs).
    if (!c.TryResolve<IWindowService>()) return;
    c.Bind<Orders::ChooseRewardWindowOpener>().To<Field::IChooseRewardWindowOpener>().AsSingle().FromMethod([](di::Resolver& r) {
        return std::make_shared<Orders::ChooseRewardWindowOpener>(r.Resolve<IWindowService>());
    });
}

// The rule parts hold the service by reference, so each keeps it alive.
void BindFieldRules(di::Container& c) {
    c.Bind<Field::GeneratorRules>().To<Field::GeneratorRules, IPersistent>().AsSingle().NonLazy().FromMethod(
        [](di::Resolver& r) {
            auto service = r.Resolve<Field::MergeFieldService>();
            auto currency = r.Resolve<Rewards::ICurrencyService>();
            // Optional here: progress and its grants (they need the tables and the window inputs); the field's
            // content (no content system); scene services bound only with orders or with the scene object they serve.
            auto progress = r.TryResolve<IPlayerProgressService>();
            std::shared_ptr<Rewards::ICurrencyStorage> energy(currency, &currency->energyStorage());
            Field::GeneratorRules::Dependencies d;
            d.service = service.get();
            d.production = std::make_shared<Field::GeneratorProduction>(
                r.Resolve<Field::MergeFieldState>(), r.Resolve<Field::MergeScreenItemCreator>(),
                r.Resolve<Field::MergeFieldConfig>(), r.Resolve<Data::IStaticDataService>(), energy,
                std::make_shared<platform::Random>(FreshSeed()), CurrentDayOf(progress));
            d.remoteConfig = r.Resolve<IRemoteConfigService>();
            d.playerLevel = PlayerLevelOf(progress);
            d.outOfEnergyWindow = r.Resolve<Promotions::IOutOfEnergyWindowOpener>();
            d.chooseRewardWindow = r.TryResolve<Field::IChooseRewardWindowOpener>();
            d.questHelperPicker = r.Resolve<Field::IQuestHelperFilterService>();
            d.ordersHelperPicker = r.Resolve<Field::IOrdersHelperFilterService>();
            return std::shared_ptr<Field::GeneratorRules>(new Field::GeneratorRules(std::move(d)),
                                                          [service](Field::GeneratorRules* rules) { delete rules; });
        });
    c.Bind<Field::FieldBoosters>().AsSingle().FromMethod([](di::Resolver& r) {
        auto service = r.Resolve<Field::MergeFieldService>();
        return std::shared_ptr<Field::FieldBoosters>(
            new Field::FieldBoosters(*service, r.Resolve<Field::ItemProgressService>()),
            [service](Field::FieldBoosters* boosters) { delete boosters; });
    });
    // Made at once, so the bubbles the field restores are watched from the start.
    c.Bind<Field::FieldItemActions>().AsSingle().NonLazy().FromMethod([](di::Resolver& r) {
        auto service = r.Resolve<Field::MergeFieldService>();
        Field::FieldItemActions::Dependencies d;
        d.service = service.get();
        d.itemProgress = r.Resolve<Field::ItemProgressService>();
        d.flask = r.TryResolve<Field::IFieldFlask>();
        d.itemStorage = r.Resolve<Field::IFieldItemStorage>();
        return std::shared_ptr<Field::FieldItemActions>(new Field::FieldItemActions(std::move(d)),
                                                        [service](Field::FieldItemActions* actions) { delete actions; });
    });
}

// Bound after the field service, so it initialises once the items are on the field.
void BindItemProgress(di::Container& c) {
    c.BindInterfacesAndSelfTo<Field::ItemProgressService>()
        .To<Field::IItemProgressService, Field::IItemDiscoveryService, Field::IItemProgressServiceFacade>()
        .AsSingle()
        .FromMethod([](di::Resolver& r) {
            return std::make_shared<Field::ItemProgressService>(
                r.Resolve<Field::ItemProgressServiceFacade>(), r.Resolve<Field::MergeFieldState>(),
                r.Resolve<Field::MergeFieldConfig>(), r.Resolve<Data::IStaticDataService>(),
                r.Resolve<MergeScreen::Tools::IPlayerInventoryService>(), r.Resolve<Orders::IItemStorageService>(),
                r.Resolve<Rewards::IPendingRewardService>());
        });
}

// The board of orders; bound before the pot table, whose record reads the loaded orders.
// Without the project's creation switch the screen runs without orders (logged).
void BindOrders(di::Container& c) {
    // The project always binds the facade; a scene container of its own has none.
    if (!c.parent()) {
        platform::Log::Warning("[MergeScreenInstaller] the project has no OrderServiceFacade; the merge screen has no orders");
        return;
    }
    c.BindInterfacesAndSelfTo<Orders::OrdersService>()
        .To<Orders::IOrdersService, IPersistent>()
        .AsSingle()
        .NonLazy()
        .FromMethod([](di::Resolver& r) {
            Orders::OrdersService::Dependencies d;
            d.currencyService = r.Resolve<Rewards::ICurrencyService>();
            d.mergeFieldConfig = r.Resolve<Field::MergeFieldConfig>();
            d.staticDataService = r.Resolve<Data::IStaticDataService>();
            d.itemProgress = r.Resolve<Field::ItemProgressService>();
            d.fieldState = r.Resolve<Field::MergeFieldState>();
            d.itemStorage = r.Resolve<Orders::IItemStorageService>();
            // Optional here: progress and its grants (they need the tables and the window inputs); the save (no
            // preferences store); the shop (it needs the tables, the window inputs and the field content).
            d.shop = r.TryResolve<Shop::IShopService>();
            d.facade = r.Resolve<Orders::OrderServiceFacade>();
            d.playerProgress = r.TryResolve<IPlayerProgressService>();
            d.stickerCollection = r.Resolve<Collections::IStickerCollectionService>();
            d.rewardService = r.Resolve<Rewards::IRewardService>();
            d.saveService = r.TryResolve<ISaveService>();
            d.broker = r.Resolve<rx::MessageBroker>().get();
            d.random = Core::Utils::ProcessRandom();
            return std::make_shared<Orders::OrdersService>(std::move(d));
        });
}

// The brewing station; after the orders, so its record finds the loaded orders.
// Without orders or the player's pots there is nothing to brew (logged).
void BindPotTable(di::Container& c) {
    // Absent without a project (see BindOrders); the project always binds the player's pots.
    if (!c.TryResolve<Orders::IOrdersService>()) return;
    using MergeScreen::Tools::PotTableService;
    c.BindInterfacesAndSelfTo<PotTableService>()
        .To<MergeScreen::Tools::IPotTableService, MergeScreen::Tools::IPotSelector, IPersistent>()
        .AsSingle()
        .NonLazy()
        .FromMethod([](di::Resolver& r) {
            PotTableService::Dependencies d;
            d.ordersService = r.Resolve<Orders::IOrdersService>();
            d.currencyService = r.Resolve<Rewards::ICurrencyService>();
            d.mergeFieldService = r.Resolve<Field::MergeFieldService>();
            d.inventory = r.Resolve<MergeScreen::Tools::IPlayerInventoryService>();
            d.remoteConfig = r.Resolve<IRemoteConfigService>();
            d.broker = r.Resolve<rx::MessageBroker>().get();
            return std::make_shared<PotTableService>(std::move(d));
        });
}

template <class TFactory>
void AddRedirect(std::vector<MergeScreenInstaller::FactoryRedirect>& redirects, std::shared_ptr<TFactory> factory) {
    if (!factory) return;
    redirects.push_back({[factory](std::weak_ptr<di::Resolver> container) { factory->OverrideDiContainer(std::move(container)); },
                         [factory] { factory->ResetDiContainer(); }});
}

// The floating texts of refusals and cheers; the hint panel listens to it.
// Scenarios asked for while the merge screen is loaded play there as a chat.
void BindStoryPresenter(di::Container& c) {
    c.BindInterfacesAndSelfTo<Story::Messenger::MergeScreenStoryPresenter>().AsSingle().NonLazy().FromMethod([](di::Resolver& r) {
        // Optional here: the window side (a container without window inputs).
        return std::make_shared<Story::Messenger::MergeScreenStoryPresenter>(
            r.Resolve<Story::Messenger::IStoryMessengerService>(), r.TryResolve<IWindowService>());
    });
}

void BindHintMessages(di::Container& c) { c.BindInterfacesAndSelfTo<MergeScreen::HintMessageService>().AsSingle(); }

// The events are the project's, which binds every one of them.
std::vector<MergeScreenInstaller::TimedEventBinding> TimedEventsOf(di::Resolver& r) {
    using Binding = MergeScreenInstaller::TimedEventBinding;
    std::vector<Binding> events;
    auto vitrage = r.Resolve<Events::Vitrage::IVitrageSpecialEvent>();
    events.push_back({[vitrage](di::Container& scene) {
                          // Optional here: scene services bound only with orders or with the scene object they serve.
                          vitrage->BindMergeScreen(scene.Resolve<Field::IReadOnlyMergeFieldState>(),
                                                   scene.Resolve<Field::IMergeFieldService>(),
                                                   scene.Resolve<Orders::IItemStorageService>(),
                                                   scene.TryResolve<Orders::IOrdersService>());
                      },
                      [vitrage] { vitrage->UnbindMergeScreen(); }});
    auto cup = r.Resolve<Events::StarlightCup::IStarlightCupSpecialEvent>();
    events.push_back({[cup](di::Container& scene) {
                          cup->BindMergeScreen(scene.TryResolve<Orders::IOrdersService>(),
                                               scene.Resolve<Field::IMergeFieldService>());
                      },
                      [cup] { cup->UnbindMergeScreen(); }});
    auto pass = r.Resolve<Events::SeasonPass::ISeasonPassSpecialEvent>();
    events.push_back({[pass](di::Container& scene) {
                          pass->BindMergeScreen(scene.TryResolve<Orders::IOrdersService>(),
                                                scene.Resolve<Field::IMergeFieldService>());
                      },
                      [pass] { pass->UnbindMergeScreen(); }});
    auto hatTrick = r.Resolve<Events::HatTrick::IHatTrickSpecialEvent>();
    events.push_back({[hatTrick](di::Container& scene) {
                          hatTrick->BindMergeScreen(scene.Resolve<Field::IReadOnlyMergeFieldState>(),
                                                    scene.Resolve<Field::IMergeFieldService>(),
                                                    scene.TryResolve<Orders::IOrdersService>());
                      },
                      [hatTrick] { hatTrick->UnbindMergeScreen(); }});
    auto mine = r.Resolve<Events::CrystalMine::ICrystalMineSpecialEvent>();
    events.push_back({[mine](di::Container& scene) {
                          mine->BindMergeScreen(scene.Resolve<Field::IReadOnlyMergeFieldState>(),
                                                scene.Resolve<Field::IMergeFieldService>(),
                                                scene.TryResolve<Orders::IOrdersService>());
                      },
                      [mine] { mine->UnbindMergeScreen(); }});
    auto familiar = r.Resolve<Quests::IFamiliarQuestService>();
    events.push_back({[familiar](di::Container& scene) {
                          familiar->BindMergeScreen(scene.Resolve<Field::IReadOnlyMergeFieldState>(),
                                                    scene.Resolve<Field::MergeFieldService>(),
                                                    scene.Resolve<Field::IFieldItemStorage>(),
                                                    scene.Resolve<Field::FieldItemActions>());
                      },
                      [familiar] { familiar->UnbindMergeScreen(); }});
    return events;
}

// The idle hints' scheduler: its switch is one of the scene's records. The
// hints come from the binder of their templates; until one is bound no screen
// element brings a hint, and the priority list stays empty with it.
void BindHints(di::Container& c) {
    c.Bind<Orders::HintService>().To<Orders::HintService, Orders::IHintService, IPersistent>().AsSingle().NonLazy().FromMethod([](di::Resolver& r) {
        // Optional here: progress and its grants (they need the tables and the window inputs); scene services bound
        // only with orders or with the scene object they serve.
        auto binder = r.TryResolve<Orders::IHintServiceBinder>();
        auto priorities = r.TryResolve<Orders::HintPriorityList>();
        return std::make_shared<Orders::HintService>(r.TryResolve<IPlayerProgressService>(), binder,
                                                     priorities ? priorities->priorityList : std::vector<std::type_index>{});
    });
}

// The strip of order cards is a scene object of the screen; the views' binder
// gives it its collaborators and sets it up when the screen starts.
void BindOrdersPanel(di::Container& c, platform::scene::Node& root) {
    platform::scene::Node* node = root.Find("MergeScreenCanvas/OrdersPanel");
    auto* panel = node ? node->GetComponent<Orders::OrdersPanelView>() : nullptr;
    if (!panel) return;
    c.Bind<Orders::OrdersPanelView>()
        .To<Orders::OrdersPanelView, Orders::IOrdersPanelView>()
        .AsSingle()
        .FromMethod([panel](di::Resolver&) { return std::shared_ptr<Orders::OrdersPanelView>(panel, [](Orders::OrdersPanelView*) {}); });
}

// A new pair per load: a watcher waiting when the screen unloaded begins
// again with the next one. Without the story or the tutorials there is nothing to watch.
void BindFieldTutorials(di::Container& c) {
    // The project always binds the story, the tutorials and the pending stack; a scene container of its own has none.
    if (!c.parent()) return;
    c.BindInterfacesAndSelfTo<Story::PendingGeneratorTutorial>().AsSingle().NonLazy().FromMethod([](di::Resolver& r) {
        return std::make_shared<Story::PendingGeneratorTutorial>(
            r.Resolve<Story::IStoryService>(), r.Resolve<Story::ITutorialService>(),
            r.Resolve<Field::IReadOnlyMergeFieldState>(), r.Resolve<Rewards::IPendingRewardService>());
    });
    c.BindInterfacesAndSelfTo<Story::UpgradeGeneratorTutorial>().AsSingle().NonLazy().FromMethod([](di::Resolver& r) {
        return std::make_shared<Story::UpgradeGeneratorTutorial>(r.Resolve<Story::IStoryService>(),
                                                                 r.Resolve<Story::ITutorialService>(),
                                                                 r.Resolve<Field::IReadOnlyMergeFieldState>());
    });
}

// Merges and orders count for the weekly goals only while this scene is loaded.
void BindWeeklyGoalsControllers(di::Container& c) {
    di::Container* project = c.parent();
    // Optional here: progress and its grants (they need the tables and the window inputs); scene services bound only
    // with orders or with the scene object they serve.
    if (!project || !project->TryResolve<Quests::IWeeklyGoalsService>()) return;
    c.Bind<Quests::MakeMergesTaskController>()
        .To<Quests::MakeMergesTaskController, di::IInitializable, di::IDisposable>()
        .AsSingle()
        .NonLazy()
        .FromMethod([](di::Resolver& r) {
            return std::make_shared<Quests::MakeMergesTaskController>(r.Resolve<Quests::IWeeklyGoalsService>(),
                                                                      r.Resolve<Field::MergeFieldService>());
        });
    c.Bind<Quests::CompleteOrdersTaskController>()
        .To<Quests::CompleteOrdersTaskController, di::IInitializable, di::IDisposable>()
        .AsSingle()
        .NonLazy()
        .FromMethod([](di::Resolver& r) {
            return std::make_shared<Quests::CompleteOrdersTaskController>(r.Resolve<Quests::IWeeklyGoalsService>(),
                                                                          r.TryResolve<Orders::IOrdersService>());
        });
}

void BindInstaller(di::Container& c, std::weak_ptr<di::Container> scene) {
    c.BindInterfacesAndSelfTo<MergeScreenInstaller>()
        .AsSingle()
        .WithExecutionOrder(INT_MIN)
        .FromMethod([scene](di::Resolver& r) {
            std::vector<MergeScreenInstaller::FactoryRedirect> factories;
            // Optional here: the window side (a container without window inputs); the save (no preferences store).
            AddRedirect(factories, r.TryResolve<IWindowFactory>());
            AddRedirect(factories, r.TryResolve<IInnerViewFactory>());
            AddRedirect(factories, r.Resolve<Story::StepControllers::IStepControllerFactory>());
            return std::make_shared<MergeScreenInstaller>(scene, r.TryResolve<ISaveService>(), std::move(factories),
                                                          TimedEventsOf(r));
        });
}

// The persistent objects the scene container binds itself, not those it sees in the project.
std::vector<std::shared_ptr<IPersistent>> OwnPersistents(di::Container& scene) {
    std::vector<std::shared_ptr<IPersistent>> own = scene.ResolveAll<IPersistent>();
    if (di::Container* project = scene.parent()) {
        const auto inherited = project->ResolveAll<IPersistent>();
        std::erase_if(own, [&inherited](const std::shared_ptr<IPersistent>& object) {
            return std::any_of(inherited.begin(), inherited.end(),
                               [&object](const std::shared_ptr<IPersistent>& other) { return other.get() == object.get(); });
        });
    }
    return own;
}

} // namespace

void MergeScreenInstaller::InstallBindings(Scenes::SceneInstallContext& context) {
    di::Container& c = context.container;
    RequireInProject<Field::MergeFieldConfig>(c, "MergeFieldConfig");
    RequireInProject<Field::ItemProgressServiceFacade>(c, "ItemProgressServiceFacade");
    RequireInProject<Data::IStaticDataService>(c, "static data");
    RequireInProject<Rewards::ICurrencyService>(c, "currency service");

    Input::InteractionContextLinker::Bind(c);
    BindFieldState(c);
    BindItemStorage(c);
    BindProductPickers(c);
    BindFieldService(c);
    BindChooseRewardWindow(c);
    BindFieldRules(c);
    BindItemProgress(c);
    BindPlacementRegistrar(c);
    BindOrders(c);
    // Event features register the effects their orders' cards play before removal.
    c.Bind<Orders::OrderRemovalPresenterRegistry>().AsSingle();
    BindPotTable(c);
    BindHintMessages(c);
    BindStoryPresenter(c);
    BindHints(c);
    BindOrdersPanel(c, context.root);
    // The pointer interactions the scene's objects carry (none is bound for an object the scene lacks).
    MergeScreen::BindMergeScreenInteractions(c, context.root);
    BindFieldTutorials(c);
    BindWeeklyGoalsControllers(c);
    BindInstaller(c, context.scene.containerAs<di::Container>());
}

void MergeScreenInstaller::RegisterPersistence(PersistentRegistry& registry) {
    if (!registry.Find(std::type_index(typeid(Field::MergeFieldState)))) Field::MergeFieldState::RegisterPersistence(registry);
    if (!registry.Find(std::type_index(typeid(Field::GeneratorRules)))) Field::GeneratorRules::RegisterPersistence(registry);
    if (!registry.Find(std::type_index(typeid(Orders::ItemStorageService))))
        Orders::ItemStorageService::RegisterPersistence(registry);
    if (!registry.Find(std::type_index(typeid(Orders::OrdersService)))) Orders::OrdersService::RegisterPersistence(registry);
    if (!registry.Find(std::type_index(typeid(MergeScreen::Tools::PotTableService))))
        MergeScreen::Tools::PotTableService::RegisterPersistence(registry);
    if (!registry.Find(std::type_index(typeid(Orders::HintService)))) Orders::HintService::RegisterPersistence(registry);
    if (!registry.Find(std::type_index(typeid(Events::Ruvara::RuvaraSpecialEvent))))
        Events::Ruvara::RuvaraSpecialEvent::RegisterPersistence(registry);
}

MergeScreenInstaller::MergeScreenInstaller(std::weak_ptr<di::Container> sceneContainer,
                                           std::shared_ptr<ISaveService> saveService,
                                           std::vector<FactoryRedirect> factories,
                                           std::vector<TimedEventBinding> timedEvents)
    : _sceneContainer(std::move(sceneContainer)), _saveService(std::move(saveService)), _factories(std::move(factories)),
      _timedEvents(std::move(timedEvents)) {}

MergeScreenInstaller::~MergeScreenInstaller() = default;

void MergeScreenInstaller::Initialize() {
    std::shared_ptr<di::Container> scene = _sceneContainer.lock();
    if (!scene) throw std::logic_error("[MergeScreenInstaller] initialised without its scene container");
    for (const auto& factory : _factories) factory.override(std::weak_ptr<di::Resolver>(scene));

    if (!_saveService) {
        platform::Log::Warning("[MergeScreenInstaller] no save service; the field starts from its defaults and is not saved");
        for (const auto& object : OwnPersistents(*scene))
            if (auto* manual = dynamic_cast<IManualPersistent*>(object.get())) manual->LoadDefaults();
        BindTimedEvents(*scene);
        return;
    }
    std::weak_ptr<di::Container> weak = scene;
    _resolver.emplace(kResolverName, [weak]() -> std::vector<std::shared_ptr<IPersistent>> {
        auto container = weak.lock();
        if (!container) return {};
        return OwnPersistents(*container);
    });
    _saveService->LoadAndRegister(*_resolver);
    BindTimedEvents(*scene);
}

void MergeScreenInstaller::BindTimedEvents(di::Container& scene) {
    for (const auto& event : _timedEvents) event.bind(scene);
    _eventsBound = true;
}

void MergeScreenInstaller::Dispose() {
    for (const auto& factory : _factories) factory.reset();
    if (_saveService && _resolver) {
        _saveService->SaveAllAndUnregister(*_resolver);
        _resolver.reset();
    }
    if (_eventsBound)
        for (const auto& event : _timedEvents) event.unbind();
    _eventsBound = false;
}

} // namespace Orchardy::Scripts::Core
