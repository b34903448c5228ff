/*
 * Plays the merge screen in a headless game: content, bindings and static data are brought up,
 * scenes are loaded through the scene service, and results are read from the scene and project
 * containers. The restart tests run the game twice over the store, registry and data folder of one
 * fixture, with the first run in a block of its own so that it is gone before the second starts.
 * Leaving for the tower scene is the step that makes the merge screen save. Waits step the frame
 * loop up to a limit, so a stuck load ends in a failed check.
 */
#include "GameStart.h"

#include "core/install/BootstrapInstaller.h"
#include "core/install/InstallerSupport.h"
#include "core/install/MergeScreenInstaller.h"
#include "core/loading/ELoadingState.h"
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
#include "merge_field/service/MergeFieldService.h"
#include "orders/OrderData.h"
#include "orders/OrderServiceFacade.h"
#include "orders/OrdersService.h"
#include "orders/storage/ItemStorageService.h"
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
#include "ui/reporting/GlobalEventSystem.h"
#include "ui/windows/WindowComponents.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace Orchardy::Scripts::Core;
namespace Field = Orchardy::Scripts::MergeField;
namespace Orders = Orchardy::Scripts::Orders;
using Orchardy::Scripts::Data::IStaticDataService;

using installtest::Assets;
using installtest::PrepareInstaller;

// Builds a content system that reads from the caller's root folder, which lets a test put its own
// asset in place of a shipped one. It still has to be initialised by the caller.
std::shared_ptr<platform::content::ContentSystem> ContentOver(platform::FrameLoop& loop, const std::filesystem::path& root,
                                                              const std::filesystem::path& dataDir, const nlohmann::json& json) {
    std::vector<std::string> problems;
    auto settings = platform::content::ContentSettings::FromJson(json, &problems);
    // A fatal ASSERT cannot be used in a function that returns a value, so settings with problems
    // mark the test as failed and the system is built all the same.
    EXPECT_TRUE(problems.empty());
    auto transport = platform::content::ContentSystem::MakeTransport(settings, loop, root, nullptr);
    return std::make_shared<platform::content::ContentSystem>(loop, settings, root, dataDir, std::move(transport));
}

// One run of the whole game, headless, on the given save store: shipped
// tables and content, the scene manager and the view inputs, the project
// container started and the static data loaded.
struct GameRun {
    // The order of the members matters. The loop comes first because the scheduler, UI and scene
    // manager are built on it; the container comes last, after the objects its bindings use.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::ui::UiSystem ui{loop};
    platform::scene::SceneManager scenes{loop};
    std::shared_ptr<platform::content::ContentSystem> content;
    BootstrapInstaller installer;
    di::Container container;

    // The steps depend on each other: the installer is prepared with initialised content, the
    // container starts after its bindings are in, and the static data loads after the start. A
    // test body therefore begins with the tables loaded.
    GameRun(const std::shared_ptr<platform::prefs::IPreferences>& store, PersistentRegistry& registry,
            const std::filesystem::path& dataDir) {
        content = installtest::ShippedContent(loop, dataDir);
        auto init = content->Initialize();
        // At most 600 frames of 1/60 second, which is ten seconds of game time; the loop ends as
        // soon as the initialisation is done.
        for (int frame = 0; frame < 600 && !init.IsDone(); ++frame) loop.Step(1, 1.0f / 60);
        EXPECT_TRUE(content->isInitialized());

        PrepareInstaller(installer, loop, scenes, registry, store, content);
        installer.InstallBindings(container);
        container.Start(loop);

        auto data = container.Resolve<IStaticDataService>();
        // Up to 1200 frames, twenty seconds of game time, as the tables load over several steps of
        // the loop.
        for (int frame = 0; frame < 1200 && data->loadingState().Value() != ELoadingState::Loaded; ++frame)
            loop.Step(1, 1.0f / 60);
        EXPECT_EQ(data->loadingState().Value(), ELoadingState::Loaded);
    }

    // The body of a destructor runs before its members are destroyed, so the services are disposed
    // while the loop, scenes and content still exist.
    ~GameRun() { container.Dispose(); }

    // Through the scene service, as the game changes screens; true once it ended well.
    bool Load(Scenes::SceneName scene) {
        auto load = container.Resolve<Scenes::ISceneService>()->Load(scene, true, false);
        // A load still pending after 600 frames makes the result false, just like one that failed.
        for (int frame = 0; frame < 600 && !load.IsCompleted(); ++frame) loop.Step(1, 1.0f / 60);
        return load.IsCompletedSuccessfully();
    }

    // Gives null when no scene of that name is loaded, which is how the tests see that a screen
    // has closed. The result shares ownership, so a caller that holds on to it keeps the container
    // alive after the scene is gone.
    std::shared_ptr<di::Container> SceneContainer(const char* name) {
        platform::scene::Scene* scene = scenes.GetSceneByName(name);
        return scene ? scene->containerAs<di::Container>() : nullptr;
    }
};

// A chain of plain items with a second level that the fresh field has not unlocked yet.
const Field::ItemCategoryConfig* UntouchedChain(const Field::MergeFieldConfig& config,
                                                const Field::IItemProgressServiceFacade& progress) {
    for (const auto& category : config.categoryConfigs) {
        // At least two levels are needed because the caller merges two items of level 1 into one
        // of level 2.
        if (category->type != Field::EItemType::Item || category->itemConfigs.size() < 2) continue;
        auto state = progress.categoryStates().find(category->id);
        // A chain without a recorded state is passed over, not taken as untouched. A highest level
        // of 1 qualifies and 2 does not, so a level 2 found later must come from the merge. The
        // pointer returned belongs to the configuration, which has to outlive it.
        if (state != progress.categoryStates().end() && state->second->maxUnlockedLvl() < 2) return category.get();
    }
    return nullptr;
}

std::vector<Field::HexCell*> EmptyOpenCells(const Field::MergeFieldState& field) {
    std::vector<Field::HexCell*> cells;
    // Entries may be null, and an open cell can still be blocked by level, so both are tested
    // besides the missing item. The pointers belong to the field and end with its scene.
    for (const auto& cell : field.cells())
        if (cell && !cell->hasItem() && cell->stateReactive() == Field::ECellState::Open && !cell->isLvlBlockedReactive())
            cells.push_back(cell.get());
    return cells;
}

struct MergeScreenScene : testing::Test {
    testsupport::TempDir dir;
    // Store and registry sit in the fixture, outside GameRun, so a second run in the same test
    // finds what the first one left. The framework makes a new fixture for each test, so saves do
    // not leak from one test to the next.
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
    // The cast is needed because an interface base may lie at another address than the object
    // itself. Equal pointers then show that interface and class resolve to one shared instance;
    // two instances would let readers and writers see different fields.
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
    // Compares the pointers, so the scene must hand out the project's own instance and not an
    // equal copy.
    EXPECT_EQ(scene->Resolve<Field::MergeFieldConfig>(), run.container.Resolve<Field::MergeFieldConfig>())
        << "the one configuration asset of the project";
    EXPECT_EQ(run.container.TryResolve<Field::MergeFieldService>(), nullptr) << "the field lives with its scene only";

    EXPECT_TRUE(service->isInitialised().Value());
    ASSERT_NE(scene->TryResolve<Field::GeneratorRules>(), nullptr);
    EXPECT_EQ(state->cellCount(), std::make_pair(run.container.Resolve<Field::MergeFieldConfig>()->gridWidth,
                                                 run.container.Resolve<Field::MergeFieldConfig>()->gridHeight));
    // Counts the layout cells that name an item; cells with an empty id are part of the layout but
    // start without one.
    size_t layoutItems = 0;
    for (const auto& [offset, cell] : run.container.Resolve<IStaticDataService>()->mergeFieldConfig().cells())
        if (!cell.itemId.empty()) ++layoutItems;
    const auto onField = std::count_if(state->cells().begin(), state->cells().end(),
                                       [](const auto& cell) { return cell && cell->hasItem(); });
    // Without this check an empty layout and an empty field would agree as 0 == 0.
    EXPECT_GT(layoutItems, 0u);
    EXPECT_EQ(static_cast<size_t>(onField), layoutItems) << "a fresh field starts with the layout's items";

    // Leaving the screen takes the field with it.
    std::weak_ptr<Field::MergeFieldService> gone = service;
    // The weak pointer can expire only when the test's own references are gone too. The scene
    // container is among them, since it holds the field service.
    service.reset(), state.reset(), tracker.reset(), scene.reset();
    ASSERT_TRUE(run.Load(Scenes::SceneName::TowerScene));
    EXPECT_EQ(run.SceneContainer("MergeScreenScene"), nullptr);
    EXPECT_TRUE(gone.expired());
}

// The merge screen loads its records before its services start and saves them
// when it goes: a merge made in one run is on the field of the next, and the
// game-wide progress remembers the level the merge unlocked.
TEST_F(MergeScreenScene, AMergeIsOnTheFieldAfterLeavingTheScreenAndRestarting) {
    // Ids and indexes are kept as plain values outside the block, because the cells, items and
    // containers of the first run end with it.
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
            // The index is a level counted from 1, not a position: [1] is the first item and [2]
            // the one that two of them merge into. UntouchedChain made sure that level 2 exists.
            mergedId = (*chain)[2].descriptor.id;
            const auto cells = EmptyOpenCells(*state);
            // One cell is needed for each half of the pair.
            ASSERT_GE(cells.size(), 2u);
            sourceIndex = cells[0]->index();
            targetIndex = cells[1]->index();
            auto& creator = *scene->Resolve<Field::MergeScreenItemCreator>();
            const std::string first = (*chain)[1].descriptor.id;
            auto source = creator.CreateItemAt(*cells[0], first);
            // Both cells get the same item id, which is what makes the move below a merge.
            creator.CreateItemAt(*cells[1], first);

            // The move acts on the captured item, so that has to be set first. Moving it onto the
            // cell with its twin leaves one level 2 item in the target cell and nothing in the
            // source cell.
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

    // A new game with new containers: what it knows of the merge can only have come through what
    // the fixture keeps.
    GameRun run(store, registry, dir / "data");
    ASSERT_TRUE(run.Load(Scenes::SceneName::MergeScreenScene));
    auto scene = run.SceneContainer("MergeScreenScene");
    ASSERT_NE(scene, nullptr);
    auto state = scene->Resolve<Field::MergeFieldState>();
    ASSERT_TRUE((*state)[targetIndex]->hasItem()) << "the merged item was saved when the screen closed";
    EXPECT_EQ((*state)[targetIndex]->itemReactive()->descriptor().id, mergedId);
    EXPECT_FALSE((*state)[sourceIndex]->hasItem());
    // Read from the project container, since progress belongs to the whole game and not to the
    // scene. A chain without a saved state makes at() throw, which also fails the test.
    const Field::ICategoryState* chain =
        run.container.Resolve<Field::ItemProgressServiceFacade>()->categoryStates().at(chainId);
    EXPECT_GE(chain->maxUnlockedLvl(), 2);
}

// The board of orders is filled from the shipped tables on the first visit and
// is the same board after the screen went and the game started again.
TEST_F(MergeScreenScene, TheOrdersOfTheFirstVisitAreOnTheBoardAfterARestart) {
    // Orders are kept as text with their client, because the order objects do not outlast the run
    // they belong to.
    std::vector<std::string> first;
    {
        GameRun run(store, registry, dir / "data");
        ASSERT_NE(run.container.TryResolve<Orders::OrderServiceFacade>(), nullptr);
        ASSERT_TRUE(run.Load(Scenes::SceneName::MergeScreenScene));
        auto scene = run.SceneContainer("MergeScreenScene");
        ASSERT_NE(scene, nullptr);
        auto orders = scene->Resolve<Orders::IOrdersService>();
        EXPECT_EQ(orders.get(), static_cast<Orders::IOrdersService*>(scene->Resolve<Orders::OrdersService>().get()));
        for (const auto& [id, order] : orders->ordersRx()) {
            first.push_back(order->ToString() + " for " + order->clientId());
            // Starts at 0, so an order without a coin reward fails the amount check below as well.
            int32_t coins = 0;
            EXPECT_TRUE(order->reward().TryGet<Orders::CoinsOrderReward>(coins)) << order->ToString();
            EXPECT_GT(coins, 0);
            EXPECT_FALSE(order->clientId().empty()) << order->ToString();
        }
        // Guards the comparison at the end, where two empty boards would count as equal.
        EXPECT_FALSE(first.empty()) << "a new player finds orders waiting";
        // Closes the merge screen so that its records are saved before the run ends.
        ASSERT_TRUE(run.Load(Scenes::SceneName::TowerScene));
    }
    GameRun run(store, registry, dir / "data");
    ASSERT_TRUE(run.Load(Scenes::SceneName::MergeScreenScene));
    auto scene = run.SceneContainer("MergeScreenScene");
    ASSERT_NE(scene, nullptr);
    std::vector<std::string> again;
    for (const auto& [id, order] : scene->Resolve<Orders::IOrdersService>()->ordersRx())
        again.push_back(order->ToString() + " for " + order->clientId());
    // Vectors compare element by element, so the same orders in another sequence would fail too.
    EXPECT_EQ(again, first);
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
        // No undiscovered chain is needed here, as nothing is merged; the first category will do,
        // and [1] is its item of level 1.
        const auto& chain = *scene->Resolve<Field::MergeFieldConfig>()->categoryConfigs.front();
        storedId = chain[1].descriptor.id;
        auto item = scene->Resolve<Field::MergeScreenItemCreator>()->CreateItemAt(*cells[0], storedId);
        // The storage action takes no argument and works on the captured item, so this must come
        // before it.
        state->capturedItem().SetValue(item);
        EXPECT_EQ(scene->Resolve<Field::FieldItemActions>()->MoveCapturedItemToItemStorage(), Field::EActionStatus::Success);
        EXPECT_FALSE(cells[0]->hasItem());
        // The store is new in this test, so the storage starts empty and the item goes to its
        // first slot.
        ASSERT_TRUE(storage->slots()[0]->storedItemRx().Value().has_value());
        ASSERT_TRUE(run.Load(Scenes::SceneName::TowerScene));
    }
    GameRun run(store, registry, dir / "data");
    ASSERT_TRUE(run.Load(Scenes::SceneName::MergeScreenScene));
    auto storage = run.SceneContainer("MergeScreenScene")->Resolve<Orders::IItemStorageService>();
    const auto& stored = storage->slots()[0]->storedItemRx().Value();
    ASSERT_TRUE(stored.has_value());
    // Only the id is compared, since the item object itself was not carried over from the first
    // run.
    EXPECT_EQ(stored->descriptor.id, storedId);
}

// A configuration asset that does not read stops the field with every fault
// named by its member path, instead of a field built from half an asset.
TEST(MergeFieldConfigAsset, ABrokenAssetIsReportedByPathAndRefused) {
    testsupport::TempDir dir;
    nlohmann::json asset = nlohmann::json::parse(std::ifstream(Assets() / "config/MergeFieldConfig.json"));
    // Two faults in separate members, one nested in a list and one at the top. Both must be
    // reported, so reading has to go on after the first.
    asset["categoryConfigs"][0]["type"] = "Gizmo";
    asset["gridWidth"] = 0;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // content system looks for it.
    std::ofstream(dir / "MergeFieldConfig.json") << asset.dump();

    platform::FrameLoop loop;
    auto content = ContentOver(loop, dir.path(), dir / "data", {{"appVersion", "0.1.0"}, {"source", "none"}});
    auto init = content->Initialize();
    for (int frame = 0; frame < 60 && !init.IsDone(); ++frame) loop.Step(1, 1.0f / 60);
    BootstrapInstaller installer;
    // Content is the one installer field the test fills in; just the merge field services are
    // bound, and the container is not started.
    installer.platform.content = content;
    di::Container container;
    InstallerSupport::BindMergeFieldServices(container, installer);

    // Binding alone does not read the asset. The configuration is built when it is resolved, so
    // this is where the refusal shows.
    EXPECT_ANY_THROW(container.Resolve<Field::MergeFieldConfig>());
    // The path gives the list position as well, so entry 0 of categoryConfigs is named and not
    // just the member. One line is expected for each fault.
    EXPECT_EQ(testsupport::LogLinesWith("[MergeFieldConfig] 'MergeFieldConfig': categoryConfigs[0].type"), 1);
    EXPECT_EQ(testsupport::LogLinesWith("[MergeFieldConfig] 'MergeFieldConfig': gridWidth"), 1);
}

} // namespace
