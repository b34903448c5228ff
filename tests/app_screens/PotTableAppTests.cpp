/*
 * Plays the pot table on the booted merge screen at two phone sizes: ingredients are dragged onto
 * the pot cells, a tap brews them, and the pot then offers its skip or its claim. The fixture is
 * both the gtest fixture and the running app, with its own clock installed under the game's. Tests
 * act through taps and drags at points computed from scene nodes, step frames so the game can
 * react, then compare the services' state with what the views show. Opening the pot and preparing
 * an order comes before a brewing.
 */
#include "MergeScreenApp.h"

#include "merge_screen/grid/CellSlicedItemView.h"
#include "merge_screen/hints/HintMessageView.h"
#include "merge_screen/pot_table/PotAnimationController.h"
#include "merge_screen/pot_table/PotTableRenderer.h"
#include "merge_screen/pot_table/PotView.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/storage/TowerButton.h"
#include "core/scenes/ISceneService.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "core/time/IReadOnlyTimer.h"
#include "core/time/ServerTime.h"
#include "platform/ui/Button.h"
#include "ui/hud/TopPanelView.h"
#include "platform/ui/Text.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

namespace Field = Orchardy::Scripts::MergeField;
namespace Screen = Orchardy::Scripts::MergeScreen;
namespace Tools = Orchardy::Scripts::MergeScreen::Tools;
namespace Orders = Orchardy::Scripts::Orders;
using appscreens::MergeScreenApp;

// Reading GetParam() in the constructor works because gtest sets the parameter before it creates
// the fixture, so the app base can be built at the tested screen size.
struct PotTableOnTheMergeScreen : testing::TestWithParam<platform::Vector2>, MergeScreenApp {
    PotTableOnTheMergeScreen() : MergeScreenApp(GetParam()) { size = GetParam(); }
    // The game's clock is the test's, so brewing time passes as the test says.
    void SetUp() override {
        // Installed before the boot, so times the game reads while it starts already come from the
        // test's clock.
        Orchardy::Scripts::Core::ServerTime::SetClocks(&clock, &clock);
        BootToMergeScreen();
    }
    void TearDown() override {
        // The run ends while its clock is still installed. The pointers are then cleared, because
        // the clock belongs to this fixture and is destroyed with it.
        EndRun();
        Orchardy::Scripts::Core::ServerTime::SetClocks(nullptr, nullptr);
    }

    // The results of these lookups are dereferenced at once, so the helpers may be called only
    // after the boot has built the merge screen.
    Tools::PotTableRenderer& table() { return *root()->Find("PotTableRenderer")->GetComponent<Tools::PotTableRenderer>(); }
    Tools::IPotTableService& pots() { return *sceneContainer().Resolve<Tools::IPotTableService>(); }
    Orders::IOrdersService& orders() { return *sceneContainer().Resolve<Orders::IOrdersService>(); }
    platform::Vector2 ScreenOfWorld(platform::Vector3 at) { return camera()->camera().WorldToScreenPoint({at.x, at.y}); }
    platform::Vector2 ScreenOfButton(platform::ui::Button& button) {
        // Corners 0 and 2 lie opposite each other, so their average is the button's centre: (10,
        // 20) and (30, 60) give (20, 40).
        platform::Vector3 c[4];
        button.node().GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
        return ScreenOfWorld({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0});
    }
    std::shared_ptr<Orders::OrderData> FirstOpenOrder() {
        // Takes the first match in the container's own order. Orders without requirements are
        // passed over, since they would leave nothing to drag onto the pot cells.
        for (const auto& [id, order] : orders().ordersRx())
            if (order && order->status() == Orders::EOrderStatus::Open && !order->requirements.empty()) return order;
        return nullptr;
    }
    // A pot reward opens the first pot; the first open order's ingredients are dragged onto the pot cells.
    std::shared_ptr<Orders::OrderData> OpenThePotAndPrepareAnOrder() {
        // Changes the state in the inventory service for pot 0; the frames after it give the table
        // time to react and open the pot.
        boot->container().Resolve<Tools::IPlayerInventoryService>()->SetPotLockState(0, Tools::EToolLockState::ReadyToUnlock);
        StepFrames(90);
        auto order = FirstOpenOrder();
        if (!order) return nullptr;
        const auto& potCells = state().specialCells();
        // Ingredient i goes to pot cell i, and the loop stops at the shorter of the two lists.
        // Callers get null when there is no open order or an ingredient finds no cell to be placed
        // on.
        for (size_t i = 0; i < order->requirements.size() && i < potCells.size(); ++i) {
            const auto& ingredient = order->requirements[i];
            // The item's id is the category followed by the level, so category "Apple" at level 3
            // becomes "Apple3".
            Field::HexCell* cell = Place(ingredient.categoryId() + std::to_string(ingredient.lvl()));
            if (!cell) return nullptr;
            Drag(*cell, ScreenOf(*potCells[i]));
            // Lets this drop settle before the next ingredient is placed and dragged.
            StepFrames(30);
        }
        StepFrames(5);
        return order;
    }
    // The top panel's counters and the energy's countdown ("FULL") under them.
    std::vector<std::pair<std::string, ScreenBox>> TopPanelCounters() {
        std::vector<std::pair<std::string, ScreenBox>> boxes;
        auto* panel = engine.scenes().FindFirstObjectOfType<Orchardy::Scripts::UI::TopPanelView>();
        // A missing panel gives an empty list and a missing child is skipped without a message, so
        // the caller has to check the number of boxes.
        if (!panel) return boxes;
        for (const char* path : {"Coins", "Energy", "Energy/Timer", "Gems"})
            if (platform::scene::Node* node = panel->node().Find(path)) boxes.emplace_back(path, BoxOf(*node));
        return boxes;
    }
    Screen::HintMessageView* ShownMessage(const std::string& text) {
        // The text must match exactly; views without a label are passed over.
        for (auto* view : engine.scenes().FindObjectsOfType<Screen::HintMessageView>())
            if (view->label() && view->label()->text() == text) return view;
        return nullptr;
    }

    // Game time passes as the test says.
    void PassSeconds(int seconds) {
        // Moving the clock runs no game code by itself. The frames that follow let timers and
        // views notice the new time.
        clock.Advance(std::chrono::seconds(seconds));
        StepFrames(90);
    }
};

TEST_P(PotTableOnTheMergeScreen, AnOrderDraggedOntoThePotCellsBrewsOnATapAndItsPotOffersTheClaim) {
    ASSERT_EQ(table().PotAt(0)->animator()->currentPotAnimation(), "closed") << "a new player has no pot yet";
    Shot("pot_table_locked_" + SizeName() + ".png");

    // A pot reward opens the first pot at once.
    const auto order = OpenThePotAndPrepareAnOrder();
    ASSERT_NE(order, nullptr) << "a new player has orders";
    ASSERT_TRUE(pots().activePotRx().Value());
    ASSERT_TRUE(pots().activePotRx().Value()->isUnlocked());
    EXPECT_EQ(table().PotAt(0)->animator()->currentPotAnimation(), "idle_empty");
    const auto& potCells = state().specialCells();
    for (size_t i = 0; i < order->requirements.size(); ++i) ASSERT_TRUE(potCells[i]->hasItem()) << "ingredient " << i << " on its pot cell";
    ASSERT_EQ(orders().preparedMatchedOrderRx().Value(), order->id()) << "the pot cells prepare the order";
    StepFrames(5);
    EXPECT_EQ(table().PotAt(0)->glowKind(), "brewPrompt") << "the active pot asks for the tap";

    // The tap on the table's front pot brews; the ingredients are sliced into the pot.
    InProcessApp::Tap(ScreenOfWorld(table().PotAt(0)->node().position()));
    ASSERT_TRUE(pots().activePotRx().Value()->isBusy()) << "the tap started the brewing";
    EXPECT_EQ(order->status(), Orders::EOrderStatus::InProgress);
    // A null cell counts as empty here, so the check covers the whole list of special cells.
    for (Field::HexCell* cell : potCells) EXPECT_FALSE(cell && cell->hasItem()) << "the brewing took the items off the field";
    ASSERT_EQ(fieldView()->cellSlicedItemViews().size(), order->requirements.size()) << "one slice per ingredient";
    StepFrames(70);
    Shot("pot_table_slice_drop_" + SizeName() + ".png");
    // The sum is above zero as soon as either the spread or the drop has begun, so the check does
    // not depend on which of the two a slice is in.
    for (Screen::CellSlicedItemView* slice : fieldView()->cellSlicedItemViews()) EXPECT_GT(slice->spreadT() + slice->dropT(), 0);
    StepFrames(200);
    for (Screen::CellSlicedItemView* slice : fieldView()->cellSlicedItemViews())
        EXPECT_FALSE(slice->node().activeSelf()) << "a slice waits for the next brewing once its pieces are in";

    Tools::PotView& pot = *table().PotAt(0);
    EXPECT_TRUE(pot.isSkipShown()) << "the brewing pot offers its skip";
    EXPECT_FALSE(pot.isClaimShown());
    // Five minutes left, as a longer order would have: the skip costs gems.
    const auto brewing = pots().activePotRx().Value()->potionCraftEventRx().Value();
    ASSERT_NE(brewing, nullptr);
    brewing->ForceTimerUpdate(std::chrono::seconds(300));
    StepFrames(70);
    EXPECT_EQ(pot.skipButtonText()->text(), "SKIP 2<sprite name=\"gem\">");
    Shot("pot_table_brewing_" + SizeName() + ".png");

    // The cast drops the fraction of a second, and the two extra seconds more than make up for it:
    // 299.4 seconds left become 299 + 2 = 301, past the end of the brewing.
    PassSeconds(static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(brewing->timer().leftTimeRx().Value()).count()) + 2);
    EXPECT_EQ(order->status(), Orders::EOrderStatus::Completed);
    EXPECT_TRUE(pot.isClaimShown());
    EXPECT_FALSE(pot.isSkipShown());
    EXPECT_EQ(pot.glowKind(), "completed");
    Shot("pot_table_ready_" + SizeName() + ".png");

    // The claim goes to the orders panel, which pays the order and frees its pot.
    const int32_t claimedId = order->id();
    InProcessApp::Tap(ScreenOfButton(*pot.claimButton()));
    StepFrames(60 * 4);
    EXPECT_FALSE(orders().ordersRx().Contains(claimedId)) << "the claimed order leaves the board";
    EXPECT_FALSE(pots().activePotRx().Value()->isCompleted()) << "its pot is free again";
}

// The table sits right under the top panel: what it says and counts must not cover the counters.
TEST_P(PotTableOnTheMergeScreen, ItsMessageAndBrewTimerKeepClearOfTheTopPanelsCounters) {
    const auto counters = TopPanelCounters();
    // Guards the overlap loops below: over an empty list they would pass without comparing
    // anything.
    ASSERT_EQ(counters.size(), 4u) << "the top panel shows coins, energy with its countdown, and gems";

    // A new player's front pot is locked, and a tap on it says so.
    InProcessApp::Tap(ScreenOfWorld(table().PotAt(0)->node().position()));
    StepFrames(20);
    // It says what opens it; no chore of the story opens the front pot.
    Screen::HintMessageView* message = ShownMessage("Unlocks later in the story");
    ASSERT_NE(message, nullptr) << "the locked pot's message shows";
    Shot("pot_table_no_pot_" + SizeName() + ".png");
    for (const auto& [name, box] : counters) EXPECT_FALSE(BoxOf(message->node()).Overlaps(box)) << "the message covers " << name;

    ASSERT_NE(OpenThePotAndPrepareAnOrder(), nullptr);
    // The same tap that brought up the message now brews, since the pot is open and an order lies
    // prepared on its cells.
    InProcessApp::Tap(ScreenOfWorld(table().PotAt(0)->node().position()));
    ASSERT_TRUE(pots().activePotRx().Value()->isBusy()) << "the tap started the brewing";
    StepFrames(70);
    platform::scene::Node* timer = table().PotAt(0)->node().Find("Canvas/Timer");
    // The null test comes first, and the assertion stops the test before the timer is dereferenced
    // for its box.
    ASSERT_TRUE(timer && timer->activeInHierarchy()) << "the brewing pot shows its countdown";
    Shot("pot_table_brew_timer_" + SizeName() + ".png");
    for (const auto& [name, box] : counters) EXPECT_FALSE(BoxOf(*timer).Overlaps(box)) << "the brew timer touches " << name;
}

TEST_P(PotTableOnTheMergeScreen, AnIngredientThrownFromItsPotCellOntoTheTableGoesHomeAndBrewsTheOrder) {
    const auto order = OpenThePotAndPrepareAnOrder();
    ASSERT_NE(order, nullptr);
    ASSERT_EQ(orders().preparedMatchedOrderRx().Value(), order->id());
    Field::HexCell* potCell = state().specialCells()[0];
    const auto item = potCell->itemReactive();
    // The table's own position is no pot cell, so the ingredient travels back to the cell it came
    // from. That return starts the brewing without a tap on the pot.
    Drag(*potCell, ScreenOfWorld(table().node().position()));
    StepFrames(60);
    EXPECT_EQ(order->status(), Orders::EOrderStatus::InProgress) << "home again, the ingredient started the brewing";
    EXPECT_TRUE(pots().activePotRx().Value()->isBusy());
    EXPECT_FALSE(potCell->hasItem()) << "and went into the pot with the others";
}

// A player who brews and at once leaves for the tower: the slices' drop plays
// inside the field's collection sequence and writes into slice views that go
// with the scene, so the sequence must end with the field. The sanitizers'
// run of the suite sees any write into a freed view here.
TEST_P(PotTableOnTheMergeScreen, LeavingForTheTowerMidBrewEndsTheSlicesDropWithTheField) {
    const auto order = OpenThePotAndPrepareAnOrder();
    ASSERT_NE(order, nullptr);
    InProcessApp::Tap(ScreenOfWorld(table().PotAt(0)->node().position()));
    ASSERT_TRUE(pots().activePotRx().Value()->isBusy()) << "the tap started the brewing";
    ASSERT_FALSE(fieldView()->cellSlicedItemViews().empty()) << "the slices drop";
    // The first test finds the slices moving after the same 70 frames and put away 200 frames
    // later, so leaving now falls in the middle of the drop.
    StepFrames(70);
    auto* tower = engine.scenes().FindFirstObjectOfType<Orders::TowerButton>();
    ASSERT_NE(tower, nullptr);
    TapNode(tower->node());
    auto scenes = boot->container().Resolve<Orchardy::Scripts::Core::Scenes::ISceneService>();
    ASSERT_TRUE(StepUntil([&] { return scenes->currentScene().Value().sceneName == Orchardy::Scripts::Core::Scenes::SceneName::TowerScene; }))
        << "the tower button leaves mid-brew";
    // These frames are the heart of the test: a sequence that outlived the field would go on
    // writing into its views here, after the scene has changed.
    StepFrames(240);
    EXPECT_EQ(scenes->currentScene().Value().sceneName, Orchardy::Scripts::Core::Scenes::SceneName::TowerScene);
}

// Both sizes have the same 9:16 shape, so the second run checks the layout at another scale rather
// than another aspect ratio.
INSTANTIATE_TEST_SUITE_P(Phones, PotTableOnTheMergeScreen, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

} // namespace
