/*
 * Plays the story's opening and its short tutorial chapters in the in-process app, acting on the
 * screen as a player would. FreshInstall subscribes to the step-started messages before the boot
 * and records their ids; AtStep waits on that record, and the tests act once the step they need
 * has come. Two of the tests save, end the run, copy the data folder and start a second app over
 * the copy to see what a restart keeps. ServerTime is pointed at the running app's own clock, so
 * it must be set for each run and reset afterwards. The last test keeps one app for a row of
 * chapters, where later cases build on what earlier ones left on the field.
 */
#include "MergeScreenApp.h"
#include "progress/days/IntroComicsWindowData.h"
#include "story/intro/IntroComicsWindow.h"
#include "ui/widgets/SkipButton.h"
#include "support/TempDir.h"

#include "core/save/ISaveService.h"
#include "core/scenes/ISceneService.h"
#include "core/time/IReadOnlyTimer.h"
#include "core/time/ServerTime.h"
#include "merge_field/model/HexCoordinates.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "data/localization/LocalizationUtils.h"
#include "platform/ui/Text.h"
#include "merge_screen/pot_table/PotTableRenderer.h"
#include "merge_screen/pot_table/PotView.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/windows/GeneratorUpgradeWindowData.h"
#include "rewards/service/IPendingRewardService.h"
#include "story/tutorial/ITutorialService.h"
#include "story/tutorial/TutorialWindowData.h"
#include "story/tutorial/window/TutorialWindow.h"
#include "orders/panel/OrdersPanelView.h"
#include "orders/panel/IOrderView.h"
#include "orders/storage/TowerButton.h"
#include "progress/days/ChoresWindowData.h"
#include "tower/ui/DayProgressButton.h"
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
#include <tuple>

namespace {

namespace Field = Orchardy::Scripts::MergeField;
namespace Tools = Orchardy::Scripts::MergeScreen::Tools;
namespace Orders = Orchardy::Scripts::Orders;
namespace Story = Orchardy::Scripts::Story;
namespace Scenes = Orchardy::Scripts::Core::Scenes;

using StepStarted = Orchardy::Scripts::Analytics::AnalyticMessages::Global::StoryStepStartedAnalyticMessage;

// In playing order: the list of expected steps is built from this array and compared in order. A
// step's id is its chapter's name, an underscore and its index from 0, so tutorial_core_gameplay_1
// is the second step of its chapter.
const char* const kFirstChapters[] = {"intro", "tutorial_core_gameplay", "tutorial_core_gameplay_2"};

// Maps a chapter's name to its array of steps. The file is read and parsed again on every call,
// and a missing file or key ends in a JSON exception, which fails the test.
nlohmann::json ShippedChapters() {
    std::ifstream in(testsupport::SourceDir() / "assets/config/StoryConfig.json");
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json file = nlohmann::json::parse(text.str());
    nlohmann::json chapters = nlohmann::json::object();
    for (const auto& chapter : file.at("storyChaptersJsons")) chapters[chapter.at("name").get<std::string>()] = chapter.at("text");
    return chapters;
}

// A new player on a fresh data folder: the story's opening chapters are
// theirs to play. Steps are recorded as they start.
struct FreshInstall : appscreens::MergeScreenApp {
    // pastFirstChapters is cleared here, before any boot, so that the opening is still to be
    // played. The subscription is made here for the same reason: made after the boot it would miss
    // the first steps.
    explicit FreshInstall(platform::Vector2 screen) : MergeScreenApp(screen) {
        size = screen;
        pastFirstChapters = false;
        started = engine.broker().Receive<StepStarted>().Subscribe(
            [this](const StepStarted& step) {
                // The id is optional, and a message without one leaves no record.
                if (!step.stepId) return;
                startedSteps.push_back(*step.stepId);
            });
    }
    // The callback writes to startedSteps, which is declared after the subscription and so
    // destroyed before it. Disposing here ends the subscription while both the list and the base
    // class's engine still exist.
    ~FreshInstall() { started.Dispose(); }

    Scenes::SceneName currentScene() { return boot->container().Resolve<Scenes::ISceneService>()->currentScene().Value().sceneName; }
    Story::IStoryService& story() { return *boot->container().Resolve<Story::IStoryService>(); }
    Tools::IPotTableService& pots() { return *sceneContainer().Resolve<Tools::IPotTableService>(); }
    Tools::PotTableRenderer& table() { return *root()->Find("PotTableRenderer")->GetComponent<Tools::PotTableRenderer>(); }
    Orchardy::Scripts::Rewards::ICurrencyStorage& coins() {
        return boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage();
    }
    // Null means that no order of that name is on the board, which the tests read as the sign that
    // a claim went through. It asks the scene's container, so the restart loop checks
    // OnMergeScreen before calling it.
    std::shared_ptr<Orders::OrderData> OrderNamed(const std::string& name) {
        for (const auto& [id, order] : sceneContainer().Resolve<Orders::IOrdersService>()->ordersRx())
            if (order->name() == name) return order;
        return nullptr;
    }
    // Takes column and row, which are converted to the field's hex coordinates. The pair must be
    // on the field; the message names it if it is not.
    Field::HexCell& At(int column, int row) {
        Field::HexCell* cell = state()[Field::HexCoordinates::FromOffsetCoordinates(column, row)];
        EXPECT_NE(cell, nullptr) << "(" << column << ", " << row << ") is on the field";
        return *cell;
    }
    // An empty cell gives an empty string, so callers can compare ids without asking hasItem
    // first.
    std::string ItemAt(int column, int row) {
        Field::HexCell& cell = At(column, row);
        return cell.hasItem() ? cell.itemReactive()->descriptor().id : "";
    }
    // Lists the occupied open cells for failure messages, for example "(3,5)=PlantItem2 ". Seven
    // columns by nine rows take in row 8, where the pot cells are.
    std::string Describe() {
        std::string out;
        for (int column = 0; column < 7; ++column)
            for (int row = 0; row < 9; ++row)
                if (Field::HexCell* cell = state()[Field::HexCoordinates::FromOffsetCoordinates(column, row)];
                    cell && cell->stateReactive() == Field::ECellState::Open && cell->hasItem())
                    out += "(" + std::to_string(column) + "," + std::to_string(row) + ")=" + cell->itemReactive()->descriptor().id + " ";
        return out;
    }
    // For things that stand in the world, such as the pot: its position is projected by the merge
    // screen's camera and z is dropped.
    platform::Vector2 ScreenOfWorld(platform::Vector3 at) { return camera()->camera().WorldToScreenPoint({at.x, at.y}); }

    void Frames(int frames) { StepFrames(frames); }
    // The screen as the player meets the tutorial step that asks for the next move.
    void ShotOf(const std::string& stepId) { Shot("first_chapters_" + stepId + shotSuffix + "_" + SizeName() + ".png"); }
    // Told apart in the screenshots' names when one test plays the opening more than one way.
    std::string shotSuffix;
    // Plays until the story has nothing left to run, closing its chats as they show.
    bool PlayChapters(int seconds) {
        // Time is counted as 60 frames a second, so 90 seconds are 5400 frames at most.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            SkipStoryChat();
            Frames(1);
            // No running chapter is not enough: between two chapters nothing runs while the next
            // one is still promised. Both must be false, and the game must be in gameplay.
            if (InGameplay() && !story().isChapterRunning() && !story().isAnyPromisedChapter()) return true;
        }
        return false;
    }
    // Asks whether the step has ever started, not whether it is the current one, so it stays true
    // once the story has moved on.
    bool Started(const std::string& stepId) const {
        return std::find(startedSteps.begin(), startedSteps.end(), stepId) != startedSteps.end();
    }
    // Plays until the step has opened its tutorial window, lets the message
    // and the finger come, and photographs what the player sees then.
    // Without the overlay the step has long passed: the player meets its screen unguided.
    bool AtStep(const std::string& stepId, int seconds = 20) {
        // Chats are skipped inside the condition because one left open would keep the step from
        // being reached. With the overlay the tutorial window must be open as well, since the
        // step's start alone does not show that the player can see it.
        const bool shown = Until([&] {
            SkipStoryChat();
            return Started(stepId) && (!overlay || IsOpen<Story::TutorialWindowData>());
        }, seconds);
        // A second and a half, spent and photographed even when the wait failed, so the picture
        // shows where the story stuck. The result is returned after that.
        Frames(90);
        ShotOf(stepId);
        return shown;
    }
    // Whether tutorial windows can be waited for. The first test finds this out by looking for
    // one; where nobody sets it, AtStep insists on the window.
    bool overlay = true;
    // Counts orders with status Open, so a completed one still waiting on the board for its claim
    // is left out.
    int OpenOrders() {
        int open = 0;
        for (const auto& [id, order] : sceneContainer().Resolve<Orders::IOrdersService>()->ordersRx())
            if (order->status() == Orders::EOrderStatus::Open) ++open;
        return open;
    }
    Orchardy::Scripts::Rewards::ICurrencyStorage& gems() {
        return boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->gemsStorage();
    }
    // The condition is tested before each frame and once more after the last, so one that comes
    // true on the final frame still counts. It is therefore called again after it has succeeded
    // and must bear being repeated.
    bool Until(const std::function<bool()>& done, int seconds = 10) {
        for (int frame = 0; frame < seconds * 60 && !done(); ++frame) Frames(1);
        return done();
    }

    rx::Disposable started;
    // Kept in starting order with repeats, so a step that ran twice appears twice and back() is
    // the latest step.
    std::vector<std::string> startedSteps;
};

// Brewing time passes on the test's clock. The second parameter drags the first merge the other way
// round from the finger: the tutorial must take it as the same merge.
struct FirstChaptersInTheApp : testing::TestWithParam<std::tuple<platform::Vector2, bool>> {
    // The clocks are set for the whole process but belong to a run inside the test. Resetting them
    // here also covers a test that an ASSERT left early, so the next test does not inherit them.
    void TearDown() override { Orchardy::Scripts::Core::ServerTime::SetClocks(nullptr, nullptr); }
    static platform::Vector2 Size() { return std::get<0>(GetParam()); }
    static bool MergedTheOtherWay() { return std::get<1>(GetParam()); }
};

TEST_P(FirstChaptersInTheApp, AFreshInstallIsLedByTapsFromTheTowerThroughTheFirstBrewedAndClaimedOrderToTheChores) {
    // These outlive the first run: the folder carries its data over, and the numbers are what the
    // second run must find unchanged.
    testsupport::TempDir kept;
    int coinsAfterClaim = 0;
    int levelAfterClaim = 0;
    int xpAfterClaim = 0;
    {
        FreshInstall run(Size());
        if (MergedTheOtherWay()) run.shotSuffix = "_merged_the_other_way";
        // Set before the platform and the boot start, so that timers are measured on the test's
        // clock from the beginning.
        Orchardy::Scripts::Core::ServerTime::SetClocks(&run.clock, &run.clock);
        run.StartPlatform();
        run.StartBoot();
        ASSERT_TRUE(run.Until([&] { return run.InGameplay(); }, 60)) << "the boot reached gameplay";

        // The tower's merge-screen button, raised by the first tutorial step. A
        // build that cannot show the overlay yet runs the chapters through at
        // once, and the player then meets the same screens unguided.
        // The intro opens with its comics; the player skips them (the skip asks twice).
        ASSERT_TRUE(run.Until([&] { return run.IsOpen<Orchardy::Scripts::Progress::IntroComicsWindowData>(); }, 20))
            << "the intro shows its comics";
        run.StepFrames(60);
        run.Shot("first_chapters_intro_comics" + run.shotSuffix + "_" + run.SizeName() + ".png");
        // Three taps at most, half a second apart, and the loop ends as soon as the comics are
        // closed. The window is looked up again for each tap because the one before may have
        // closed it.
        for (int tap = 0; tap < 3 && run.IsOpen<Orchardy::Scripts::Progress::IntroComicsWindowData>(); ++tap) {
            auto* comics = run.InWindows<Orchardy::Scripts::Story::Intro::IntroComicsWindow>("IntroComicsWindowView");
            ASSERT_TRUE(comics && comics->skipButton() && comics->skipButton()->button());
            run.TapNode(comics->skipButton()->button()->node());
            run.StepFrames(30);
        }
        // The end of the intro is recognised by the next chapter reaching its second step.
        ASSERT_TRUE(run.Until([&] { run.SkipStoryChat(); return run.Started("tutorial_core_gameplay_1"); }, 60)) << "the intro played";
        // The step has started by now, so two seconds without a window are taken as a build with
        // no overlay. The chapters are then played out first, and from there AtStep is content
        // with the step having started at some time.
        run.overlay = run.Until([&] { return run.IsOpen<Story::TutorialWindowData>(); }, 2);
        if (!run.overlay) {
            ASSERT_TRUE(run.PlayChapters(90)) << "the opening chapters end by themselves: none rests";
        }
        ASSERT_TRUE(run.AtStep("tutorial_core_gameplay_1"));
        EXPECT_EQ(run.currentScene(), Scenes::SceneName::TowerScene);
        auto* merge = run.engine.scenes().FindFirstObjectOfType<Orchardy::Scripts::Tower::MergeScreenButton>(true);
        ASSERT_NE(merge, nullptr);
        // The qualified name picks the tap on a screen point; MergeScreenApp has a Tap of its own,
        // used below with a cell of the field.
        run.InProcessApp::Tap(appscreens::CentreOf(merge->node()));
        ASSERT_TRUE(run.Until([&] { return run.OnMergeScreen(); }, 20));

        // The order card, then the merge, the moves and the generator the steps point at.
        ASSERT_TRUE(run.AtStep("tutorial_core_gameplay_7"));
        std::shared_ptr<Tools::PotData> pot;
        // Needs both: TryGet reports that the table has an entry for pot 0, and the second part
        // that the pointer is not null. The pointer is kept to watch the brewing later.
        ASSERT_TRUE(run.pots().potsRx().TryGet(0, pot) && pot);
        ASSERT_TRUE(pot->isUnlocked());
        EXPECT_EQ(pot->skinIdRx().Value(), "frog");
        std::shared_ptr<Orders::OrderData> order = run.OrderNamed("FirstBrew");
        ASSERT_NE(order, nullptr) << "the scripted order is on the board";
        // Fatal because the next lines index both requirements. Their order matters too, as the
        // message below names them in the same order.
        ASSERT_EQ(order->requirements.size(), 2u);
        EXPECT_EQ(order->requirements[0].itemConfig().descriptor.id, "PlantItem2");
        EXPECT_EQ(order->requirements[1].itemConfig().descriptor.id, "PlantItem1");
        EXPECT_EQ(order->clientId(), "wren");
        if (run.overlay) {
            EXPECT_EQ(run.OpenOrders(), 1) << "no other order competes for the pot cells";
        }
        // The texts call each item what its info box calls it: the item
        // table's name for it, not a word of their own.
        const auto nameOf = [&run](const std::string& id) {
            // Falls back on the id, so an item without a translation would put its bare id into
            // the expected text.
            const auto& item = run.sceneContainer().Resolve<Field::MergeFieldConfig>()->GetItemConfig(id);
            return Orchardy::Scripts::Core::LocalizationUtils::GetLocalizedStringOr(item.descriptor.localizationKey, id);
        };
        // Polls for up to three seconds until the message equals the text exactly, because the
        // window may still show the step before. The last text seen is kept for the failure
        // message, and a missing window counts as an empty text.
        const auto shows = [&run](const std::string& text) {
            std::string shown;
            const bool found = run.Until([&] {
                auto* tutorial = run.InWindows<Story::TutorialWindow>("TutorialWindow");
                shown = tutorial && tutorial->messageMainText() ? tutorial->messageMainText()->text() : "";
                return shown == text;
            }, 3);
            EXPECT_TRUE(found) << "the message reads \"" << shown << "\", not \"" << text << "\"";
        };
        if (run.overlay) {
            // Built from the order itself: the second requirement is PlantItem1, whose name is
            // Seed, so the sentence ends with "and a Seed for her tea."
            shows("Wren needs a " + nameOf(order->requirements[0].itemConfig().descriptor.id) + " and a " +
                  nameOf(order->requirements[1].itemConfig().descriptor.id) + " for her tea.");
            EXPECT_EQ(nameOf("PlantItem1"), "Seed") << "the level-1 plant the order asks for";
        }
        // This step asks for no move on the field, so a tap in the middle of the screen moves it
        // on.
        run.InProcessApp::Tap({run.size.x / 2, run.size.y / 2});

        ASSERT_TRUE(run.AtStep("tutorial_core_gameplay_8"));
        // The name is read before the drag, while the item still lies on (3, 3).
        if (run.overlay) shows("Drag a " + nameOf(run.ItemAt(3, 3)) + " onto its twin to merge them.");
        // The layout the following steps count on: twins on rows 3 and 5 of column 3 with the
        // generator between them on row 4.
        ASSERT_EQ(run.ItemAt(3, 3), "PlantItem1");
        ASSERT_EQ(run.ItemAt(3, 5), "PlantItem1");
        ASSERT_EQ(run.ItemAt(3, 4), "PlantGenerator1");
        // The result is awaited on (3, 5) whichever twin is dragged, because the next step picks
        // the leaf up from there.
        if (MergedTheOtherWay()) {
            run.Drag(run.At(3, 5), run.ScreenOf(run.At(3, 3)));
        } else {
            run.Drag(run.At(3, 3), run.ScreenOf(run.At(3, 5)));
        }
        ASSERT_TRUE(run.Until([&] { return run.ItemAt(3, 5) == "PlantItem2"; })) << "the leaf stands where the finger points; " << run.Describe();
        EXPECT_EQ(run.ItemAt(3, 3), "") << "one leaf, no sprout left behind";

        ASSERT_TRUE(run.AtStep("tutorial_core_gameplay_9"));
        if (run.overlay) shows("Put the " + nameOf(run.ItemAt(3, 5)) + " on the pot's table.");
        // Row 8 holds the pot's table, with its cells in columns 2, 3 and 4.
        run.Drag(run.At(3, 5), run.ScreenOf(run.At(2, 8)));
        ASSERT_TRUE(run.Until([&] { return run.ItemAt(2, 8) == "PlantItem2"; })) << "the leaf on the first pot cell";

        ASSERT_TRUE(run.AtStep("tutorial_core_gameplay_10"));
        if (run.overlay) shows("Tap the " + nameOf(run.ItemAt(3, 4)) + " for a fresh " + nameOf("PlantItem1") + ".");
        // The first tap selects the pouch, the next one produces.
        for (int tap = 0; tap < 2 && run.ItemAt(3, 5).empty(); ++tap) {
            run.Tap(run.At(3, 4));
            // A second for the item to land before the loop looks at (3, 5) again; otherwise the
            // second tap could produce one sprout too many.
            run.Frames(60);
        }
        ASSERT_EQ(run.ItemAt(3, 5), "PlantItem1") << "the generator's sprout lands on the cell the step expects; " << run.Describe();

        ASSERT_TRUE(run.AtStep("tutorial_core_gameplay_11"));
        if (run.overlay) shows("Add the " + nameOf(run.ItemAt(3, 5)) + " too.");
        run.Drag(run.At(3, 5), run.ScreenOf(run.At(3, 8)));
        ASSERT_TRUE(run.Until([&] { return run.ItemAt(3, 8) == "PlantItem1"; }));
        // With both ingredients on the table the orders service must name this order as the match,
        // before the pot is tapped.
        ASSERT_EQ(run.sceneContainer().Resolve<Orders::IOrdersService>()->preparedMatchedOrderRx().Value(), order->id());

        // Brew, rush the short brew for free, claim from the card.
        ASSERT_TRUE(run.AtStep("tutorial_core_gameplay_12"));
        Tools::PotView& view = *run.table().PotAt(0);
        // The message keeps clear of the pot's cells and of the skip it asks for.
        const auto messageBox = [&run] {
            // Asked anew on every call, because the message can stand elsewhere in the next step.
            // Without a window the box is all zeros: a cell's x cannot be above 0 and below 0 at
            // once, so the cell checks below pass.
            auto* tutorial = run.InWindows<Story::TutorialWindow>("TutorialWindow");
            return tutorial && tutorial->messagePanel() ? run.BoxOf(tutorial->messagePanel()->node())
                                                        : appscreens::MergeScreenApp::ScreenBox{0, 0, 0, 0};
        };
        // The test is on the centre of each cell: it fails when that point lies strictly inside
        // the message's box.
        for (int x : {2, 3, 4}) {
            const auto box = messageBox();
            const platform::Vector2 cell = run.ScreenOf(run.At(x, 8));
            EXPECT_FALSE(cell.x > box.left && cell.x < box.right && cell.y > box.bottom && cell.y < box.top)
                << "the pot cell " << x << " shows beside the message";
        }
        // The pot is no UI node, so its world position is turned into a screen point first.
        run.InProcessApp::Tap(run.ScreenOfWorld(view.node().position()));
        ASSERT_TRUE(run.Until([&] { return pot->isBusy(); })) << "the tap started the brewing";

        ASSERT_TRUE(run.AtStep("tutorial_core_gameplay_13"));
        run.Frames(150); // the skip button comes back after two seconds
        run.ShotOf("tutorial_core_gameplay_13_skip");
        // Read before the skip is tapped, so the comparison afterwards covers exactly this rush.
        const int gemsBefore = run.gems().amount();
        ASSERT_TRUE(view.isSkipShown());
        EXPECT_FALSE(messageBox().Overlaps(run.BoxOf(view.skipButton()->node()))) << "the message leaves the skip in sight";
        run.InProcessApp::Tap(run.ScreenOfWorldRect(view.skipButton()->node()));
        // Completed means brewed but not yet claimed: the order stays on the board until its card
        // is tapped, and OrderNamed still finds it.
        ASSERT_TRUE(run.Until([&] { return order->status() == Orders::EOrderStatus::Completed; }));
        EXPECT_EQ(run.gems().amount(), gemsBefore) << "a brew this short is rushed for free";

        // Orders come by themselves again from here: Wren's leaving the board makes room for the next.
        ASSERT_TRUE(run.AtStep("tutorial_core_gameplay_15"));
        // The values before the claim are read here, after the brewing and the skip, so that a
        // difference can come from the claim alone.
        auto progress = run.boot->container().Resolve<Orchardy::Scripts::Progress::IPlayerProgressService>();
        const int coinsBefore = run.coins().amount();
        const int levelBefore = progress->playerLevelRx().Value();
        const int xpBefore = progress->playerLevelXpProgressRx().Value();
        Orders::IOrderView* card = nullptr;
        // The card is found by the order's id. The test holds the order by shared_ptr, so it can
        // still be asked after it has left the board.
        ASSERT_TRUE(run.sceneContainer().Resolve<Orders::OrdersPanelView>()->TryGetOrderView(order->id(), card));
        run.InProcessApp::Tap(appscreens::CentreOf(card->completeButton()->node()));
        ASSERT_TRUE(run.Until([&] { return run.OrderNamed("FirstBrew") == nullptr; })) << "the claim takes the order off the board";

        // The second chapter: orders come by themselves now; to the tower and its chores.
        if (run.overlay) {
            // Without the overlay this step started long ago and AtStep would return too early, so
            // the payment itself is awaited instead.
            ASSERT_TRUE(run.AtStep("tutorial_core_gameplay_2_1"));
        } else {
            ASSERT_TRUE(run.Until([&] { return run.coins().amount() == coinsBefore + 15; }));
        }
        // The order's price is its ingredients' prices: 10 for the leaf, 5 for the sprout.
        EXPECT_EQ(run.coins().amount(), coinsBefore + 15);
        // Kept for two later checks: at the end of this run and after the restart the purse must
        // still hold this amount.
        coinsAfterClaim = run.coins().amount();
        // Orders pay coins; experience comes with chores.
        levelAfterClaim = progress->playerLevelRx().Value();
        xpAfterClaim = progress->playerLevelXpProgressRx().Value();
        EXPECT_EQ(levelAfterClaim, levelBefore);
        EXPECT_EQ(xpAfterClaim, xpBefore);
        // The step with the message is tapped away; without an overlay there is nothing to answer.
        if (run.overlay) run.InProcessApp::Tap({run.size.x / 2, run.size.y / 2});

        ASSERT_TRUE(run.AtStep("tutorial_core_gameplay_2_2"));
        EXPECT_GT(run.OpenOrders(), 0) << "new orders came by themselves";
        auto* tower = run.engine.scenes().FindFirstObjectOfType<Orders::TowerButton>(true);
        ASSERT_NE(tower, nullptr);
        run.InProcessApp::Tap(appscreens::CentreOf(tower->button()->node()));
        ASSERT_TRUE(run.Until([&] { return run.currentScene() == Scenes::SceneName::TowerScene; }, 20)) << "the tap leads to the tower";

        ASSERT_TRUE(run.AtStep("tutorial_core_gameplay_2_5", 30));
        EXPECT_EQ(run.currentScene(), Scenes::SceneName::TowerScene);
        auto* chores = run.engine.scenes().FindFirstObjectOfType<Orchardy::Scripts::Tower::DayProgressButton>(true);
        ASSERT_NE(chores, nullptr);
        run.InProcessApp::Tap(appscreens::CentreOf(chores->node()));
        // Tapping the button must open the window by itself; the close further down is done
        // through the window service and is not part of what is tested.
        ASSERT_TRUE(run.Until([&] { return run.IsOpen<Orchardy::Scripts::Progress::ChoresWindowData>(); })) << "the tap opened the chores";
        run.Frames(60);
        run.Shot("first_chapters_chores" + run.shotSuffix + "_" + run.SizeName() + ".png");
        run.windows().CloseFor<Orchardy::Scripts::Progress::ChoresWindowData>();
        // The remaining steps must have run before the list of started steps is compared below.
        ASSERT_TRUE(run.PlayChapters(20)) << "the opening chapters ended: none rests";
        EXPECT_EQ(coinsAfterClaim, run.coins().amount()) << "paid once";

        // Every step of the three chapters ran, in order.
        const nlohmann::json chapters = ShippedChapters();
        // Built from the shipped configuration, so a step added to a chapter is expected without a
        // change here. For the intro the ids run intro_0, intro_1 and so on.
        std::vector<std::string> expected;
        for (const char* chapter : kFirstChapters)
            for (size_t i = 0; i < chapters.at(chapter).size(); ++i) expected.push_back(std::string(chapter) + "_" + std::to_string(i));
        // More steps than chapters: guards against a list so short that the comparison would prove
        // little.
        ASSERT_GT(expected.size(), std::size(kFirstChapters));
        // Steps of other chapters are filtered out and the order is kept. Plain equality then
        // catches a step that is missing, out of turn or started twice.
        std::vector<std::string> ran;
        for (const std::string& id : run.startedSteps)
            if (std::find(expected.begin(), expected.end(), id) != expected.end()) ran.push_back(id);
        EXPECT_EQ(ran, expected);

        // Save first, then end the run, then copy: the folder is copied when the run no longer
        // writes to it.
        run.boot->container().Resolve<Orchardy::Scripts::Core::ISaveService>()->SaveAll(Orchardy::Scripts::Core::ESaveLoadReason::AppQuit);
        run.EndRun();
        std::filesystem::copy(run.dir.path(), kept.path(), std::filesystem::copy_options::recursive);
        // The first run's clock goes with it.
        Orchardy::Scripts::Core::ServerTime::SetClocks(nullptr, nullptr);
    }

    // After a restart nothing of the opening is owed again and nothing is paid twice.
    FreshInstall next(Size());
    Orchardy::Scripts::Core::ServerTime::SetClocks(&next.clock, &next.clock);
    // Before StartPlatform, so that the preferences are opened on the kept files. Files already in
    // the new folder are overwritten.
    std::filesystem::copy(kept.path(), next.dir.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    app::LocalPlatform& platform = next.StartPlatform();
    // Read between the platform's start and the boot, while the record is still as the first run
    // left it and no service has loaded it.
    const auto record = nlohmann::json::parse(platform.preferences().GetString("StoryService"));
    EXPECT_EQ(record["promisedChapters"], nlohmann::json::array()) << "the opening chapters were committed";
    next.StartBoot();
    ASSERT_TRUE(next.Until([&] { return next.InGameplay(); }, 60));
    // Two seconds in which a chapter wrongly owed again would have time to start.
    next.Frames(120);
    // rfind with position 0 gives 0 exactly when the id begins with the chapter's prefix, so any
    // other result is right. An id such as intro_0 would give 0 and fail.
    for (const std::string& id : next.startedSteps)
        for (const char* chapter : kFirstChapters) EXPECT_NE(id.rfind(std::string(chapter) + "_", 0), 0u) << id << " ran again";
    // The same amount as after the claim shows that the payment was saved and was not made a
    // second time.
    EXPECT_EQ(next.coins().amount(), coinsAfterClaim);
    auto progress = next.boot->container().Resolve<Orchardy::Scripts::Progress::IPlayerProgressService>();
    EXPECT_EQ(progress->playerLevelRx().Value(), levelAfterClaim);
    EXPECT_EQ(progress->playerLevelXpProgressRx().Value(), xpAfterClaim);
    next.EndRun();
}

// The opening played as far as both ingredients standing on the pot's table,
// then the game killed and started again: the tutorial finds the items
// already where it wants them and still leads to Wren's order paid.
struct FirstBrewAfterARestart : testing::TestWithParam<platform::Vector2> {
    // Here too the clocks belong to a run local to the test, so they are given up even after an
    // early exit.
    void TearDown() override { Orchardy::Scripts::Core::ServerTime::SetClocks(nullptr, nullptr); }
};

TEST_P(FirstBrewAfterARestart, WithTheIngredientsAlreadyOnThePotTableTheFirstBrewEndsWithWrensOrderPaid) {
    testsupport::TempDir kept;
    int coinsBefore = 0;
    {
        FreshInstall run(GetParam());
        // Both runs of this test can photograph the same step, and the suffix keeps one from
        // replacing the other's picture.
        run.shotSuffix = "_before_the_restart";
        Orchardy::Scripts::Core::ServerTime::SetClocks(&run.clock, &run.clock);
        run.StartPlatform();
        run.StartBoot();
        ASSERT_TRUE(run.Until([&] { return run.InGameplay(); }, 60));
        ASSERT_TRUE(run.Until([&] { return run.IsOpen<Orchardy::Scripts::Progress::IntroComicsWindowData>(); }, 20));
        run.StepFrames(60);
        for (int tap = 0; tap < 3 && run.IsOpen<Orchardy::Scripts::Progress::IntroComicsWindowData>(); ++tap) {
            auto* comics = run.InWindows<Orchardy::Scripts::Story::Intro::IntroComicsWindow>("IntroComicsWindowView");
            ASSERT_TRUE(comics && comics->skipButton() && comics->skipButton()->button());
            run.TapNode(comics->skipButton()->button()->node());
            run.StepFrames(30);
        }
        // A longer wait than usual, since the rest of the intro has to pass before this step.
        ASSERT_TRUE(run.AtStep("tutorial_core_gameplay_1", 60));
        auto* merge = run.engine.scenes().FindFirstObjectOfType<Orchardy::Scripts::Tower::MergeScreenButton>(true);
        ASSERT_NE(merge, nullptr);
        run.InProcessApp::Tap(appscreens::CentreOf(merge->node()));
        ASSERT_TRUE(run.AtStep("tutorial_core_gameplay_7"));
        run.InProcessApp::Tap({run.size.x / 2, run.size.y / 2});
        ASSERT_TRUE(run.AtStep("tutorial_core_gameplay_8"));
        run.Drag(run.At(3, 3), run.ScreenOf(run.At(3, 5)));
        ASSERT_TRUE(run.AtStep("tutorial_core_gameplay_9"));
        run.Drag(run.At(3, 5), run.ScreenOf(run.At(2, 8)));
        ASSERT_TRUE(run.AtStep("tutorial_core_gameplay_10"));
        for (int tap = 0; tap < 2 && run.ItemAt(3, 5).empty(); ++tap) {
            run.Tap(run.At(3, 4));
            run.Frames(60);
        }
        ASSERT_TRUE(run.AtStep("tutorial_core_gameplay_11"));
        run.Drag(run.At(3, 5), run.ScreenOf(run.At(3, 8)));
        ASSERT_TRUE(run.Until([&] { return run.ItemAt(3, 8) == "PlantItem1"; }));
        // With the check above, this fixes the state the restart is about: both ingredients on the
        // table and the pot not yet tapped.
        ASSERT_EQ(run.ItemAt(2, 8), "PlantItem2");
        // Read before the brewing, so that the order's price is the whole difference expected
        // after the restart.
        coinsBefore = run.coins().amount();
        // Saved with the order still unbrewed, so the second run has the brewing, the skip and the
        // claim ahead of it.
        run.boot->container().Resolve<Orchardy::Scripts::Core::ISaveService>()->SaveAll(Orchardy::Scripts::Core::ESaveLoadReason::AppQuit);
        run.EndRun();
        std::filesystem::copy(run.dir.path(), kept.path(), std::filesystem::copy_options::recursive);
        Orchardy::Scripts::Core::ServerTime::SetClocks(nullptr, nullptr);
    }

    FreshInstall next(GetParam());
    next.shotSuffix = "_after_the_restart";
    Orchardy::Scripts::Core::ServerTime::SetClocks(&next.clock, &next.clock);
    std::filesystem::copy(kept.path(), next.dir.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    next.StartPlatform();
    next.StartBoot();
    ASSERT_TRUE(next.Until([&] { return next.InGameplay(); }, 60));
    // The player does what the step on screen asks, and nothing it does not.
    std::string acted;
    // Set once the order has gone and the money is there; it ends the loop and is the verdict
    // afterwards.
    bool paid = false;
    // Up to 5400 frames, looked at every ten. The longer waits inside the loop are not counted, so
    // the real time can be more.
    for (int frame = 0; frame < 90 * 60 && !paid; frame += 10) {
        next.SkipStoryChat();
        next.SkipIntroComics();
        next.Frames(10);
        if (next.InGameplay() && next.OnMergeScreen()) {
            // Both conditions are needed: a missing order alone could also mean that it is not on
            // the board yet. The amount must be exactly 15 more, so a double payment does not
            // pass.
            paid = next.OrderNamed("FirstBrew") == nullptr && next.coins().amount() == coinsBefore + 15;
            if (paid) break;
        }
        // Nothing is done until a step has started and its tutorial window is open, as a player
        // would have nothing to answer.
        if (next.startedSteps.empty() || !next.IsOpen<Story::TutorialWindowData>()) continue;
        const std::string step = next.startedSteps.back();
        // A step is acted on once; without this the same tap would be repeated on every pass while
        // the window stays open.
        if (step == acted) continue;
        // Gives the message and the finger time to arrive before the player answers. The step was
        // read before this wait, so the branches below answer the one that was on screen then.
        next.Frames(90);
        acted = step;
        if (step == "tutorial_core_gameplay_1") {
            if (auto* button = next.engine.scenes().FindFirstObjectOfType<Orchardy::Scripts::Tower::MergeScreenButton>(true))
                next.InProcessApp::Tap(appscreens::CentreOf(button->node()));
        } else if (step == "tutorial_core_gameplay_7") {
            next.InProcessApp::Tap({next.size.x / 2, next.size.y / 2});
        } else if (step == "tutorial_core_gameplay_10") {
            next.Tap(next.At(3, 4));
            next.Frames(60);
            // The first tap may merely select the generator. The second is made only if nothing
            // has landed, so no extra sprout is produced.
            if (next.ItemAt(3, 5).empty()) next.Tap(next.At(3, 4));
        } else if (step == "tutorial_core_gameplay_11" && next.ItemAt(3, 5) == "PlantItem1") {
            // Reached only when the sprout lies on (3, 5). If it is already on the table, this
            // step falls through to the last branch, where the test does nothing and waits for the
            // story to go on.
            next.Drag(next.At(3, 5), next.ScreenOf(next.At(3, 8)));
        } else if (step == "tutorial_core_gameplay_12") {
            next.ShotOf(step);
            next.InProcessApp::Tap(next.ScreenOfWorld(next.table().PotAt(0)->node().position()));
        } else if (step == "tutorial_core_gameplay_13") {
            // AtStep is not used here, so the wait for the skip button to come back is made by
            // hand.
            next.Frames(150);
            Tools::PotView& view = *next.table().PotAt(0);
            if (view.isSkipShown()) next.InProcessApp::Tap(next.ScreenOfWorldRect(view.skipButton()->node()));
        } else if (step == "tutorial_core_gameplay_15") {
            Orders::IOrderView* card = nullptr;
            auto order = next.OrderNamed("FirstBrew");
            // The order may already be gone and its card may not exist yet; then nothing is
            // tapped.
            if (order && next.sceneContainer().Resolve<Orders::OrdersPanelView>()->TryGetOrderView(order->id(), card))
                next.InProcessApp::Tap(appscreens::CentreOf(card->completeButton()->node()));
        } else {
            // A step whose work is already done on the field must end by itself.
            acted.clear();
        }
    }
    // The report is built by a lambda called on the spot, and GoogleTest evaluates it only when
    // the check fails. The field is described only on the merge screen, where there is one to
    // read.
    EXPECT_TRUE(paid) << "Wren's order is paid; steps: " << [&] {
        std::string out;
        for (const auto& id : next.startedSteps) out += id + " ";
        return out + "; field: " + (next.OnMergeScreen() ? next.Describe() : std::string("not on the merge screen"));
    }();
    EXPECT_EQ(next.coins().amount(), coinsBefore + 15) << "paid once";
    next.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Phones, FirstBrewAfterARestart, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}),
                         [](const testing::TestParamInfo<platform::Vector2>& info) {
                             // Gives names such as 1080x1920. The cast to int keeps a decimal
                             // point out, which GoogleTest does not accept in a test name.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" + std::to_string(static_cast<int>(info.param.y));
                         });

// A player past the opening, on the merge screen: each short chapter runs to
// its end when the game itself queues it.
struct ShortChapters : FreshInstall {
    // The base constructor has just cleared pastFirstChapters, so it is set again in the body. The
    // two core chapters are listed as played for chapters that come after them.
    ShortChapters() : FreshInstall({1080, 1920}) {
        pastFirstChapters = true;
        chaptersPlayedBefore = {"tutorial_core_gameplay", "tutorial_core_gameplay_2"};
    }
    Tools::IPlayerInventoryService& inventory() { return *boot->container().Resolve<Tools::IPlayerInventoryService>(); }
    // `other` is left out of the search: a first call finds one item, and a second call given that
    // cell finds another of the same id or null. Without it both calls would return the same cell.
    Field::HexCell* CellWith(const std::string& id, const Field::HexCell* other = nullptr) {
        for (const auto& cell : state().cells())
            if (cell && cell.get() != other && cell->stateReactive() == Field::ECellState::Open && cell->hasItem() &&
                cell->itemReactive()->descriptor().id == id)
                return cell.get();
        return nullptr;
    }
    // Two generators of a level dropped one onto the other, as a player merges them.
    void MergeTwo(const std::string& id) {
        // Needs two items of the level on open cells, and says which id was short if there are
        // not.
        Field::HexCell* first = CellWith(id);
        Field::HexCell* second = CellWith(id, first);
        ASSERT_TRUE(first && second) << "two " << id << " on the field";
        Drag(*first, ScreenOf(*second));
    }
    // A generator new to the player shows its upgrade window, the player's to close.
    void CloseUpgradeWindows(int seconds = 5) {
        // Runs for the whole time instead of stopping at the first window, because another may
        // follow it: five seconds are 300 frames with a close request in each.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            windows().CloseFor<Orders::GeneratorUpgradeWindowData>();
            StepFrames(1);
        }
    }
    // True once the chapter's last step has started and no chapter is running any more. With four
    // steps the id looked for ends in _3. The count comes from the shipped configuration, so a
    // longer chapter moves the goal by itself.
    bool Ran(const std::string& chapter) {
        const size_t steps = ShippedChapters().at(chapter).size();
        EXPECT_GT(steps, 0u) << chapter;
        const std::string last = chapter + "_" + std::to_string(steps - 1);
        return std::find(startedSteps.begin(), startedSteps.end(), last) != startedSteps.end() && !story().isChapterRunning();
    }
};

TEST(ShortChaptersInTheApp, EachPlaysToItsEndWhenTheGameQueuesItAndThePlayerDoesWhatItAsks) {
    ShortChapters app;
    ASSERT_NO_FATAL_FAILURE(app.BootToMergeScreen());
    auto pendingRewards = app.boot->container().Resolve<Orchardy::Scripts::Rewards::IPendingRewardService>();
    // Answers the chapters whose message wants no more than a tap.
    const auto tapAnywhere = [&] { app.InProcessApp::Tap({app.size.x / 2, app.size.y / 2}); };
    struct Chapter {
        const char* id;
        // What the player does once its tutorial window shows; none: the chapter asks nothing.
        std::function<void()> play;
    };
    // One trigger may set off several chapters, which are then played in the order listed.
    struct Case {
        std::function<void()> trigger;
        std::vector<Chapter> chapters;
    };
    // The cases share one app and their order matters: the level-4 plant generator taken from the
    // pending rewards in one case is half of the pair merged in the next.
    const Case cases[] = {
        {[&] { app.inventory().SetPotLockState(1, Tools::EToolLockState::ReadyToUnlock); }, {{"tutorial_second_pot", tapAnywhere}}},
        {[&] { app.inventory().SetMortarLockState(Tools::EToolLockState::ReadyToUnlock); }, {{"tutorial_mortar", tapAnywhere}}},
        {[&] { app.inventory().SetFlaskLockState(Tools::EToolLockState::ReadyToUnlock); }, {{"tutorial_flask", tapAnywhere}}},
        {[&] {
             // Both generators go down first and their upgrade windows are closed, since an open
             // window would be in the way of the drag.
             app.Place("StoneGenerator4");
             app.Place("StoneGenerator4");
             app.CloseUpgradeWindows();
             app.MergeTwo("StoneGenerator4");
         },
         {{"tutorial_new_stone_generator", tapAnywhere}}},
        // A level-4 plant generator as a reward waits on top of the pending rewards; the
        // player takes it, and the second one on the field starts the upgrade, which the
        // mushrooms follow.
        {[&] { pendingRewards->AddReward(Orchardy::Scripts::Rewards::PendingRewardData("PlantGenerator4", 1, Orchardy::Scripts::Rewards::ERewardType::General)); },
         {{"tutorial_pending_plant_generator",
           [&] {
               platform::scene::Node* box = app.root()->FindChildRecursive("PendingRewards");
               // An ASSERT here leaves just this lambda; the chapter then fails to reach its end,
               // which the loop reports.
               ASSERT_NE(box, nullptr);
               app.InProcessApp::Tap(appscreens::CentreOf(*box));
           }}}},
        {[&] {
             // Windows left from the generator just taken are closed before the second is placed.
             // The merge is not part of the trigger, because it is what the tutorial asks the
             // player to do.
             app.CloseUpgradeWindows();
             app.Place("PlantGenerator4");
         },
         {{"tutorial_generator_upgrade", [&] { app.MergeTwo("PlantGenerator4"); }},
          {"tutorial_produce_mushrooms",
           [&] {
               // The merge in the chapter before made a PlantGenerator5 and may have opened its
               // upgrade window, which has to go before the generator can be tapped.
               app.CloseUpgradeWindows(1);
               Field::HexCell* generator = app.CellWith("PlantGenerator5");
               ASSERT_NE(generator, nullptr);
               app.Tap(*generator);
               // Two taps, as in the opening: the first selects the generator and the second makes
               // it produce.
               app.Tap(*generator);
           }}}},
        // Activated by the login rewards once they run; their steps end without the feature.
        {[&] { app.boot->container().Resolve<Story::ITutorialService>()->ActivateTutorial("tutorial_login_rewards"); },
         {{"tutorial_login_rewards", nullptr}}},
    };
    for (const Case& c : cases) {
        // Adds the id of the case's first chapter to any failure reported inside this pass, as the
        // checks are the same for all cases.
        SCOPED_TRACE(c.chapters.front().id);
        c.trigger();
        for (const Chapter& chapter : c.chapters) {
            if (chapter.play) {
                const std::string first = std::string(chapter.id) + "_0";
                // The chapter is recognised by its step 0. Upgrade windows are closed while
                // waiting, so that none holds the chapter up.
                ASSERT_TRUE(app.StepUntil([&] {
                    app.windows().CloseFor<Orders::GeneratorUpgradeWindowData>();
                    return app.Started(first);
                }, 30)) << chapter.id << " started";
                // A build without the overlay has passed the step already; the player does it all the same.
                app.StepUntil([&] { return app.IsOpen<Story::TutorialWindowData>(); }, 2);
                app.StepFrames(90);
                app.Shot(std::string("short_chapters_") + chapter.id + "_" + app.SizeName() + ".png");
                chapter.play();
            }
            // Not fatal, so one chapter that does not end still lets the remaining cases run and
            // report.
            EXPECT_TRUE(app.StepUntil([&] {
                // The upgrade window of a new generator is the player's to close.
                app.windows().CloseFor<Orders::GeneratorUpgradeWindowData>();
                return app.Ran(chapter.id);
            }, 30)) << chapter.id << " ran to its end; started: " << ::testing::PrintToString(app.startedSteps);
        }
        // A second for the chapter's commit to go through before the promised chapters are looked
        // at.
        app.StepFrames(60);
        EXPECT_FALSE(app.story().isAnyPromisedChapter()) << "each one committed";
    }
    app.EndRun();
}

// Two sizes combined with both values of the flag make four runs of the opening.
INSTANTIATE_TEST_SUITE_P(Phones, FirstChaptersInTheApp,
                         testing::Combine(testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}),
                                          testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<platform::Vector2, bool>>& info) {
                             // The names tell the runs apart, for example 720x1280 and
                             // 720x1280_MergedTheOtherWay.
                             const platform::Vector2 size = std::get<0>(info.param);
                             return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)) +
                                    (std::get<1>(info.param) ? "_MergedTheOtherWay" : "");
                         });

} // namespace
