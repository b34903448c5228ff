#include "MergeScreenApp.h"
#include "support/TempDir.h"

#include "core/save/ISaveService.h"
#include "core/scenes/ISceneService.h"
#include "core/time/IReadOnlyTimer.h"
#include "core/time/ServerTime.h"
#include "merge_field/model/HexCoordinates.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_screen/pot_table/PotTableRenderer.h"
#include "merge_screen/pot_table/PotView.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "story/service/IStoryService.h"
#include "story/service/StoryStepStartedAnalyticMessage.h"
#include "tower/ui/MergeScreenButton.h"

#include "platform/rx/MessageBroker.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

namespace Field = Orchardy::Scripts::MergeField;
namespace Tools = Orchardy::Scripts::MergeScreen::Tools;
namespace Orders = Orchardy::Scripts::Orders;
namespace Story = Orchardy::Scripts::Story;
namespace Scenes = Orchardy::Scripts::Core::Scenes;

using StepStarted = Orchardy::Scripts::Analytics::AnalyticMessages::Global::StoryStepStartedAnalyticMessage;

const char* const kFirstChapters[] = {"intro", "tutorial_core_gameplay", "tutorial_core_gameplay_2"};

nlohmann::json ShippedChapters() {
    std::ifstream in(testsupport::SourceDir() / "assets/config/StoryConfig.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json chapters = nlohmann::json::object();
    // Kept whole: a loop over a part of the parsed temporary would read it after it is gone.
    const nlohmann::json config = nlohmann::json::parse(text.str());
    for (const auto& chapter : config["storyChaptersJsons"]) chapters[chapter["name"].get<std::string>()] = chapter["text"];
    return chapters;
}

// A new player on a fresh data folder: the story's opening chapters are
// theirs to play. Steps are recorded as they start, and every tutorial step
// is photographed the frame after it started.
struct FreshInstall : appscreens::MergeScreenApp {
    explicit FreshInstall(platform::Vector2 screen) : MergeScreenApp(screen) {
        size = screen;
        pastFirstChapters = false;
        started = rx::MessageBroker::Default().Receive<StepStarted>().Subscribe(
            [this](const StepStarted& step) {
                if (!step.stepId) return;
                startedSteps.push_back(*step.stepId);
                if (step.type.find("Tutorial") != std::string::npos && step.type.find("Interaction") != std::string::npos)
                    pendingShots.push_back(*step.stepId);
            });
    }
    ~FreshInstall() { started.Dispose(); }

    Scenes::SceneName currentScene() { return boot->container().Resolve<Scenes::ISceneService>()->currentScene().Value().sceneName; }
    Story::IStoryService& story() { return *boot->container().Resolve<Story::IStoryService>(); }
    Tools::IPotTableService& pots() { return *sceneContainer().Resolve<Tools::IPotTableService>(); }
    Tools::PotTableRenderer& table() { return *root()->Find("PotTableRenderer")->GetComponent<Tools::PotTableRenderer>(); }
    Orchardy::Scripts::Rewards::ICurrencyStorage& coins() {
        return boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage();
    }
    std::shared_ptr<Orders::OrderData> OrderNamed(const std::string& name) {
        for (const auto& [id, order] : sceneContainer().Resolve<Orders::IOrdersService>()->ordersRx())
            if (order->name() == name) return order;
        return nullptr;
    }
    Field::HexCell& At(int column, int row) {
        Field::HexCell* cell = state()[Field::HexCoordinates::FromOffsetCoordinates(column, row)];
        EXPECT_NE(cell, nullptr) << "(" << column << ", " << row << ") is on the field";
        return *cell;
    }
    std::string ItemAt(int column, int row) {
        Field::HexCell& cell = At(column, row);
        return cell.hasItem() ? cell.itemReactive()->descriptor().id : "";
    }
    std::string Describe() {
        std::string out;
        for (int column = 0; column < 7; ++column)
            for (int row = 0; row < 9; ++row)
                if (Field::HexCell* cell = state()[Field::HexCoordinates::FromOffsetCoordinates(column, row)];
                    cell && cell->stateReactive() == Field::ECellState::Open && cell->hasItem())
                    out += "(" + std::to_string(column) + "," + std::to_string(row) + ")=" + cell->itemReactive()->descriptor().id + " ";
        return out;
    }
    platform::Vector2 ScreenOfWorld(platform::Vector3 at) { return camera()->camera().WorldToScreenPoint({at.x, at.y}); }
    platform::Vector2 ScreenOfButton(platform::ui::Button& button) {
        platform::Vector3 c[4];
        button.node().GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
        return ScreenOfWorld({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0});
    }

    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            TakePendingShots();
        }
    }
    void TakePendingShots() {
        for (const std::string& step : pendingShots) Shot("first_chapters_" + step + "_" + SizeName() + ".png");
        pendingShots.clear();
    }
    // Plays until the story has nothing left to run, closing its chats as they show.
    bool PlayChapters(int seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            SkipStoryChat();
            Frames(1);
            if (InGameplay() && !story().isChapterRunning() && !story().isAnyPromisedChapter()) return true;
        }
        return false;
    }
    bool Until(const std::function<bool()>& done, int seconds = 10) {
        for (int frame = 0; frame < seconds * 60 && !done(); ++frame) Frames(1);
        return done();
    }

    rx::Disposable started;
    std::vector<std::string> startedSteps;
    std::vector<std::string> pendingShots;
};

// Brewing time passes on the test's clock.
struct FirstChaptersInTheApp : testing::TestWithParam<platform::Vector2> {
    void TearDown() override { Orchardy::Scripts::Core::ServerTime::SetClocks(nullptr, nullptr); }
};

TEST_P(FirstChaptersInTheApp, AFreshInstallPlaysTheOpeningChaptersToTheEndAndThenBrewsAndClaimsTheFirstOrderByTaps) {
    testsupport::TempDir kept;
    int coinsAfterClaim = 0;
    int levelAfterClaim = 0;
    int xpAfterClaim = 0;
    {
        FreshInstall run(GetParam());
        Orchardy::Scripts::Core::ServerTime::SetClocks(&run.clock, &run.clock);
        run.StartPlatform();
        run.StartBoot();
        ASSERT_TRUE(run.Until([&] { return run.InGameplay(); }, 60)) << "the boot reached gameplay";
        ASSERT_TRUE(run.PlayChapters(90)) << "the opening chapters end by themselves: none rests";

        // Every step of the three chapters ran, in order: each chapter reached its end.
        const nlohmann::json chapters = ShippedChapters();
        std::vector<std::string> expected;
        for (const char* chapter : kFirstChapters)
            for (size_t i = 0; i < chapters[chapter].size(); ++i) expected.push_back(std::string(chapter) + "_" + std::to_string(i));
        std::vector<std::string> ran;
        for (const std::string& id : run.startedSteps)
            if (std::find(expected.begin(), expected.end(), id) != expected.end()) ran.push_back(id);
        EXPECT_EQ(ran, expected);
        EXPECT_EQ(run.currentScene(), Scenes::SceneName::TowerScene) << "the second chapter ends at the tower's chores";

        // The player goes to the garden through the tower's button.
        auto* merge = run.engine.scenes().FindFirstObjectOfType<Orchardy::Scripts::Tower::MergeScreenButton>(true);
        ASSERT_NE(merge, nullptr);
        run.Frames(90);
        run.InProcessApp::Tap(appscreens::CentreOf(merge->node()));
        ASSERT_TRUE(run.Until([&] { return run.OnMergeScreen(); }, 20));
        run.Frames(60);

        // What the first chapter left: pot 0 open in its frog skin and the scripted order.
        std::shared_ptr<Tools::PotData> pot;
        ASSERT_TRUE(run.pots().potsRx().TryGet(0, pot) && pot);
        ASSERT_TRUE(pot->isUnlocked());
        EXPECT_EQ(pot->skinIdRx().Value(), "frog");
        std::shared_ptr<Orders::OrderData> order = run.OrderNamed("FirstBrew");
        ASSERT_NE(order, nullptr) << "the scripted order is on the board";
        ASSERT_EQ(order->requirements.size(), 2u);
        EXPECT_EQ(order->requirements[0].itemConfig().descriptor.id, "PlantItem2");
        EXPECT_EQ(order->requirements[1].itemConfig().descriptor.id, "PlantItem1");
        EXPECT_EQ(order->clientId(), "wren");

        // The moves the chapter's steps point at, on the cells they name.
        ASSERT_EQ(run.ItemAt(3, 3), "PlantItem1");
        ASSERT_EQ(run.ItemAt(3, 5), "PlantItem1");
        ASSERT_EQ(run.ItemAt(3, 4), "PlantGenerator1");
        run.Drag(run.At(3, 3), run.ScreenOf(run.At(3, 5)));
        run.Frames(30);
        ASSERT_EQ(run.ItemAt(3, 5), "PlantItem2") << "the sprouts merged where the finger points";
        run.Drag(run.At(3, 5), run.ScreenOf(run.At(2, 8)));
        run.Frames(30);
        ASSERT_EQ(run.ItemAt(2, 8), "PlantItem2") << "the leaf on the first pot cell";
        // The first tap selects the pouch, the next one produces.
        run.Tap(run.At(3, 4));
        run.Tap(run.At(3, 4));
        run.Frames(60);
        ASSERT_EQ(run.ItemAt(3, 5), "PlantItem1") << "the generator's sprout lands on the cell the step expects; " << run.Describe();
        run.Drag(run.At(3, 5), run.ScreenOf(run.At(3, 8)));
        run.Frames(30);
        ASSERT_EQ(run.ItemAt(3, 8), "PlantItem1");
        ASSERT_EQ(run.sceneContainer().Resolve<Orders::IOrdersService>()->preparedMatchedOrderRx().Value(), order->id());

        // Brew, rush the short brew for free, claim from the pot.
        Tools::PotView& view = *run.table().PotAt(0);
        run.InProcessApp::Tap(run.ScreenOfWorld(view.node().position()));
        ASSERT_TRUE(pot->isBusy()) << "the tap started the brewing";
        run.Frames(90);
        const int gemsBefore = run.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->gemsStorage().amount();
        ASSERT_TRUE(view.isSkipShown());
        run.InProcessApp::Tap(run.ScreenOfButton(*view.skipButton()));
        ASSERT_TRUE(run.Until([&] { return order->status() == Orders::EOrderStatus::Completed; }));
        EXPECT_EQ(run.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->gemsStorage().amount(), gemsBefore)
            << "a brew this short is rushed for free";
        run.Frames(60);
        auto progress = run.boot->container().Resolve<Orchardy::Scripts::Progress::IPlayerProgressService>();
        const int coinsBefore = run.coins().amount();
        const int levelBefore = progress->playerLevelRx().Value();
        const int xpBefore = progress->playerLevelXpProgressRx().Value();
        ASSERT_TRUE(view.isClaimShown());
        run.InProcessApp::Tap(run.ScreenOfButton(*view.claimButton()));
        ASSERT_TRUE(run.Until([&] { return run.OrderNamed("FirstBrew") == nullptr; })) << "the claim takes the order off the board";
        run.Frames(60 * 5);
        // The order's price is its ingredients' prices: 10 for the leaf, 5 for the sprout.
        EXPECT_EQ(run.coins().amount(), coinsBefore + 15);
        coinsAfterClaim = run.coins().amount();
        levelAfterClaim = progress->playerLevelRx().Value();
        xpAfterClaim = progress->playerLevelXpProgressRx().Value();
        // Orders pay coins; experience comes with chores.
        EXPECT_EQ(levelAfterClaim, levelBefore);
        EXPECT_EQ(xpAfterClaim, xpBefore);
        run.Frames(60 * 3);
        EXPECT_EQ(run.coins().amount(), coinsAfterClaim) << "paid once";
        run.Shot("first_chapters_first_order_claimed_" + run.SizeName() + ".png");

        run.boot->container().Resolve<Orchardy::Scripts::Core::ISaveService>()->SaveAll(Orchardy::Scripts::Core::ESaveLoadReason::AppQuit);
        run.EndRun();
        std::filesystem::copy(run.dir.path(), kept.path(), std::filesystem::copy_options::recursive);
    }

    // After a restart nothing of the opening is owed again and nothing is paid twice.
    FreshInstall next(GetParam());
    std::filesystem::copy(kept.path(), next.dir.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    app::LocalPlatform& platform = next.StartPlatform();
    const auto record = nlohmann::json::parse(platform.preferences().GetString("StoryService"));
    EXPECT_EQ(record["promisedChapters"], nlohmann::json::array()) << "the opening chapters were committed";
    next.StartBoot();
    ASSERT_TRUE(next.Until([&] { return next.InGameplay(); }, 60));
    next.Frames(120);
    for (const std::string& id : next.startedSteps)
        for (const char* chapter : kFirstChapters) EXPECT_NE(id.rfind(std::string(chapter) + "_", 0), 0u) << id << " ran again";
    EXPECT_EQ(next.coins().amount(), coinsAfterClaim);
    auto progress = next.boot->container().Resolve<Orchardy::Scripts::Progress::IPlayerProgressService>();
    EXPECT_EQ(progress->playerLevelRx().Value(), levelAfterClaim);
    EXPECT_EQ(progress->playerLevelXpProgressRx().Value(), xpAfterClaim);
    next.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Phones, FirstChaptersInTheApp, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

} // namespace
