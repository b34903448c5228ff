/*
 * Plays the merge screen of the whole headless game and checks that what happens there survives
 * leaving the screen and restarting. A GameRun boots the project container over shipped content,
 * steps its frame loop by hand and changes screens through the scene service; tests then resolve
 * the field, orders, pots and tools from the scene container and act on them directly. The
 * MergeScreenScene fixture holds the save store, registry and data folder, so a restart is simply
 * a second GameRun on them. The first run must have ended before the next begins, and only copied
 * ids, indices and values may cross between them.
 */
#include "GameStart.h"

#include "game/install/BootstrapInstaller.h"
#include "game/install/InstallerSupport.h"
#include "game/install/MergeScreenInstaller.h"
#include "core/loading/ELoadingState.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/scenes/ISceneService.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/boosters/FieldBoosters.h"
#include "merge_field/boosters/FieldItemActions.h"
#include "merge_field/discovery/ICategoryState.h"
#include "merge_field/discovery/IItemProgressService.h"
#include "merge_field/discovery/ItemProgressService.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/CellStaticData.h"
#include "merge_field/MergeFieldBindings.h"
#include "merge_field/MergeFieldConfigRepository.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_field/model/MergeScreenItemCreator.h"
#include "merge_field/production/GeneratorRules.h"
#include "merge_field/production/OrdersHelperFilterService.h"
#include "merge_field/production/QuestHelperFilterService.h"
#include "merge_field/service/FieldDevHistorySettings.h"
#include "merge_field/service/MergeFieldService.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/flask/FlaskTool.h"
#include "analytics/reporters/MergeScreenAnalyticReporter.h"
#include "analytics/service/AnalyticEventData.h"
#include "analytics/service/AnalyticService.h"
#include "merge_screen/tools/pots/PotTableService.h"
#include "orders/hints/HintService.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "orders/CollectOrderRewardHelperData.h"
#include "orders/OrderData.h"
#include "orders/OrderServiceFacade.h"
#include "orders/OrdersService.h"
#include "orders/OrderRewardsPresentationTracker.h"
#include "orders/OrderRemovalPresenterRegistry.h"
#include "orders/storage/ItemStorageService.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/BoosterFieldItem.h"
#include "merge_field/boosters/FieldBoosters.h"
#include "core/time/ServerTime.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/currency/IEnergyStorage.h"
#include "rewards/records/RewardData.h"
#include "rewards/service/IPendingRewardService.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/MergeFieldPlacementGateway.h"
#include "rewards/service/RewardPromise.h"
#include "platform/content/ContentSettings.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/Scheduler.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "ui/factories/ViewRegistry.h"
#include "core/reporting/GlobalEventSystem.h"
#include "ui/windows/WindowComponents.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include "events/hat_trick/IHatTrickSpecialEvent.h"
#include "events/starlight_cup/StarlightCupSpecialEvent.h"
#include "events/vitrage/VitrageSpecialEvent.h"
#include "orders/rewards/OrderRewards.h"
#include "events/season_pass/ISeasonPassSpecialEvent.h"
#include "events/starlight_cup/IStarlightCupSpecialEvent.h"
#include "events/vitrage/IVitrageSpecialEvent.h"

#include <memory>
#include <set>
#include <string>

namespace {

using namespace Orchardy::Scripts::Core;
namespace Field = Orchardy::Scripts::MergeField;
namespace Orders = Orchardy::Scripts::Orders;
namespace MergeScreen = Orchardy::Scripts::MergeScreen;
using Orchardy::Scripts::Data::IStaticDataService;

using installtest::Assets;
using installtest::PrepareInstaller;

// Builds a content system over any folder and settings, where the shared helper is tied to the
// shipped ones. Settings that do not parse cleanly fail the test here. The result is not
// initialised yet: the caller has to call Initialize and step the same loop until that is done.
std::shared_ptr<platform::content::ContentSystem> ContentOver(platform::FrameLoop& loop, const std::filesystem::path& root,
                                                              const std::filesystem::path& dataDir, const nlohmann::json& json) {
    std::vector<std::string> problems;
    auto settings = platform::content::ContentSettings::FromJson(json, &problems);
    EXPECT_TRUE(problems.empty());
    auto transport = platform::content::ContentSystem::MakeTransport(settings, loop, root, nullptr);
    return std::make_shared<platform::content::ContentSystem>(loop, settings, root, dataDir, std::move(transport));
}

// One run of the whole game, headless, on the given save store: shipped
// tables and content, the scene manager and the view inputs, the project
// container started and the static data loaded.
struct GameRun {
    // The loop stands first because the scheduler, the UI system and the scene manager are all
    // constructed over it. Members are destroyed in reverse order, so it also outlives them;
    // moving it down would break both ends.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::ui::UiSystem ui{loop};
    platform::scene::SceneManager scenes{loop};
    std::shared_ptr<platform::content::ContentSystem> content;
    BootstrapInstaller installer;
    di::Container container;

    // The optional alsoBind callback runs between InstallBindings and Start. That is the one
    // moment when a test can add project bindings that the initialise pass and the scenes will
    // see.
    GameRun(const std::shared_ptr<platform::prefs::IPreferences>& store, PersistentRegistry& registry,
            const std::filesystem::path& dataDir, const std::function<void(di::Container&)>& alsoBind = {}) {
        content = installtest::ShippedContent(loop, dataDir);
        auto init = content->Initialize();
        // Initialisation advances only while the loop is stepped. The cap of 600 frames at 1/60 s
        // gives it ten seconds of frame time, so a load that hangs becomes a failed check rather
        // than an endless test.
        for (int frame = 0; frame < 600 && !init.IsDone(); ++frame) loop.Step(1, 1.0f / 60);
        // EXPECT rather than ASSERT, since a fatal assertion returns from its function and cannot
        // be used in a constructor. A failed start is therefore reported, but the run goes on.
        EXPECT_TRUE(content->isInitialized());

        PrepareInstaller(installer, loop, scenes, registry, store, content);
        installer.InstallBindings(container);
        if (alsoBind) alsoBind(container);
        container.Start(loop);

        // Starting the container does not finish the static data, which still loads over frames;
        // up to 1200 of them, or 20 seconds of frame time, are granted. Tests can count on the
        // tables being there once the constructor returns.
        auto data = container.Resolve<IStaticDataService>();
        for (int frame = 0; frame < 1200 && data->loadingState().Value() != ELoadingState::Loaded; ++frame)
            loop.Step(1, 1.0f / 60);
        EXPECT_EQ(data->loadingState().Value(), ELoadingState::Loaded);
    }

    // Disposes the container explicitly while the loop, the scenes and the installer are still
    // whole, so services can let go of them before the members are destroyed.
    ~GameRun() { container.Dispose(); }

    // Through the scene service, as the game changes screens; true once it ended well.
    bool Load(Scenes::SceneName scene) {
        // The load is asynchronous and moves on only with the frames stepped here. Running out of
        // 600 frames, a fault and a cancellation all come back as false, so callers can assert on
        // the single result.
        auto load = container.Resolve<Scenes::ISceneService>()->Load(scene, true, false);
        for (int frame = 0; frame < 600 && !load.IsCompleted(); ++frame) loop.Step(1, 1.0f / 60);
        return load.IsCompletedSuccessfully();
    }

    // Gives null when no scene of that name is loaded, which the tests also use as proof that a
    // screen has gone. The pointer shares ownership: a test that expects the container's contents
    // to die has to drop its copy first.
    std::shared_ptr<di::Container> SceneContainer(const char* name) {
        platform::scene::Scene* scene = scenes.GetSceneByName(name);
        return scene ? scene->containerAs<di::Container>() : nullptr;
    }

    // The merge screen's scene container once the screen has loaded; null when it did not.
    std::shared_ptr<di::Container> OpenMergeScreen() {
        return Load(Scenes::SceneName::MergeScreenScene) ? SceneContainer("MergeScreenScene") : nullptr;
    }
};

// A chain of plain items with a second level that the fresh field has not unlocked yet.
const Field::ItemCategoryConfig* UntouchedChain(const Field::MergeFieldConfig& config,
                                                const Field::IItemProgressServiceFacade& progress) {
    for (const auto& category : config.categoryConfigs) {
        // A merge needs a result to turn into, so chains with fewer than two levels are passed
        // over, as are generators, boosters and whatever else is not a plain item.
        if (category->type != Field::EItemType::Item || category->itemConfigs.size() < 2) continue;
        auto state = progress.categoryStates().find(category->id);
        // A chain without a recorded state is skipped too, not taken as untouched. With
        // maxUnlockedLvl below 2, a later value of 2 can only come from the merge the test makes
        // itself.
        if (state != progress.categoryStates().end() && state->second->maxUnlockedLvl() < 2) return category.get();
    }
    return nullptr;
}

// Lists cells that can take an item right away: present, empty, in the Open state and not locked
// by level. The order is that of the field, and the pointers belong to the field state. The list
// is a snapshot, so after placing something in a cell it no longer tells the truth about that
// cell.
std::vector<Field::HexCell*> EmptyOpenCells(const Field::MergeFieldState& field) {
    std::vector<Field::HexCell*> cells;
    for (const auto& cell : field.cells())
        if (cell && !cell->hasItem() && cell->stateReactive() == Field::ECellState::Open && !cell->isLvlBlockedReactive())
            cells.push_back(cell.get());
    return cells;
}

// Outlives each GameRun inside a test, which is what makes a second run a restart. A new fixture
// is built for each test, so nothing saved by one test reaches another.
struct MergeScreenScene : testing::Test {
    testsupport::TempDir dir;
    std::shared_ptr<platform::prefs::IPreferences> store{platform::prefs::SqlitePreferences::OpenInMemory()};
    PersistentRegistry registry;
};

TEST_F(MergeScreenScene, HoldsTheFieldAndItsRulesOverTheProjectsConfigurationAndProgress) {
    GameRun run(store, registry, dir / "data");
    ASSERT_TRUE(run.Load(Scenes::SceneName::MergeScreenScene));
    auto scene = run.SceneContainer("MergeScreenScene");
    ASSERT_NE(scene, nullptr);

    auto state = scene->Resolve<Field::MergeFieldState>();
    auto service = scene->Resolve<Field::MergeFieldService>();
    auto tracker = scene->Resolve<Field::ItemProgressService>();
    // Interface and concrete type must lead to one object; two would mean a field changed through
    // one and read through the other. The concrete pointer is cast to the interface before
    // comparing, since a base subobject may sit at a different address.
    EXPECT_EQ(scene->Resolve<Field::IReadOnlyMergeFieldState>().get(), static_cast<Field::IReadOnlyMergeFieldState*>(state.get()));
    EXPECT_EQ(scene->Resolve<Field::IMergeFieldService>().get(), static_cast<Field::IMergeFieldService*>(service.get()));
    EXPECT_EQ(scene->Resolve<Field::IItemProgressService>().get(), static_cast<Field::IItemProgressService*>(tracker.get()));
    EXPECT_EQ(scene->Resolve<Field::IItemDiscoveryService>().get(), static_cast<Field::IItemDiscoveryService*>(tracker.get()));
    EXPECT_EQ(scene->Resolve<Field::IItemProgressServiceFacade>().get(),
              static_cast<Field::IItemProgressServiceFacade*>(tracker.get()))
        << "merge-screen code asks the tracker, which forwards to the game-wide progress";
    EXPECT_NE(scene->TryResolve<Field::MergeScreenItemCreator>(), nullptr);
    EXPECT_NE(scene->TryResolve<Field::FieldBoosters>(), nullptr);
    EXPECT_NE(scene->TryResolve<Field::FieldItemActions>(), nullptr);
    EXPECT_NE(scene->TryResolve<Field::IOrdersHelperFilterService>(), nullptr);
    EXPECT_NE(scene->TryResolve<Field::IQuestHelperFilterService>(), nullptr);
    EXPECT_NE(scene->TryResolve<MergeScreenInstaller>(), nullptr);
    EXPECT_EQ(scene->Resolve<Field::MergeFieldConfig>(), run.container.Resolve<Field::MergeFieldConfig>())
        << "the one configuration asset of the project";
    // Asked of the project container on purpose: a field service found there would outlive the
    // screen and carry one visit's field into the next.
    EXPECT_EQ(run.container.TryResolve<Field::MergeFieldService>(), nullptr) << "the field lives with its scene only";

    EXPECT_TRUE(service->isInitialised().Value());
    ASSERT_NE(scene->TryResolve<Field::GeneratorRules>(), nullptr);
    EXPECT_EQ(state->cellCount(), std::make_pair(run.container.Resolve<Field::MergeFieldConfig>()->gridWidth,
                                                 run.container.Resolve<Field::MergeFieldConfig>()->gridHeight));
    // Counts the layout cells that name an item, to be compared with the occupied cells of the
    // field. The check that the count is above zero matters, as an empty layout and an empty field
    // would otherwise agree at 0 and prove nothing.
    size_t layoutItems = 0;
    for (const auto& [offset, cell] : run.container.Resolve<IStaticDataService>()->mergeFieldConfig().cells())
        if (!cell.itemId.empty()) ++layoutItems;
    const auto onField = std::count_if(state->cells().begin(), state->cells().end(),
                                       [](const auto& cell) { return cell && cell->hasItem(); });
    EXPECT_GT(layoutItems, 0u);
    EXPECT_EQ(static_cast<size_t>(onField), layoutItems) << "a fresh field starts with the layout's items";

    // Leaving the screen takes the field with it.
    std::weak_ptr<Field::MergeFieldService> gone = service;
    // Each of these handles keeps part of the scene alive. Were one of them still held, the weak
    // pointer could stay valid after the screen change and the last check would fail for the
    // test's own reason.
    service.reset(), state.reset(), tracker.reset(), scene.reset();
    ASSERT_TRUE(run.Load(Scenes::SceneName::TowerScene));
    EXPECT_EQ(run.SceneContainer("MergeScreenScene"), nullptr);
    EXPECT_TRUE(gone.expired());
}

// The merge screen loads its records before its services start and saves them
// when it goes: a merge made in one run is on the field of the next, and the
// game-wide progress remembers the level the merge unlocked.
TEST_F(MergeScreenScene, AMergeIsOnTheFieldAfterLeavingTheScreenAndRestarting) {
    // Ids and cell indices are kept out here because the cells, items and configuration they come
    // from belong to the first run and die with it; the second run has new objects with the same
    // ids and indices.
    std::string chainId;
    std::string mergedId;
    int32_t targetIndex = -1;
    int32_t sourceIndex = -1;
    {
        GameRun run(store, registry, dir / "data");
        ASSERT_TRUE(run.Load(Scenes::SceneName::MergeScreenScene));
        {
            auto scene = run.SceneContainer("MergeScreenScene");
            ASSERT_NE(scene, nullptr);
            auto state = scene->Resolve<Field::MergeFieldState>();
            auto service = scene->Resolve<Field::MergeFieldService>();
            const Field::ItemCategoryConfig* chain = UntouchedChain(
                *scene->Resolve<Field::MergeFieldConfig>(), *run.container.Resolve<Field::ItemProgressServiceFacade>());
            ASSERT_NE(chain, nullptr) << "the shipped field leaves some chain to discover";
            chainId = chain->id;
            // Chains are indexed by level starting at 1, so [1] is the item placed twice below and
            // [2] is what the two should merge into.
            mergedId = (*chain)[2].descriptor.id;
            const auto cells = EmptyOpenCells(*state);
            ASSERT_GE(cells.size(), 2u);
            // The items go on the first two free cells. Their indices are noted now, because after
            // the restart they are the only way to find the same places again.
            sourceIndex = cells[0]->index();
            targetIndex = cells[1]->index();
            auto& creator = *scene->Resolve<Field::MergeScreenItemCreator>();
            const std::string first = (*chain)[1].descriptor.id;
            auto source = creator.CreateItemAt(*cells[0], first);
            creator.CreateItemAt(*cells[1], first);

            // The move takes no item argument: it acts on whatever is set as captured, so that
            // must come first. Two equal level 1 items meet, leaving one level 2 item on the
            // target and nothing on the source.
            state->capturedItem().SetValue(source);
            service->MoveCapturedItemToTargetCell(cells[1]);
            ASSERT_TRUE((*state)[targetIndex]->hasItem());
            ASSERT_EQ((*state)[targetIndex]->itemReactive()->descriptor().id, mergedId);
            EXPECT_FALSE((*state)[sourceIndex]->hasItem());
        }
        // Nothing saves after this but the screen going.
        ASSERT_TRUE(run.Load(Scenes::SceneName::TowerScene));
        EXPECT_EQ(run.SceneContainer("MergeScreenScene"), nullptr);
    }

    // Built on the same store and registry after the first run has closed, so what is found on the
    // field from here on was read back from the save.
    GameRun run(store, registry, dir / "data");
    ASSERT_TRUE(run.Load(Scenes::SceneName::MergeScreenScene));
    auto scene = run.SceneContainer("MergeScreenScene");
    ASSERT_NE(scene, nullptr);
    auto state = scene->Resolve<Field::MergeFieldState>();
    ASSERT_TRUE((*state)[targetIndex]->hasItem()) << "the merged item was saved when the screen closed";
    EXPECT_EQ((*state)[targetIndex]->itemReactive()->descriptor().id, mergedId);
    EXPECT_FALSE((*state)[sourceIndex]->hasItem());
    // Read from the project container rather than the scene, since the progress belongs to the
    // whole game. The call to at() throws if the chain has no saved state, so a lost record cannot
    // pass unnoticed.
    const Field::ICategoryState* chain =
        run.container.Resolve<Field::ItemProgressServiceFacade>()->categoryStates().at(chainId);
    EXPECT_GE(chain->maxUnlockedLvl(), 2);
}

// The board of orders is filled from the shipped tables on the first visit and
// is the same board after the screen went and the game started again.
TEST_F(MergeScreenScene, TheOrdersOfTheFirstVisitAreOnTheBoardAfterARestart) {
    // Orders are kept as text, description plus client, since the objects end with the run.
    // Comparing the two lists also compares their order, so the same orders in another sequence
    // would fail.
    std::vector<std::string> first;
    {
        GameRun run(store, registry, dir / "data");
        ASSERT_NE(run.container.TryResolve<Orders::OrderServiceFacade>(), nullptr);
        auto tracker = run.container.TryResolve<Orders::IOrderRewardsPresentationTracker>();
        ASSERT_NE(tracker, nullptr);
        EXPECT_EQ(tracker.get(), static_cast<Orders::IOrderRewardsPresentationTracker*>(
                                     run.container.Resolve<Orders::OrderRewardsPresentationTracker>().get()));
        EXPECT_TRUE(tracker->isIdle());
        ASSERT_TRUE(run.Load(Scenes::SceneName::MergeScreenScene));
        auto scene = run.SceneContainer("MergeScreenScene");
        ASSERT_NE(scene, nullptr);
        auto orders = scene->Resolve<Orders::IOrdersService>();
        EXPECT_EQ(orders.get(), static_cast<Orders::IOrdersService*>(scene->Resolve<Orders::OrdersService>().get()));
        for (const auto& [id, order] : orders->ordersRx()) {
            first.push_back(order->ToString() + " for " + order->clientId());
            int32_t coins = 0;
            // TryGet reports whether the order has a coin reward and writes the amount into coins.
            // Resetting coins to 0 for each order keeps an amount from the previous one from
            // satisfying the check below.
            EXPECT_TRUE(order->reward().TryGet<Orders::CoinsOrderReward>(coins)) << order->ToString();
            EXPECT_GT(coins, 0);
            EXPECT_FALSE(order->clientId().empty()) << order->ToString();
        }
        // Without this, two empty boards would compare equal at the end and the test would pass
        // without having saved a single order.
        EXPECT_FALSE(first.empty()) << "a new player finds orders waiting";
        ASSERT_TRUE(run.Load(Scenes::SceneName::TowerScene));
    }
    GameRun run(store, registry, dir / "data");
    ASSERT_TRUE(run.Load(Scenes::SceneName::MergeScreenScene));
    auto scene = run.SceneContainer("MergeScreenScene");
    ASSERT_NE(scene, nullptr);
    std::vector<std::string> again;
    for (const auto& [id, order] : scene->Resolve<Orders::IOrdersService>()->ordersRx())
        again.push_back(order->ToString() + " for " + order->clientId());
    EXPECT_EQ(again, first);
}

// The field and the orders meet: the items of the first order put on the pot cells
// prepare it in the next frame, and the field marks them as completing it.
TEST_F(MergeScreenScene, TheItemsOfAnOrderOnThePotCellsPrepareItInTheNextFrame) {
    GameRun run(store, registry, dir / "data");
    ASSERT_TRUE(run.Load(Scenes::SceneName::MergeScreenScene));
    auto scene = run.SceneContainer("MergeScreenScene");
    ASSERT_NE(scene, nullptr);
    auto orders = scene->Resolve<Orders::IOrdersService>();
    auto state = scene->Resolve<Field::MergeFieldState>();
    ASSERT_GT(orders->ordersRx().Count(), 0u);
    const auto order = orders->ordersRx().begin()->second;
    // The loop below uses one index for requirements and pot cells alike, requirement 0 on pot 0
    // and so on, so an order with more than three parts has to stop the test before that.
    ASSERT_LE(order->requirements.size(), 3u);
    auto& creator = *scene->Resolve<Field::MergeScreenItemCreator>();
    std::vector<std::shared_ptr<Field::FieldItem>> placed;
    for (size_t i = 0; i < order->requirements.size(); ++i) {
        Field::HexCell* pot = state->specialCells()[i];
        ASSERT_NE(pot, nullptr);
        // The layout may have left something on the pot, so the cell is emptied by setting a null
        // item before the wanted one is created there.
        if (pot->hasItem()) pot->itemReactive(nullptr);
        placed.push_back(creator.CreateItemAt(*pot, order->requirements[i].itemConfig().descriptor.id));
    }
    // The match is worked out in the frame, not at the moment an item is placed; without this step
    // the checks below would read the state from before the items arrived.
    run.loop.Step(1, 1.0f / 60);
    EXPECT_EQ(orders->preparedMatchedOrderRx().Value(), order->id()) << order->ToString();
    EXPECT_TRUE(order->ingredientsReadyRx().Value());
    for (const auto& item : placed) EXPECT_EQ(item->stateRx().Value(), Orders::EIngredientMatchState::Completed);
    // Passed in empty for the call to fill. Only the returned status is checked here; with a fully
    // prepared order on the pots it must be something other than NoOrder.
    std::optional<std::vector<int32_t>> cells;
    EXPECT_NE(orders->GetMostPotentialOrderStatus(cells), Orders::EMostPotentialOrderStatus::NoOrder);
}

// The tool inventory is one of the project's records: a pot won in one run is
// waiting to be shown in the next, and the scene's item progress reads the same inventory.
TEST_F(MergeScreenScene, TheToolInventoryIsKeptByTheProjectAcrossARestart) {
    {
        GameRun run(store, registry, dir / "data");
        auto inventory = run.container.TryResolve<MergeScreen::Tools::IPlayerInventoryService>();
        ASSERT_NE(inventory, nullptr);
        // On a new save pot 0 is the next to unlock. Once it is marked ReadyToUnlock it no longer
        // counts, which is why the same call has to return 1 after the restart.
        EXPECT_EQ(inventory->GetPotIndexToUnlock(), 0);
        inventory->SetPotActiveSkin(0, "owl");
        inventory->SetPotLockState(0, MergeScreen::Tools::EToolLockState::ReadyToUnlock);
        // The merge screen is never opened in this test, so no screen change can trigger a save;
        // the records are written by hand, with the reason used for pausing the app.
        run.container.Resolve<ISaveService>()->SaveAll(ESaveLoadReason::AppPause);
    }
    GameRun run(store, registry, dir / "data");
    auto inventory = run.container.Resolve<MergeScreen::Tools::IPlayerInventoryService>();
    EXPECT_EQ(inventory->potsLockStatesRx()[0]->Value(), MergeScreen::Tools::EToolLockState::ReadyToUnlock);
    EXPECT_EQ(inventory->potsActiveSkinsRx()[0]->Value(), "owl");
    EXPECT_EQ(inventory->GetPotIndexToUnlock(), 1);
}

// A brewed order claimed on the screen pays its coins into the wallet and is
// gone from the board after a restart; a stand-in for the orders panel lands the flights.
TEST_F(MergeScreenScene, AClaimedOrderHasPaidItsCoinsAndIsGoneAfterARestart) {
    int32_t claimedId = -1;
    int32_t coinsAfter = 0;
    {
        GameRun run(store, registry, dir / "data");
        ASSERT_TRUE(run.Load(Scenes::SceneName::MergeScreenScene));
        auto scene = run.SceneContainer("MergeScreenScene");
        ASSERT_NE(scene, nullptr);
        auto orders = scene->Resolve<Orders::IOrdersService>();
        auto& coins = run.container.Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage();
        ASSERT_GT(orders->ordersRx().Count(), 0u);
        auto order = orders->ordersRx().begin()->second;
        claimedId = order->id();
        // Price and balance are read before the claim. With a balance of 100 and an order worth
        // 30, for example, the promised amount must be 130 afterwards.
        const int32_t price = order->reward().Get<Orders::CoinsOrderReward>();
        const int32_t before = coins.promisedAmount();
        // A claim first promises the coins, and the visible amount follows as the reward animation
        // progresses. The handler applies the whole amount in one go and then removes the order,
        // two things that nothing else does in a run without the panel.
        auto panel = orders->onCollectRewardRx().Subscribe([&](const Orders::CollectOrderRewardHelperData& claim) {
            for (const auto& reward : claim.rewards) reward->ApplyAnimationProgress(reward->amount());
            orders->RemoveOrder(claim.orderData->id());
        });
        // Setting the status directly skips the brewing. No frame is stepped between CompleteOrder
        // and the checks, so the claim must reach the handler during the call itself.
        order->SetStatus(Orders::EOrderStatus::Completed);
        orders->CompleteOrder(claimedId);
        EXPECT_EQ(coins.promisedAmount(), before + price);
        // The two are equal only if the handler applied each reward in full; a difference would be
        // coins promised but never delivered.
        EXPECT_EQ(coins.amount(), coins.promisedAmount());
        EXPECT_FALSE(orders->ordersRx().Contains(claimedId));
        coinsAfter = coins.promisedAmount();
        ASSERT_TRUE(run.Load(Scenes::SceneName::TowerScene));
    }
    GameRun run(store, registry, dir / "data");
    // Checked before the merge screen is opened, because the wallet belongs to the project and has
    // to hold the coins from the start. The orders can only be asked for once the screen exists.
    EXPECT_EQ(run.container.Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage().promisedAmount(), coinsAfter);
    ASSERT_TRUE(run.Load(Scenes::SceneName::MergeScreenScene));
    auto orders = run.SceneContainer("MergeScreenScene")->Resolve<Orders::IOrdersService>();
    EXPECT_FALSE(orders->ordersRx().Contains(claimedId));
    EXPECT_GT(orders->ordersRx().Count(), 0u);
}

// An item dragged into the storage leaves the field and is in its slot after a restart.
TEST_F(MergeScreenScene, AnItemMovedIntoTheStorageIsStillThereAfterARestart) {
    std::string storedId;
    {
        GameRun run(store, registry, dir / "data");
        ASSERT_TRUE(run.Load(Scenes::SceneName::MergeScreenScene));
        auto scene = run.SceneContainer("MergeScreenScene");
        ASSERT_NE(scene, nullptr);
        auto storage = scene->Resolve<Orders::IItemStorageService>();
        EXPECT_EQ(storage.get(), static_cast<Orders::IItemStorageService*>(scene->Resolve<Orders::ItemStorageService>().get()));
        auto state = scene->Resolve<Field::MergeFieldState>();
        const auto cells = EmptyOpenCells(*state);
        ASSERT_FALSE(cells.empty());
        // Any chain would do, so the first one is taken; [1] is its lowest level. The id is copied
        // as a string, since the configuration goes away with the run.
        const auto& chain = *scene->Resolve<Field::MergeFieldConfig>()->categoryConfigs.front();
        storedId = chain[1].descriptor.id;
        auto item = scene->Resolve<Field::MergeScreenItemCreator>()->CreateItemAt(*cells[0], storedId);
        // Like a drag, the storage action works on the captured item and takes no argument. A
        // successful move has to do both things checked below: empty the cell and fill slot 0.
        state->capturedItem().SetValue(item);
        EXPECT_EQ(scene->Resolve<Field::FieldItemActions>()->MoveCapturedItemToItemStorage(), Field::EActionStatus::Success);
        EXPECT_FALSE(cells[0]->hasItem());
        ASSERT_TRUE(storage->slots()[0]->storedItemRx().Value().has_value());
        ASSERT_TRUE(run.Load(Scenes::SceneName::TowerScene));
    }
    GameRun run(store, registry, dir / "data");
    ASSERT_TRUE(run.Load(Scenes::SceneName::MergeScreenScene));
    auto storage = run.SceneContainer("MergeScreenScene")->Resolve<Orders::IItemStorageService>();
    // This is a reference into the storage's own slot, not a copy, so the storage handle above has
    // to stay alive while it is read.
    const auto& stored = storage->slots()[0]->storedItemRx().Value();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->descriptor.id, storedId);
}

// The idle hints' switch, turned off on the screen, is still off after leaving it and restarting.
TEST_F(MergeScreenScene, HintsSwitchedOffStayOffAfterARestart) {
    {
        GameRun run(store, registry, dir / "data");
        ASSERT_TRUE(run.Load(Scenes::SceneName::MergeScreenScene));
        auto hints = run.SceneContainer("MergeScreenScene")->Resolve<Orders::HintService>();
        // Makes sure that the hints start out active; if they were off by default, finding them
        // off after the restart would say nothing about saving.
        EXPECT_TRUE(hints->isActive());
        hints->SetActive(false);
        ASSERT_TRUE(run.Load(Scenes::SceneName::TowerScene));
    }
    GameRun run(store, registry, dir / "data");
    ASSERT_TRUE(run.Load(Scenes::SceneName::MergeScreenScene));
    EXPECT_FALSE(run.SceneContainer("MergeScreenScene")->Resolve<Orders::HintService>()->isActive());
}

// A configuration asset that does not read stops the field with every fault
// named by its member path, instead of a field built from half an asset.
TEST(MergeFieldConfigAsset, ABrokenAssetIsReportedByPathAndRefused) {
    testsupport::TempDir dir;
    // Starts from the shipped asset and damages two members, so that the two lines expected in the
    // log can only come from these: a type name that is no item type, and a grid width of zero.
    nlohmann::json asset = nlohmann::json::parse(std::ifstream(Assets() / "config/MergeFieldConfig.json"));
    asset["categoryConfigs"][0]["type"] = "Gizmo";
    asset["gridWidth"] = 0;
    // The stream is a temporary and closes at the end of this statement, so the file is completely
    // written before the content system looks for it.
    std::ofstream(dir / "MergeFieldConfig.json") << asset.dump();

    platform::FrameLoop loop;
    auto content = ContentOver(loop, dir.path(), dir / "data", {{"appVersion", "0.1.0"}, {"source", "none"}});
    auto init = content->Initialize();
    for (int frame = 0; frame < 60 && !init.IsDone(); ++frame) loop.Step(1, 1.0f / 60);
    // Just the content input is filled and only the merge field bindings are made, which keeps the
    // rest of the game's start-up out of the test.
    BootstrapInstaller installer;
    installer.platform.content = content;
    di::Container container;
    Field::BindMergeFieldServices(container, installer);

    // Binding alone does not read the asset; the failure comes when the configuration is first
    // resolved. Both faults must then be in the log, each exactly once, which shows that reading
    // goes on after the first fault and refuses the asset at the end.
    EXPECT_ANY_THROW(container.Resolve<Field::MergeFieldConfig>());
    EXPECT_EQ(testsupport::LogLinesWith("[MergeFieldConfig] 'MergeFieldConfig': categoryConfigs[0].type"), 1);
    EXPECT_EQ(testsupport::LogLinesWith("[MergeFieldConfig] 'MergeFieldConfig': gridWidth"), 1);
}


// The game clock of these runs stands still unless the test moves it.
struct SteppedGameClock {
    // The starting point is 24 * 365 * 55 hours, or 20075 days after the clock's epoch. It is
    // fixed, so timers get the same end times on every run.
    platform::ManualClock clock{platform::UtcTime{std::chrono::hours(24 * 365 * 55)}};
    // The clocks are set for the whole process, with one manual clock serving both roles. An
    // instance must therefore be declared before the GameRun that uses it, so that it is destroyed
    // after it, and the destructor has to reset the clocks or later tests would read a dead one.
    SteppedGameClock() { ServerTime::SetClocks(&clock, &clock); }
    ~SteppedGameClock() { ServerTime::ResetForTests(); }
    // Moves the game clock first and then runs frames so that timers notice. Seventy frames at
    // 1/60 s make about 1.17 s, enough for a tick that comes once a second. The jump itself does
    // not depend on the frames: 61 seconds pass in the same seventy.
    void Pass(GameRun& run, std::chrono::seconds seconds) {
        clock.Advance(seconds);
        run.loop.Step(70, 1.0f / 60);
    }
};

// Counts one kind of item on the cells a player can use. Despite the name, cells in the Special
// state count as well as Open ones, so an item that ends up on a pot cell is not missed.
int CountOnOpenCells(const Field::MergeFieldState& field, const std::string& id) {
    int count = 0;
    for (const auto& cell : field.cells()) {
        if (!cell || !cell->hasItem() || cell->itemReactive()->descriptor().id != id) continue;
        const auto state = cell->stateReactive();
        if (state == Field::ECellState::Open || state == Field::ECellState::Special) ++count;
    }
    return count;
}

// Item rewards go through the project's one placement gateway: while the merge
// screen lives its field takes them, once it is gone they wait on the pending stack.
TEST_F(MergeScreenScene, ItemRewardsLandOnTheFieldWhileTheScreenLivesAndWaitOnThePendingStackOtherwise) {
    GameRun run(store, registry, dir / "data");
    auto gateway = run.container.Resolve<Orchardy::Scripts::Rewards::MergeFieldPlacementGateway>();
    auto pending = run.container.Resolve<Orchardy::Scripts::Rewards::IPendingRewardService>();
    auto rewards = run.container.Resolve<Orchardy::Scripts::Rewards::IRewardService>();
    // Takes a reward the whole way: register it, grant it, then apply the grant. Where the items
    // end up is left to the gateway, so the same call serves both halves of the test.
    auto grant = [&](int count) {
        rewards->Register(Orchardy::Scripts::Rewards::RewardData("PlantItem1", count, "MergeFieldGeneral"))
            ->Grant(true)
            .ApplyGrant();
    };
    // Before the screen opens there is no field to place on. The gateway's pointer is the switch
    // between the two outcomes tested here.
    EXPECT_EQ(gateway->field, nullptr);

    {
        auto scene = run.OpenMergeScreen();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(gateway->field, scene->Resolve<Field::IMergeFieldService>()) << "the screen lends its field";
        auto state = scene->Resolve<Field::MergeFieldState>();
        // The shipped layout may already hold this item, so the test measures the increase instead
        // of expecting a fixed number.
        const int before = CountOnOpenCells(*state, "PlantItem1");
        const size_t waiting = pending->mergeFieldPendingRewards().size();
        grant(2);
        EXPECT_EQ(CountOnOpenCells(*state, "PlantItem1"), before + 2);
        EXPECT_EQ(pending->mergeFieldPendingRewards().size(), waiting);
        EXPECT_FALSE(gateway->lastGrantWentToPending);
    }

    ASSERT_TRUE(run.Load(Scenes::SceneName::TowerScene));
    // A pointer left behind here would keep the closed screen's field alive and send later rewards
    // to a field nobody sees.
    EXPECT_EQ(gateway->field, nullptr) << "the screen takes its field back when it goes";
    // Measured again after the screen change, so that only the second grant counts. A reward of 2
    // must add two entries, one for each item, not one entry with a count.
    const size_t waiting = pending->mergeFieldPendingRewards().size();
    grant(2);
    EXPECT_EQ(pending->mergeFieldPendingRewards().size(), waiting + 2);
    EXPECT_TRUE(gateway->lastGrantWentToPending);
}

// Bubbles saved with the field come back watched: after a restart one can be
// sold at once and the other runs out, each turning into the expired-bubble reward.
TEST_F(MergeScreenScene, BubblesRestoredWithTheFieldCanBeSoldAndExpire) {
    // Declared ahead of the runs because it must outlive both. The clock also stands still across
    // the restart, so the bubbles come back with their full time left.
    SteppedGameClock time;
    int32_t sold = -1;
    int32_t left = -1;
    {
        GameRun run(store, registry, dir / "data");
        auto scene = run.OpenMergeScreen();
        ASSERT_NE(scene, nullptr);
        auto state = scene->Resolve<Field::MergeFieldState>();
        auto service = scene->Resolve<Field::MergeFieldService>();
        const auto cells = EmptyOpenCells(*state);
        ASSERT_GE(cells.size(), 2u);
        auto& creator = *scene->Resolve<Field::MergeScreenItemCreator>();
        // Each bubble gets 60 seconds. Nothing is saved by hand: leaving the screen below has to
        // store the bubbles along with the field.
        for (Field::HexCell* cell : {cells[0], cells[1]}) service->BubbleItem(*creator.CreateItemAt(*cell, "PlantItem2"), 60);
        sold = cells[0]->index();
        left = cells[1]->index();
        ASSERT_TRUE(run.Load(Scenes::SceneName::TowerScene));
    }

    GameRun run(store, registry, dir / "data");
    auto scene = run.OpenMergeScreen();
    ASSERT_NE(scene, nullptr);
    auto state = scene->Resolve<Field::MergeFieldState>();
    // The reward id comes from the configuration, and the check that it is not empty keeps the
    // comparisons below from matching against nothing.
    const std::string reward = scene->Resolve<Field::MergeFieldConfig>()->expiredBubbleReward;
    ASSERT_FALSE(reward.empty());
    for (int32_t index : {sold, left}) {
        ASSERT_TRUE((*state)[index]->hasItem());
        EXPECT_TRUE((*state)[index]->itemReactive()->isBubbled()) << index;
    }

    // Selling swaps the bubble for the reward in the same cell without waiting for a frame. The
    // other bubble must stay as it was, which shows that the sale touches only the item passed in.
    scene->Resolve<Field::FieldItemActions>()->SellBubble((*state)[sold]->itemReactive());
    ASSERT_TRUE((*state)[sold]->hasItem());
    EXPECT_EQ((*state)[sold]->itemReactive()->descriptor().id, reward);
    EXPECT_TRUE((*state)[left]->itemReactive()->isBubbled());

    // The clock has not moved since the bubbles were made, so 61 seconds take the remaining one
    // just past its 60. That it expires at all proves that its timer was started again after
    // loading.
    time.Pass(run, std::chrono::seconds(61));
    ASSERT_TRUE((*state)[left]->hasItem());
    EXPECT_EQ((*state)[left]->itemReactive()->descriptor().id, reward);
}

// The developer undo/redo history is a debug-console switch: a merge screen
// built without it (as the game starts) keeps none, one built with it keeps a
// bounded history.
TEST_F(MergeScreenScene, TheDeveloperHistoryIsOffUnlessSwitchedOnAndThenBounded) {
    // One settings object serves all three cases. It is changed before each run is built, because
    // the question is what a merge screen makes of the values present when it is created.
    auto settings = std::make_shared<Field::FieldDevHistorySettings>();
    const struct {
        const char* name;
        bool bind;
        bool enabled;
    } cases[] = {{"no switch bound", false, false}, {"switch off", true, false}, {"switch on", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings->enabled = c.enabled;
        settings->length = 3;
        // The callback binds the switch into the project container before it starts. In the first
        // case nothing is bound, which has to give the same result as a switch that is bound but
        // off.
        GameRun run(store, registry, dir / "data", [&](di::Container& project) {
            if (c.bind) project.BindInstance(settings);
        });
        auto scene = run.OpenMergeScreen();
        ASSERT_NE(scene, nullptr);
        auto service = scene->Resolve<Field::MergeFieldService>();
        auto state = scene->Resolve<Field::MergeFieldState>();
        // Selections by tap are developer-history commands.
        for (const auto& cell : state->cells())
            if (cell && cell->hasItem()) service->SelectItem(cell->itemReactive(), true);
#ifdef FENNWICK_DEV_TOOLS
        EXPECT_EQ(service->isDevHistoryEnabled(), c.enabled);
        // Each occupied cell was selected once, yet with length set to 3 only three commands may
        // remain. With the switch off the count is 0, and UndoDev must accordingly report that it
        // had nothing to undo.
        EXPECT_EQ(service->commandDevHistory().historyCount(), c.enabled ? 3u : 0u);
        EXPECT_EQ(service->UndoDev(), c.enabled);
#endif
        ASSERT_TRUE(run.Load(Scenes::SceneName::TowerScene));
    }
}

// What the player can see of one cell; equal snapshots are equal fields.
struct CellView {
    int32_t index;
    Field::ECellState state;
    std::string itemId;
    bool bubbled;
    // Holds -1 for a cell without a generator, so that a generator with no charges left, which
    // gives 0, is not mistaken for a plain item or an empty cell.
    int32_t charges;
    // The defaulted comparison covers each member, so a member added later takes part in the undo
    // check without further work.
    bool operator==(const CellView&) const = default;
};

std::vector<CellView> View(const Field::MergeFieldState& field) {
    std::vector<CellView> cells;
    for (const auto& cell : field.cells()) {
        if (!cell) continue;
        const auto& item = cell->itemReactive();
        // A dynamic_cast of a null pointer yields null, so an empty cell needs no branch of its
        // own: it is recorded with an empty id, not bubbled and with -1 charges.
        auto* generator = dynamic_cast<Field::GeneratorFieldItem*>(item.get());
        cells.push_back({cell->index(), cell->stateReactive(), item ? item->descriptor().id : "",
                         item && item->isBubbled(), generator ? generator->charges() : -1});
    }
    return cells;
}

// Hundreds of seeded random taps, drags, sales, deletes, bubbles, boosters and
// undos through the merge screen's own scene container, with time passing.
// After every action: no item is on two cells or lost without a reason, the
// level-locked cells are as the layout left them, no balance is negative, and
// an undo puts the field and the coins back exactly.
TEST_F(MergeScreenScene, SeededRandomPlayKeepsTheFieldsInvariants) {
    SteppedGameClock time;
    GameRun run(store, registry, dir / "data");
    auto scene = run.OpenMergeScreen();
    ASSERT_NE(scene, nullptr);
    auto state = scene->Resolve<Field::MergeFieldState>();
    auto service = scene->Resolve<Field::MergeFieldService>();
    auto rules = scene->Resolve<Field::GeneratorRules>();
    auto actions = scene->Resolve<Field::FieldItemActions>();
    auto boosters = scene->Resolve<Field::FieldBoosters>();
    auto& creator = *scene->Resolve<Field::MergeScreenItemCreator>();
    auto wallet = run.container.Resolve<Orchardy::Scripts::Rewards::ICurrencyService>();
    // Tops up energy and gems beforehand, so that the random play can go on spending instead of
    // being refused for lack of balance early on.
    wallet->energyStorage().Add(2000, "test");
    wallet->gemsStorage().Add(500, "test");

    std::vector<Field::HexCell*> cells;
    // Remembers which item object sits on each level-locked cell. Comparing the pointer later is
    // stricter than comparing ids, as it also notices an item swapped for an equal one.
    std::map<int32_t, Field::FieldItem*> locked;
    for (const auto& cell : state->cells()) {
        if (!cell) continue;
        cells.push_back(cell.get());
        if (cell->isLvlBlockedReactive()) locked[cell->index()] = cell->itemReactive().get();
    }
    ASSERT_FALSE(locked.empty()) << "the shipped layout has level-locked sectors";

    // Items come and go only through what the streams announce.
    int produced = 0, merged = 0, collected = 0;
    const auto& streams = service->streams();
    // Declared after the counters, which the handlers below capture by reference, and so destroyed
    // before them.
    rx::CompositeDisposable subs;
    // An announcement without an occupied cell means that no new item reached the field, so it
    // must not be counted. The split and clone handlers test their new cells for the same reason.
    streams.itemsProducedCommandRx.Subscribe([&](const Field::ItemProducedData& d) { produced += d.occupiedCell ? 1 : 0; }).AddTo(subs);
    streams.cellItemsMergedRx.Subscribe([&](const auto&) { ++merged; }).AddTo(subs);
    streams.currencyCollectedRx.Subscribe([&](const auto&) { ++collected; }).AddTo(subs);
    streams.itemSplitDoneRx.Subscribe([&](const Field::SplitDoneData& d) {
        produced += (d.firstNewCell ? 1 : 0) + (d.secondNewCell ? 1 : 0);
    }).AddTo(subs);
    streams.itemClonedRx.Subscribe([&](const Field::ClonedData& d) { produced += d.newCell ? 1 : 0; }).AddTo(subs);

    // Collects the items by address and checks two rules along the way: a failed insert means that
    // one item sits on two cells, and each item's own coordinates must agree with its cell's.
    // Running it before and after an action therefore checks the field as well as counting it.
    auto itemsOnField = [&] {
        std::set<Field::FieldItem*> items;
        for (Field::HexCell* cell : cells) {
            if (!cell->hasItem()) continue;
            EXPECT_TRUE(items.insert(cell->itemReactive().get()).second) << "an item on two cells";
            EXPECT_EQ(cell->itemReactive()->coordinates, cell->coordinates()) << "an item that does not know its cell";
        }
        return items;
    };
    auto coins = [&] { return wallet->coinStorage().promisedAmount(); };

    // The fixed seed makes a failure repeatable from its action number. Each draw depends on those
    // before it, so adding, removing or reordering a single random call changes the whole play
    // that follows.
    platform::Random random(20261227);
    // The upper bound of Range is exclusive, as its use as an index shows: with 50 cells it yields
    // 0 to 49.
    auto anyCell = [&]() -> Field::HexCell* { return cells[random.Range(0, static_cast<int>(cells.size()))]; };
    // Tries twenty random cells and gives up with null, which does not prove that the field is
    // empty. The caller answers null by seeding an item, so a sparse field fills up again.
    auto openItemCell = [&]() -> Field::HexCell* {
        for (int tries = 0; tries < 20; ++tries) {
            Field::HexCell* cell = anyCell();
            const auto s = cell->stateReactive();
            if (cell->hasItem() && (s == Field::ECellState::Open || s == Field::ECellState::Special)) return cell;
        }
        return nullptr;
    };
    const char* seeds[] = {"PlantItem1", "PlantItem2", "StoneItem1", "FlowerItem1", "CoinCurrency1", "SplitterBooster1",
                           "ClonerBooster1"};

    std::map<std::string, int> done;
    constexpr int kActions = 600;
    for (int step = 0; step < kActions; ++step) {
        SCOPED_TRACE(testing::Message() << "action " << step);
        const auto before = itemsOnField();
        const auto viewBefore = View(*state);
        const int32_t coinsBefore = coins();
        // The stream handlers only ever add, so the counters have to start each action at zero for
        // the balance below to describe that action alone.
        produced = merged = collected = 0;
        int removed = 0, restored = 0, oneShotsSpent = 0;
        bool undoable = false;

        Field::HexCell* cell = openItemCell();
        // Values run from 0 to 9: three of them tap, three drag, and one each goes to selling or
        // deleting, bubbling, acting on a bubble and using a booster. When 6 or 7 meets an
        // unsuitable item, no branch applies and the step changes nothing, which the balance must
        // confirm as well.
        const int kind = random.Range(0, 10);
        if (!cell) {
            Field::HexCell* empty = state->TryGetFirstEmptyCell();
            // Items made directly by the creator are added to produced by hand, because the
            // balance has no other source for them. The booster branch does the same.
            if (empty) creator.CreateItemAt(*empty, seeds[random.Range(0, 7)]), ++produced, ++done["seed"];
        } else if (kind <= 2) {
            // A copy of the shared pointer, not a reference, because the tap may take the item off
            // its cell. It keeps the old item alive for the comparison that follows.
            const auto item = cell->itemReactive();
            rules->TriggerItem(cell->itemReactive());
            const bool generator = item->descriptor().type == Field::EItemType::Generator;
            // A generator no longer on its cell after the tap has used itself up. Starting with 40
            // items, one that releases a single item and vanishes gives 40 + 1 - 1, so the count
            // stays at 40.
            if (generator && cell->itemReactive() != item) ++oneShotsSpent;
            ++done["tap"];
        } else if (kind <= 5) {
            // The target may be any cell, including the item's own, an occupied or a locked one,
            // so refused moves are tested along with valid ones. Clearing the captured item
            // afterwards keeps a refused drag from leaking into the next action.
            state->capturedItem().SetValue(cell->itemReactive());
            service->MoveCapturedItemToTargetCell(anyCell());
            state->capturedItem().SetValue(nullptr);
            ++done["drag"];
        } else if (kind == 6 && cell->itemReactive()->descriptor().type == Field::EItemType::Item) {
            // Only the delete is counted by hand. A sale has to show up through the collected
            // stream; if it removed the item without announcing it, the balance would be one
            // short.
            if (random.Chance(0.5)) {
                actions->Sell(cell->itemReactive());
            } else {
                actions->Remove(cell->itemReactive(), true);
                ++removed;
            }
            undoable = true;
            ++done["sell or delete"];
        } else if (kind == 7 && !cell->itemReactive()->isBubbled() &&
                   cell->itemReactive()->descriptor().type == Field::EItemType::Item) {
            // Zero-second bubbles too: they end at the first tick.
            service->BubbleItem(*cell->itemReactive(), random.Chance(0.2) ? 0 : random.Range(5, 60));
            ++done["bubble"];
        } else if (kind == 8) {
            // Searches the whole field instead of using the cell already picked, since bubbles are
            // few and this action would otherwise seldom find one. Neither outcome adjusts a
            // counter: selling and popping are both expected to leave one item in the cell.
            std::vector<Field::HexCell*> bubbled;
            for (Field::HexCell* c : cells)
                if (c->hasItem() && c->itemReactive()->isBubbled()) bubbled.push_back(c);
            if (!bubbled.empty()) {
                Field::HexCell* target = bubbled[random.Range(0, static_cast<int>(bubbled.size()))];
                if (random.Chance(0.5))
                    actions->SellBubble(target->itemReactive());
                else
                    actions->TryPopBubble(target->itemReactive());
                ++done["bubble action"];
            }
        } else if (kind == 9) {
            // A booster from a reward, used on a random target.
            Field::HexCell* empty = state->TryGetFirstEmptyCell();
            auto booster = empty ? std::dynamic_pointer_cast<Field::BoosterFieldItem>(creator.CreateItemAt(
                                       *empty, random.Chance(0.5) ? "SplitterBooster1" : "ClonerBooster1"))
                                 : nullptr;
            produced += booster ? 1 : 0;
            // Without a target the booster simply stays on the field, already counted as produced.
            const auto targets = booster ? boosters->ResolveBoosterTargets(*booster) : std::vector<Field::HexCell*>{};
            if (!targets.empty()) {
                Field::HexCell* target = targets[random.Range(0, static_cast<int>(targets.size()))];
                if (booster->descriptor().categoryId == "SplitterBooster")
                    boosters->Split(target->itemReactive(), booster);
                else if (booster->descriptor().categoryId == "ClonerBooster")
                    boosters->Clone(target->itemReactive(), booster);
                // Splitting uses up the target and the booster, cloning only the booster. From 40
                // items, a split gives 40 + 1 booster + 2 halves - 2 = 41, and a clone gives 40 +
                // 1 booster + 1 copy - 1 = 41.
                removed += 1 + (booster->descriptor().categoryId == "SplitterBooster" ? 1 : 0);
                ++done["booster"];
            }
        }
        // Only a sale or a delete sets undoable, since the snapshot must belong to the very action
        // being undone. The returning item is counted as restored, which cancels the one that was
        // collected or removed.
        if (undoable && random.Chance(0.5)) {
            ASSERT_TRUE(service->Undo());
            EXPECT_EQ(View(*state), viewBefore) << "an undo puts the field back exactly";
            EXPECT_EQ(coins(), coinsBefore) << "and the coins";
            ++restored;
            ++done["undo"];
        }

        // The balance over one action: whatever is on the field now must follow from what was
        // there and what was counted. A drag that merges two of 40 items gives 40 - 1 = 39. An
        // item that appears or vanishes unannounced breaks the sum at the action that caused it.
        const auto after = itemsOnField();
        EXPECT_EQ(static_cast<int>(after.size()),
                  static_cast<int>(before.size()) + produced - merged - collected - removed + restored - oneShotsSpent);
        for (const auto& [index, item] : locked)
            ASSERT_EQ((*state)[index]->itemReactive().get(), item) << "a level-locked cell changed";
        // Both amounts are checked because a promise can be spent or granted ahead of the visible
        // balance, so one could drop below zero while the other still looks right.
        for (auto* currency : {static_cast<Orchardy::Scripts::Rewards::ICurrencyStorage*>(&wallet->coinStorage()),
                               static_cast<Orchardy::Scripts::Rewards::ICurrencyStorage*>(&wallet->gemsStorage()),
                               static_cast<Orchardy::Scripts::Rewards::ICurrencyStorage*>(&wallet->energyStorage())}) {
            ASSERT_GE(currency->amount(), 0) << currency->id();
            ASSERT_GE(currency->promisedAmount(), 0) << currency->id();
        }
        // EXPECT failures do not stop the loop by themselves. Ending it here keeps the report on
        // the first bad action, named by the trace above, instead of hundreds that merely follow
        // from it.
        if (testing::Test::HasFailure()) break;

        // A second passes; bubbles that run out turn into their reward in place.
        const auto beforeTime = itemsOnField().size();
        // The action's own counts are settled by now, so the counter starts over for the items
        // that arrive while the second passes. A bubble that ends is replaced in its cell and does
        // not alter the number.
        produced = 0;
        time.Pass(run, std::chrono::seconds(1));
        EXPECT_EQ(itemsOnField().size(), beforeTime + static_cast<size_t>(produced));
    }
    // Guards the test itself: at least six of each kind must have happened, or the invariants were
    // hardly put to the question. Changing the seed or the shares of the actions may make this
    // fail with the game still correct.
    for (const char* kind : {"tap", "drag", "sell or delete", "undo", "bubble", "bubble action", "booster"})
        EXPECT_GT(done[kind], 5) << kind;
}


// Puts the items of the board's first order on the pot cells and lets the orders see them.
std::shared_ptr<Orders::OrderData> PrepareFirstOrder(GameRun& run, di::Container& scene) {
    auto orders = scene.Resolve<Orders::IOrdersService>();
    auto state = scene.Resolve<Field::MergeFieldState>();
    auto& creator = *scene.Resolve<Field::MergeScreenItemCreator>();
    // An empty board gives null, which the caller has to check before using the order.
    if (orders->ordersRx().Count() == 0) return nullptr;
    auto order = orders->ordersRx().begin()->second;
    // Goes through all pot cells, not just as many as the order needs, so that a leftover item on
    // a spare pot cannot disturb the match. An order with two requirements leaves the third and
    // later pots empty.
    for (size_t i = 0; i < state->specialCells().size(); ++i) {
        Field::HexCell* pot = state->specialCells()[i];
        if (pot->hasItem()) pot->itemReactive(nullptr);
        if (i < order->requirements.size()) creator.CreateItemAt(*pot, order->requirements[i].itemConfig().descriptor.id);
    }
    run.loop.Step(1, 1.0f / 60);
    return order;
}

// A tap on the active pot brews the prepared order; the brewing goes on after a
// restart, and a return to the app after its end completes the order at that end.
TEST_F(MergeScreenScene, ABrewingGoesOnAfterARestartAndEndsOnAppResume) {
    SteppedGameClock time;
    using MergeScreen::Tools::PotTableService;
    int32_t orderId = -1;
    Orchardy::Scripts::Core::DateTime end{};
    {
        GameRun run(store, registry, dir / "data");
        // Unlocks pot 0 before the screen loads, because the pot table is expected to have it as
        // the active pot as soon as the scene stands.
        run.container.Resolve<MergeScreen::Tools::IPlayerInventoryService>()->SetPotLockState(
            0, MergeScreen::Tools::EToolLockState::Unlocked);
        ASSERT_TRUE(run.Load(Scenes::SceneName::MergeScreenScene));
        auto scene = run.SceneContainer("MergeScreenScene");
        ASSERT_NE(scene, nullptr);
        auto table = scene->Resolve<MergeScreen::Tools::IPotTableService>();
        EXPECT_EQ(table.get(), static_cast<MergeScreen::Tools::IPotTableService*>(scene->Resolve<PotTableService>().get()));
        EXPECT_NE(scene->TryResolve<Orders::OrderRemovalPresenterRegistry>(), nullptr);
        ASSERT_NE(table->activePotRx().Value(), nullptr);
        EXPECT_EQ(table->activePotRx().Value()->posIndex(), 0);
        auto order = PrepareFirstOrder(run, *scene);
        ASSERT_NE(order, nullptr);
        // Five seconds pass before the screen is left, so a brewing of more than ten is sure to be
        // still running when it is saved.
        ASSERT_GT(order->EvaluateCraftTime(), std::chrono::seconds(10)) << order->ToString();
        ASSERT_NE(run.container.TryResolve<Orchardy::Scripts::Analytics::IMergeScreenAnalyticReporter>(), nullptr);
        std::vector<std::string> events;
        auto tracked = run.container.Resolve<Orchardy::Scripts::Analytics::AnalyticService>()->OnEventTrack(
            [&events](const Orchardy::Scripts::Analytics::AnalyticEventData& event) { events.push_back(event.eventName); });
        ASSERT_EQ(table->TriggerActivePot(), MergeScreen::Tools::EPotInteractionStatus::TriggerCraft);
        // The report is checked after a few frames rather than straight after the tap. Counting
        // exactly one event rules out both a missing and a doubled report.
        run.loop.Step(3, 1.0f / 60);
        EXPECT_EQ(std::count(events.begin(), events.end(), "order_brewing"), 1);
        EXPECT_EQ(order->status(), Orders::EOrderStatus::InProgress);
        for (Field::HexCell* pot : scene->Resolve<Field::MergeFieldState>()->specialCells()) EXPECT_FALSE(pot->hasItem());
        orderId = order->id();
        // Taken as a point in time, not as a remaining duration, so it can be compared after the
        // restart no matter how much time has passed in between.
        end = table->potionCraftEventsRx()[0]->timer().endTime();
        time.Pass(run, std::chrono::seconds(5));
        ASSERT_TRUE(run.Load(Scenes::SceneName::TowerScene));
    }
    GameRun run(store, registry, dir / "data");
    ASSERT_TRUE(run.Load(Scenes::SceneName::MergeScreenScene));
    auto scene = run.SceneContainer("MergeScreenScene");
    ASSERT_NE(scene, nullptr);
    auto table = scene->Resolve<MergeScreen::Tools::IPotTableService>();
    std::shared_ptr<Orders::OrderData> order;
    ASSERT_TRUE(scene->Resolve<Orders::IOrdersService>()->ordersRx().TryGet(orderId, order));
    EXPECT_EQ(order->status(), Orders::EOrderStatus::InProgress);
    ASSERT_EQ(table->potionCraftEventsRx().Count(), 1u);
    const auto brewing = table->potionCraftEventsRx()[0];
    // Compares pointers: the restored brewing must refer to the very order on the board, or
    // completing the brewing would change a copy that the board never sees.
    EXPECT_EQ(brewing->orderData(), order);
    EXPECT_EQ(brewing->potData()->posIndex(), 0);
    EXPECT_EQ(brewing->timer().endTime(), end) << "the same end on the game clock";

    // Away past the end: the pause saves, the resume reloads the record.
    run.loop.SetPaused(true);
    // Works out the jump from the current time so that it lands 30 seconds past the end. With a 60
    // second brewing of which 5 have gone, the clock moves by 55 + 30 = 85 seconds.
    time.clock.Advance(end - ServerTime::UtcNow() + std::chrono::seconds(30));
    run.loop.SetPaused(false);
    EXPECT_EQ(order->status(), Orders::EOrderStatus::Completed);
    // The completion must carry the brewing's own end and not the moment of the return, which is
    // 30 seconds later.
    EXPECT_EQ(order->statusUpdateTimestamp(), end);
    time.Pass(run, std::chrono::seconds(1));
    EXPECT_TRUE(brewing->potData()->isCompleted()) << "the claim lock keeps the pot until the claim";
    // Completing does not remove the brewing; it remains on the table, with its pot marked
    // completed, for as long as the order is unclaimed.
    EXPECT_EQ(table->potionCraftEventsRx().Count(), 1u);
}


// Items dropped on the flask fill it; the break's loot waits through a restart
// and, handed out, reaches the pending rewards; the flask is ready again after the next start.
TEST_F(MergeScreenScene, TheFlasksLootSurvivesARestartAndLandsOnThePendingStack) {
    using MergeScreen::Tools::FlaskTool;
    // Copies of the rewards, kept outside the runs so that the second one can work out how many
    // units to expect without asking the flask it is testing.
    std::vector<Orchardy::Scripts::Rewards::PendingRewardData> loot;
    {
        GameRun run(store, registry, dir / "data");
        // The flask comes from the project container, so it can be reached before the merge screen
        // is open and, in the later runs, without opening it at all.
        auto flask = run.container.Resolve<FlaskTool>();
        EXPECT_EQ(flask.get(), dynamic_cast<FlaskTool*>(run.container.Resolve<Field::IFieldFlask>().get()));
        ASSERT_TRUE(run.Load(Scenes::SceneName::MergeScreenScene));
        auto scene = run.SceneContainer("MergeScreenScene");
        ASSERT_NE(scene, nullptr);
        auto state = scene->Resolve<Field::MergeFieldState>();
        auto config = scene->Resolve<Field::MergeFieldConfig>();
        auto actions = scene->Resolve<Field::FieldItemActions>();
        auto& creator = *scene->Resolve<Field::MergeScreenItemCreator>();
        // The dearest plain item the flask takes, fed until the first stage is reached.
        const Field::ItemConfig* food = nullptr;
        for (const auto& [id, item] : config->itemConfigs()) {
            if (item->descriptor.type != Field::EItemType::Item || !item->data || item->data->valuability <= 0) continue;
            // A throwaway item that never touches the field, made only to ask the flask whether it
            // would accept this kind. Of those accepted the most valuable wins, and on a tie the
            // first one found, which keeps the feeding short.
            Field::FieldItem probe(item->descriptor, {});
            if (flask->GetFeedStatus(probe) != FlaskTool::EFeedStatus::Succes) continue;
            if (!food || item->data->valuability > food->data->valuability) food = item.get();
        }
        ASSERT_NE(food, nullptr);
        // Free cells are looked up anew each round, since feeding takes the item off the field and
        // the earlier list may be out of date. The limit of 200 ends the loop if the stage never
        // rises, and the check after it then reports that.
        for (int fed = 0; fed < 200 && flask->stage() < 1; ++fed) {
            auto cells = EmptyOpenCells(*state);
            ASSERT_FALSE(cells.empty());
            state->capturedItem().SetValue(creator.CreateItemAt(*cells[0], food->descriptor.id));
            ASSERT_EQ(actions->TryToFeedFlaskWithCapturedItem(), FlaskTool::EFeedStatus::Succes);
        }
        ASSERT_GE(flask->stage(), 1);
        // The loot is prepared before the break, while the flask still has its stage; the lines
        // below read it from the broken flask.
        flask->PrepareLootHelperData();
        flask->Break();
        ASSERT_EQ(flask->state(), FlaskTool::ESate::Broken);
        // Picks the first bonus by index, as a player's choice would. The same variant is added to
        // the expected loot below, and the two have to stay in step or the counts will differ.
        flask->lootHelperData()->pickedBonusRewards = std::vector<int32_t>{0};
        loot = flask->lootHelperData()->rewards;
        loot.push_back(flask->lootHelperData()->bonusRewardVariants[0]);
        ASSERT_TRUE(run.Load(Scenes::SceneName::TowerScene));
    }
    {
        GameRun run(store, registry, dir / "data");
        auto flask = run.container.Resolve<FlaskTool>();
        EXPECT_EQ(flask->state(), FlaskTool::ESate::Broken);
        EXPECT_GE(flask->stage(), 1) << "shown at the stage of the break";
        EXPECT_EQ(flask->breaksCount(), 1);
        auto pending = run.container.Resolve<Orchardy::Scripts::Rewards::IPendingRewardService>();
        const auto before = pending->mergeFieldPendingRewards().size();
        flask->ApplyToPendingRewards();
        // The pending stack holds one entry for each unit, not for each reward: rewards of 2 and 3
        // make 5 entries. The expected increase is therefore the sum of the counts.
        size_t units = 0;
        for (const auto& reward : loot) units += static_cast<size_t>(reward.count);
        EXPECT_EQ(pending->mergeFieldPendingRewards().size(), before + units);
        // No screen is open in this run, so leaving one cannot save the result; without this call
        // the next run would find the flask broken again.
        run.container.Resolve<ISaveService>()->SaveAll(ESaveLoadReason::AppPause);
    }
    GameRun run(store, registry, dir / "data");
    auto flask = run.container.Resolve<FlaskTool>();
    // State, stage and loot are back at the beginning, while the number of breaks stays at 1, so
    // handing out the loot resets the flask without wiping its history.
    EXPECT_EQ(flask->state(), FlaskTool::ESate::Normal);
    EXPECT_EQ(flask->stage(), 0);
    EXPECT_FALSE(flask->lootHelperData());
    EXPECT_EQ(flask->breaksCount(), 1);
}

// The timed events are the game's own: a running cup round and a vitrage run
// put their rewards on the screen's orders once the screen binds them, and
// take them off no more once the screen has gone.
TEST_F(MergeScreenScene, TheTimedEventsWatchTheScreenFromItsLoadedRecordsUntilItGoes) {
    GameRun run(store, registry, dir / "data");
    auto cup = run.container.Resolve<Orchardy::Scripts::Events::StarlightCup::StarlightCupSpecialEvent>();
    auto vitrage = run.container.Resolve<Orchardy::Scripts::Events::Vitrage::VitrageSpecialEvent>();
    ASSERT_NE(run.container.TryResolve<Orchardy::Scripts::Events::HatTrick::IHatTrickSpecialEvent>(), nullptr);
    ASSERT_NE(run.container.TryResolve<Orchardy::Scripts::Events::SeasonPass::ISeasonPassSpecialEvent>(), nullptr);
    cup->Activate();
    cup->StartNewRound("balloon_sunrise");
    vitrage->Activate();
    // The vitrage does not become active within the Activate call but some frames later, so it
    // gets up to 600 of them. Both events must be running before the screen opens, because the
    // test is about orders that get their rewards when the scene binds them.
    for (int frame = 0; frame < 600 && !vitrage->isEventActiveRx().Value(); ++frame) run.loop.Step(1, 1.0f / 60);
    ASSERT_TRUE(cup->isEventActiveRx().Value());
    ASSERT_TRUE(vitrage->isEventActiveRx().Value()) << "the vitrage read its shipped picture list";
    auto scene = run.OpenMergeScreen();
    ASSERT_NE(scene, nullptr);
    auto orders = scene->Resolve<Orders::IOrdersService>();
    ASSERT_GT(orders->ordersRx().Count(), 0u);
    // Each order has to carry both rewards at once, which shows that one event adding its reward
    // does not displace the other's.
    for (const auto& [id, order] : orders->ordersRx()) {
        EXPECT_NE(order->reward().Find<Orders::StarlightCupPointsOrderReward>(), nullptr) << order->ToString();
        EXPECT_NE(order->reward().Find<Orders::VitrageCurrencyOrderReward>(), nullptr) << order->ToString();
    }
    // Drops the test's own hold on the scene container before the screen changes, so that it is
    // not what keeps the container alive afterwards.
    scene.reset();
    ASSERT_TRUE(run.Load(Scenes::SceneName::TowerScene));
    cup->ClaimRound();  // with the screen gone, the cup touches no orders
    // The round is marked as claimed in the event's saved data even without a screen, so the claim
    // does not depend on there being orders to clean up.
    EXPECT_TRUE(cup->saveData().roundData->isClaimed);
}

} // namespace
