/*
 * Drives the crystal mine event inside the running app: a temp folder gets a remote config with a
 * schedule and a balance, a level-3 player boots to the merge screen, and taps, drags and stepped
 * frames do the rest. Each test writes the schedule before it boots, then checks both the event's
 * saved data and what its windows and widget show. Currency goes in through merges, a brewed order
 * or direct calls; reached missions are claimed in the main window, and the first test plays on to
 * the event-over window. The fixture points the static server clocks at its own clock, so two runs
 * must not be alive at once.
 */
#include "MergeScreenApp.h"
#include "RewardFlightWatch.h"

#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "events/crystal_mine/CrystalMineSpecialEvent.h"
#include "events/crystal_mine/CrystalMineWindowData.h"
#include "events/crystal_mine/views/CrystalMineConveyorSlot.h"
#include "events/crystal_mine/views/CrystalMineEventOverWindow.h"
#include "events/crystal_mine/views/CrystalMineMainWindow.h"
#include "events/crystal_mine/views/CrystalMineWidget.h"
#include "merge_screen/pot_table/PotTableRenderer.h"
#include "merge_screen/pot_table/PotView.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/rewards/OrderRewards.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "support/LogLines.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/TypeNames.h"
#include "ui/widgets/ProgressBar.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Field = Orchardy::Scripts::MergeField;
namespace Tools = Orchardy::Scripts::MergeScreen::Tools;
namespace Orders = Orchardy::Scripts::Orders;
namespace Mine = Orchardy::Scripts::Events::CrystalMine;
using appscreens::MergeScreenApp;

// The first 19 characters are the date and time to the second, so kStart becomes
// 2027-03-03T09:00:00Z; whatever follows the seconds is cut and replaced by the Z.
std::string Stamp(Core::DateTime at) { return at.ToIso8601().substr(0, 19) + "Z"; }
platform::UtcTime ToDevice(Core::DateTime at) { return platform::UtcTime(std::chrono::milliseconds(at.ToUnixMilliseconds())); }

// Every date in these tests hangs on this one: the schedule's start is 12 hours later, 21:00 the
// same day, and the end 96 hours later, on 7 March at 09:00.
const Core::DateTime kStart = *Core::DateTime::FromParts(2027, 3, 3, 9, 0, 0);
const Core::DateTime kEnd = kStart + std::chrono::hours(24 * 4);

// The run's own balance, so the tests' counts of merges and claims stay apart from the shipped
// targets, which are sized to days of play: ten missions of 10 to 80 (365 in all).
constexpr const char* kRiverBalance = R"({"configs": [{"configId": "crystal_mine_river", "mergeLevelOffset": 4, "ordersFactor": 0.35, "bubbleFactor": 1.0, "missions": [{"target": 10, "reward": {"id": "CoinCurrency1", "type": "CoinCurrency", "amount": 50}}, {"target": 15, "reward": {"id": "EnergyCurrency1", "type": "EnergyCurrency", "amount": 10}}, {"target": 20, "reward": {"id": "CoinCurrency1", "type": "CoinCurrency", "amount": 80}}, {"target": 25, "reward": {"id": "SplitterBooster1", "type": "General", "amount": 1}}, {"target": 30, "reward": {"id": "EnergyCurrency1", "type": "EnergyCurrency", "amount": 20}}, {"target": 35, "reward": {"id": "GemCurrency1", "type": "GemCurrency", "amount": 5}}, {"target": 40, "reward": {"id": "CoinCurrency1", "type": "CoinCurrency", "amount": 150}}, {"target": 50, "reward": {"id": "BrewSkipperBooster1", "type": "General", "amount": 1}}, {"target": 60, "reward": {"id": "EnergyCurrency1", "type": "EnergyCurrency", "amount": 30}}, {"target": 80, "reward": {"id": "TreasureChest2", "type": "General", "amount": 1}}]}]})";

// A mine run whose coming-soon day has begun: it starts start 12 h from now, and is handed in already.
void WriteSchedule(const std::filesystem::path& root) {
    // With 24 coming-soon hours before a 21:00 start, the coming-soon day opened at 21:00 on 2
    // March, so a boot at kStart falls 12 hours into it.
    const nlohmann::json schedule = nlohmann::json::array(
        {{{"featureName", "CrystalMineSpecialEvent"}, {"startDate", Stamp(kStart + std::chrono::hours(12))}, {"endDate", Stamp(kEnd)},
          {"configId", "crystal_mine_river"}, {"comingSoonHours", 24}}});
    // An ofstream creates no folders, so the data folder has to exist before the file is opened.
    std::filesystem::create_directories(root / "data");
    // The schedule goes in as a string that itself holds JSON, while the balance is a nested
    // object. The stream is a temporary, so the file is flushed and closed when this statement
    // ends, before any boot reads it.
    std::ofstream(root / "data" / "remote_config.json")
        << nlohmann::json{{"values",
                           {{"event_calendar_schedule", schedule.dump()},
                            {"sticker_collection_min_level", 30},
                            {"crystal_mine_balance", nlohmann::json::parse(kRiverBalance)}}}}
               .dump();
}

// One app launch on a given data folder, device time and screen size. Building a second one on the
// same folder acts as a restart of the game.
struct MineRun : MergeScreenApp {
    MineRun(const std::filesystem::path& folder, platform::UtcTime at, platform::Vector2 screen) : MergeScreenApp(screen) {
        size = screen;
        // Qualified because root() of MergeScreenApp, which gives a scene node, would otherwise be
        // found in place of the folder field of the base class.
        InProcessApp::root = folder;
        // The time is set before the boot, since whether the event is handed in depends on it.
        clock.SetUtc(at);
        Core::ServerTime::SetClocks(&clock, &clock);
    }
    // The order matters: windows can only be closed while the container is up, and the run has to
    // end while the server clocks still work. A test that stops before its boot skips the closing.
    ~MineRun() {
        if (boot && boot->container().started()) CloseEverything();
        EndRun();
        // The static clocks point at a member of this object, so they are cleared before it goes;
        // otherwise they would dangle into the next test.
        Core::ServerTime::SetClocks(nullptr, nullptr);
    }
    void CloseEverything() {
        // Closing one window can let a queued one open, so it closes again after each 60 frames
        // until none is left. It gives up after 20 rounds without failing, so a caller that needs
        // an empty screen must check for it.
        for (int i = 0; i < 20 && !windows().openWindowsRx().Items().empty(); ++i) {
            windows().CloseAll("test");
            StepFrames(60);
        }
    }
    // Saves as a quitting app does but leaves the app running; the destructor ends the run.
    // Windows are closed first so that their closing effects are part of the save.
    void Quit() {
        CloseEverything();
        boot->container().Resolve<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
    }
    std::shared_ptr<Mine::CrystalMineSpecialEvent> mine() { return boot->container().Resolve<Mine::CrystalMineSpecialEvent>(); }
    // Needs the merge screen to be loaded: the results of Find and GetComponent are dereferenced
    // unchecked, so these accessors are for use after BootToMergeScreen.
    Tools::PotTableRenderer& table() { return *MergeScreenApp::root()->Find("PotTableRenderer")->GetComponent<Tools::PotTableRenderer>(); }
    Tools::IPotTableService& pots() { return *sceneContainer().Resolve<Tools::IPotTableService>(); }
    Orders::IOrdersService& orders() { return *sceneContainer().Resolve<Orders::IOrdersService>(); }
    platform::Vector2 ScreenOfWorld(platform::Vector3 at) { return camera()->camera().WorldToScreenPoint({at.x, at.y}); }
    platform::Vector2 ScreenOfButton(platform::ui::Button& button) {
        platform::Vector3 c[4];
        // Corners 0 and 2 lie diagonally opposite each other, so their midpoint is the button's
        // centre wherever its pivot sits.
        button.node().GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
        return ScreenOfWorld({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0});
    }
    std::shared_ptr<Orders::OrderData> FirstOpenOrder() {
        // Orders without requirements are passed over because there would be nothing to drag into
        // the pot. Null means no order can be brewed.
        for (const auto& [id, order] : orders().ordersRx())
            if (order && order->status() == Orders::EOrderStatus::Open && !order->requirements.empty()) return order;
        return nullptr;
    }
    // Null while there is no scene root or the widget isn't in it. A node that is found may still
    // be inactive, so tests of visibility check activeInHierarchy as well.
    Mine::CrystalMineWidget* widget() {
        platform::scene::Node* node = MergeScreenApp::root() ? MergeScreenApp::root()->FindChildRecursive("CrystalMineWidget") : nullptr;
        return node ? node->GetComponent<Mine::CrystalMineWidget>() : nullptr;
    }
    Mine::CrystalMineMainWindow* mainWindow() { return InWindows<Mine::CrystalMineMainWindow>("CrystalMineMainWindow"); }
    Mine::CrystalMineEventOverWindow* overWindow() { return InWindows<Mine::CrystalMineEventOverWindow>("CrystalMineEventOverWindow"); }
    std::string OpenWindows() {
        std::string names;
        for (const auto& [type, state] : windows().openWindowsRx()) names += Core::TypeNames::FullName(type) + " ";
        return names;
    }
    // The clock jumps in one step, then 90 frames run so that timers and views can react to the
    // new time.
    void PassSeconds(int seconds) {
        clock.Advance(std::chrono::seconds(seconds));
        StepFrames(90);
    }
    // An order brewed in the first pot and claimed by taps; the mine currency it carried.
    int BrewAndClaimAnOrder() {
        // A negative result tells which step failed: -1 no open order, -2 an order without mine
        // currency, -3 no cell for an ingredient, -4 the tap started no brew, -5 no claim button
        // after the brewing time. The caller prints the number.
        boot->container().Resolve<Tools::IPlayerInventoryService>()->SetPotLockState(0, Tools::EToolLockState::ReadyToUnlock);
        StepFrames(90);
        auto order = FirstOpenOrder();
        if (!order) return -1;
        auto reward = order->reward().Find<Orders::CrystalMinePointsOrderReward>();
        if (!reward) return -2;
        const auto& potCells = state().specialCells();
        // Ingredient i goes to special cell i; the second bound keeps the index within the cells
        // when an order asks for more ingredients than there are.
        for (size_t i = 0; i < order->requirements.size() && i < potCells.size(); ++i) {
            const auto& ingredient = order->requirements[i];
            // An item id is its category followed by its level, so category PlantItem at level 5
            // gives PlantItem5.
            Field::HexCell* cell = Place(ingredient.categoryId() + std::to_string(ingredient.lvl()));
            if (!cell) return -3;
            Drag(*cell, ScreenOf(*potCells[i]));
            StepFrames(30);
        }
        StepFrames(5);
        // The tap on the pot starts the brew, which the next line confirms before the craft event
        // is read for its timer.
        InProcessApp::Tap(ScreenOfWorld(table().PotAt(0)->node().position()));
        if (!pots().activePotRx().Value()->isBusy()) return -4;
        const auto brewing = pots().activePotRx().Value()->potionCraftEventRx().Value();
        // The cast drops the fraction, so the 2 extra seconds make sure the timer runs out: with
        // 59.7 s left the clock moves 61 s, not 59.
        PassSeconds(static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(brewing->timer().leftTimeRx().Value()).count()) + 2);
        if (!table().PotAt(0)->isClaimShown()) return -5;
        InProcessApp::Tap(ScreenOfButton(*table().PotAt(0)->claimButton()));
        StepFrames(60 * 4);
        // The local shared_ptr still holds the order, so its reward can be read after the claim.
        return reward->amount();
    }
    // Two items of that id merged by a drag; true when the merged one stands on the target.
    bool Merge(const std::string& id, const std::string& into) {
        // Both items are newly placed, so the merge doesn't depend on what the field holds. Each
        // successful call leaves its merged item behind, taking up a cell.
        Field::HexCell* a = Place(id);
        Field::HexCell* b = Place(id);
        if (!a || !b) return false;
        StepFrames(30);
        // The item is held over the target for 30 frames before the release, so the drop happens
        // from a settled drag.
        Drag(*a, ScreenOf(*b), /*release*/ false);
        StepFrames(30);
        backend.Release().NextFrame();
        StepFrames(60);
        return b->hasItem() && b->itemReactive()->descriptor().id == into;
    }
    // The size is part of the name, so shots of one moment on two screen sizes don't overwrite
    // each other.
    void Shot(const std::string& name) { MergeScreenApp::Shot(name + "_" + SizeName() + ".png"); }
};

// A level-3 player on the merge screen: the calendar hands in the mine during
// its coming-soon day, the intro opens; merges and a brewed order claimed by
// taps fill the widget, the reached mission opens the window, which claims
// it; a restart resumes the run; a tap on the widget claims the rest up to
// the grand prize and the run's end shows the event-over window, closed by a tap.
TEST(CrystalMineInTheApp, ARunStartsFillsFromPlayClaimsResumesAndEnds) {
    testsupport::TempDir folder;
    WriteSchedule(folder.path());
    platform::UtcTime quitAt;
    // The time of quitting and the currency are kept outside the block, because the first run must
    // be destroyed before the second is built: its destructor clears the server clocks the second
    // one sets.
    int32_t currency = 0;
    {
        MineRun run(folder.path(), ToDevice(kStart), {1080, 1920});
        run.BootToMergeScreen(3);
        auto mine = run.mine();
        ASSERT_TRUE(mine->isEventActiveRx().Value()) << "the run began when the calendar handed it in, before its start date";
        // The id carries the scheduled start, 09:00 plus 12 hours, not the earlier moment at which
        // the run became active.
        EXPECT_EQ(mine->saveData().eventId, "CrystalMineSpecialEvent_2027-03-03-21-00");
        EXPECT_EQ(mine->saveData().endDate, kEnd);
        ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Mine::CrystalMineMainWindowData>(); })) << "the intro opens";
        run.StepFrames(90);
        run.Shot("crystal_mine_intro");
        auto* intro = run.mainWindow();
        ASSERT_NE(intro, nullptr);
        EXPECT_EQ(intro->slots().size(), 7u) << "the current mission and the six after it";
        run.TapNode(intro->closeButtonView()->node());
        ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<Mine::CrystalMineMainWindowData>(); })) << "the close button was tapped";
        run.CloseEverything();

        auto* widget = run.widget();
        ASSERT_NE(widget, nullptr) << "the widget stands in the order panel";
        EXPECT_TRUE(widget->node().activeInHierarchy());
        ASSERT_TRUE(run.Merge("PlantItem5", "PlantItem6"));
        EXPECT_EQ(mine->saveData().currencyMerge, 2) << "a merge into level 6 pays 2";
        run.StepFrames(30);
        EXPECT_EQ(widget->progressBar()->value(), 2) << "the widget's bar shows the landed currency";
        run.Shot("crystal_mine_widget");
        // Read before the order is claimed, so coins the order itself may pay count towards the
        // later check, which is why that one asks for at least 50 more.
        const int coinsBefore = run.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage().amount();
        const int fromOrder = run.BrewAndClaimAnOrder();
        ASSERT_GT(fromOrder, 0) << "the order was brewed and claimed (" << fromOrder << ")";
        EXPECT_EQ(mine->saveData().currencyOrders, fromOrder);

        // Merges until the first mission (10) is reached: the window opens by itself and claims it.
        for (int i = 0; i < 6 && mine->currency() < 10; ++i) ASSERT_TRUE(run.Merge("PlantItem6", "PlantItem7"));
        ASSERT_GE(mine->currency(), 10);
        ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Mine::CrystalMineMainWindowData>(); }, 20)) << "a reached mission opens the window";
        ASSERT_TRUE(run.StepUntil([&] { return run.mainWindow() && run.mainWindow()->isClaiming(); }, 5));
        run.StepFrames(40);
        run.Shot("crystal_mine_claim");
        ASSERT_TRUE(run.StepUntil([&] { return run.mainWindow() && !run.mainWindow()->isClaiming(); }, 20));
        run.StepFrames(120);
        EXPECT_GE(run.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage().amount(), coinsBefore + 50)
            << "the first mission's coins were paid";
        // At least 1, not exactly 1: the order's amount isn't fixed, and a total of 25 or more
        // would reach the second mission too.
        EXPECT_GE(mine->claimedMissionIndexRx().Value(), 1);
        EXPECT_EQ(run.mainWindow()->currentIndex(), mine->claimedMissionIndexRx().Value());
        run.TapNode(run.mainWindow()->closeButtonView()->node());
        ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<Mine::CrystalMineMainWindowData>(); }));
        currency = mine->currency();
        run.Quit();
        quitAt = run.clock.UtcNow();
    }
    // Same folder, one hour after the quit, so everything checked next has to come from the save.
    // The date is still days before kEnd.
    MineRun run(folder.path(), quitAt + std::chrono::hours(1), {1080, 1920});
    run.BootToMergeScreen(3);
    run.StepFrames(120);
    auto mine = run.mine();
    ASSERT_TRUE(mine->isEventActiveRx().Value()) << "the run resumes";
    EXPECT_EQ(mine->currency(), currency);
    EXPECT_EQ(mine->timer().endTime(), kEnd);
    run.CloseEverything();

    // The rest of the run's currency at once, as a long play would bring it; the widget's tap claims it.
    const auto* config = mine->config();
    ASSERT_NE(config, nullptr);
    run.windows().CloseAll("test");
    // The targets before index 10 are all ten, 365 in sum, so this adds exactly what is lacking:
    // with 12 held it counts 353.
    mine->Count(Mine::CrystalMineRun::TargetsBefore(*config, config->missionCount()) - mine->currency(), Mine::ECrystalMineSource::Merge);
    auto* widget = run.widget();
    ASSERT_NE(widget, nullptr);
    run.TapNode(widget->button()->node());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Mine::CrystalMineMainWindowData>(); }, 20)) << "the widget's tap opens the mine";
    // Index 9 is the last of the ten missions, so the shot is taken as the conveyor reaches the
    // grand prize.
    ASSERT_TRUE(run.StepUntil([&] { return run.mainWindow() && run.mainWindow()->currentIndex() >= config->missionCount() - 1; }, 60));
    run.StepFrames(20);
    run.Shot("crystal_mine_grand_prize");
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Mine::CrystalMineEventOverWindowData>(); }, 90)) << "the end window follows";
    EXPECT_EQ(mine->saveData().state, Mine::ECrystalMineRunState::Completed);
    // Either outcome counts as gone: the widget removed from the scene or merely switched off.
    EXPECT_TRUE(!run.widget() || !run.widget()->node().activeInHierarchy()) << "the widget goes once the run is over";
    run.StepFrames(60);
    ASSERT_NE(run.overWindow(), nullptr);
    EXPECT_EQ(run.overWindow()->title()->text(), "Event completed!");
    run.Shot("crystal_mine_over_success");
    run.TapNode(run.overWindow()->okButton()->node());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<Mine::CrystalMineEventOverWindowData>(); }));
    // The pending flag must fall once the window has been dismissed; the Completed state was
    // already set while it was open.
    EXPECT_FALSE(mine->saveData().isEndFlowPending);
}

// The smaller screen: the intro, a claim in progress, the widget and both end texts.
TEST(CrystalMineInTheApp, TheWindowsAndTheWidgetFitTheSmallerScreen) {
    testsupport::TempDir folder;
    WriteSchedule(folder.path());
    MineRun run(folder.path(), ToDevice(kStart), {720, 1280});
    run.BootToMergeScreen(3);
    auto mine = run.mine();
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Mine::CrystalMineMainWindowData>(); }));
    run.StepFrames(90);
    run.Shot("crystal_mine_intro");
    run.CloseEverything();
    run.Shot("crystal_mine_widget");
    // The first two targets need 10 + 15 = 25 and the third would need 45, so 31 reaches two
    // missions and leaves 6 towards the next.
    mine->Collect(31, Mine::ECrystalMineSource::Orders);
    ASSERT_TRUE(run.StepUntil([&] { return run.mainWindow() && run.mainWindow()->isClaiming(); }, 20));
    run.StepFrames(40);
    run.Shot("crystal_mine_claim");
    ASSERT_TRUE(run.StepUntil([&] { return run.mainWindow() && !run.mainWindow()->isClaiming(); }, 20));
    EXPECT_EQ(mine->claimedMissionIndexRx().Value(), 2) << "two missions in one claim";
    run.CloseEverything();
    for (bool success : {true, false}) {
        // The end window is opened directly with each outcome, so both texts show without playing
        // a run to its end. The call isn't waited for here; the next line steps frames until the
        // window is open.
        Core::DebugExtension::ForgetWithReport(run.windows().OpenFor(Core::WindowKey<Mine::CrystalMineEventOverWindowData>(),
                                                                     std::make_shared<Mine::CrystalMineEventOverWindowData>(success), "test"));
        ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Mine::CrystalMineEventOverWindowData>(); }));
        run.StepFrames(60);
        EXPECT_EQ(run.overWindow()->message()->text(),
                  success ? "Great work sweeping up all the river rewards! See you at the next event!"
                          : "The river has run dry for today. Come back next time for more rewards!");
        run.Shot(success ? "crystal_mine_over_success" : "crystal_mine_over_timeout");
        run.CloseEverything();
    }
}

// The window driven in the running game: a claim of missions 2 to 4 is one
// container, the conveyor slides a slot in per claimed mission, the lanes
// alternate, the widget's bar counts within its mission, and many taps on
// the widget open the window once.
TEST(CrystalMineInTheApp, TheConveyorClaimsInOneContainerSlidesAndTheWidgetOpensOneFlow) {
    testsupport::TempDir folder;
    WriteSchedule(folder.path());
    MineRun run(folder.path(), ToDevice(kStart), {720, 1280});
    run.BootToMergeScreen(3);
    auto mine = run.mine();
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Mine::CrystalMineMainWindowData>(); }));
    run.StepFrames(60);
    auto* window = run.mainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->slots().size(), 7u) << "ten missions, index 0: the slots of missions 0 to 6";
    for (const auto& ref : window->slots()) {
        const auto* slot = ref.get();
        const auto at = slot->rectTransform()->anchoredPosition();
        // The second argument is the distance from the current mission. With the current index at
        // 0 it equals the mission's own index, so slot 3 is expected at distance 3.
        const auto expected = window->PositionAt(slot->missionIndex, static_cast<float>(slot->missionIndex));
        EXPECT_NEAR(at.x, expected.x, 0.01f) << slot->missionIndex;
        EXPECT_NEAR(at.y, expected.y, 0.01f) << slot->missionIndex;
    }
    // The first two share a distance and differ in lane; the first and third share a lane and
    // differ in distance. Each comparison below thus tests one thing.
    const auto nearEven = window->PositionAt(0, 0), nearOdd = window->PositionAt(1, 0), farEven = window->PositionAt(2, 6);
    EXPECT_LT(nearEven.x, nearOdd.x) << "even missions on one lane, odd ones on the other";
    EXPECT_GT(farEven.y, nearEven.y) << "farther slots stand up the lane";
    EXPECT_FLOAT_EQ(window->ScaleAt(0), 1.0f);
    EXPECT_FLOAT_EQ(window->ScaleAt(6), 0.35f);
    EXPECT_FLOAT_EQ(window->ScaleAt(9), 0.35f) << "the curve holds its end value";
    run.TapNode(window->closeButtonView()->node());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<Mine::CrystalMineMainWindowData>(); }));
    run.CloseEverything();

    // Two missions claimed already; the currency then reaches missions 2 to 4.
    int32_t from = 0, to = 0;
    std::shared_ptr<Orchardy::Scripts::Rewards::IRewardPromise> promise;
    // 25 is exactly the first two targets, 10 + 15, so missions 0 and 1 are reached and nothing is
    // left over.
    mine->Count(25, Mine::ECrystalMineSource::Merge);
    run.CloseEverything();
    // The window's own flow may have claimed both missions while everything was being closed. Then
    // TryClaim has nothing to give, the index is already 2, and the promise stays empty, hence the
    // check before Grant.
    ASSERT_TRUE(mine->TryClaim(from, to, promise) || mine->claimedMissionIndexRx().Value() == 2);
    if (promise) promise->Grant(false);
    run.StepFrames(120);
    run.CloseEverything();
    ASSERT_EQ(mine->claimedMissionIndexRx().Value(), 2);
    // These are the targets of missions 2, 3 and 4, which bring the total to 100 and the reported
    // index to 5.
    mine->Collect(20 + 25 + 30, Mine::ECrystalMineSource::Orders);
    ASSERT_EQ(mine->saveData().reportedMissionIndex, 5);
    ASSERT_TRUE(run.StepUntil([&] { return run.mainWindow() && run.mainWindow()->isClaiming(); }, 20))
        << "queued " << mine->isWindowQueued() << " open " << run.IsOpen<Mine::CrystalMineMainWindowData>() << " claimed "
        << mine->claimedMissionIndexRx().Value() << " windows " << run.OpenWindows();
    // Fetched again because the window from the start of the test has been closed since.
    window = run.mainWindow();
    EXPECT_FALSE(window->closeButtonView()->node().activeSelf()) << "no closing while missions are claimed";
    // The saved data already holds the whole claim, from 2 up to but not including 5, while the
    // conveyor is still playing it. The window's current index catches up only later.
    EXPECT_EQ(mine->saveData().lastClaimStart, 2);
    EXPECT_EQ(mine->saveData().claimedMissionIndex, 5);
    std::vector<int> missions;
    auto slotMissions = [&] {
        missions.clear();
        for (const auto& ref : run.mainWindow()->slots())
            if (ref.get()) missions.push_back(ref.get()->missionIndex);
        // Sorted because the slots needn't stand in mission order; empty references were left out
        // above.
        std::sort(missions.begin(), missions.end());
        return missions;
    };
    // Once the first collect's advance is over, mission 2's slot is gone and mission 9's slid in.
    ASSERT_TRUE(run.StepUntil([&] { return run.mainWindow() && !slotMissions().empty() && missions.front() == 3; }, 10));
    EXPECT_EQ(missions, (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
    ASSERT_TRUE(run.StepUntil([&] { return run.mainWindow() && !run.mainWindow()->isClaiming(); }, 20));
    EXPECT_EQ(run.mainWindow()->currentIndex(), 5) << "three collects, one after the other";
    EXPECT_TRUE(run.mainWindow()->closeButtonView()->node().activeSelf());
    EXPECT_TRUE(run.IsOpen<Mine::CrystalMineMainWindowData>()) << "the run goes on: the window stays";
    run.TapNode(run.mainWindow()->closeButtonView()->node());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<Mine::CrystalMineMainWindowData>(); }));
    run.CloseEverything();

    // Mission 5 needs 35 on top of 100: once every icon has landed the widget's bar stands at 15 of 35.
    mine->Count(15, Mine::ECrystalMineSource::Bubbles);
    mine->storage().SyncBalance();
    run.StepFrames(30);
    auto* widget = run.widget();
    ASSERT_NE(widget, nullptr);
    // The total is now 115, and the five claimed missions took 100 of it.
    EXPECT_EQ(widget->progressBar()->value(), 15);
    EXPECT_EQ(widget->progressBar()->maxValue(), 35);
    run.Shot("crystal_mine_widget_progress");

    // Icons landing within the punch's 0.2 s punch the widget once: a later landing does not restart it.
    widget->PlayOnCollectAnimation();
    EXPECT_TRUE(widget->isPunching());
    run.StepFrames(6);
    widget->PlayOnCollectAnimation();
    // Of the 14 frames since the first landing, about 0.23 s, only 8 came after the second, about
    // 0.13 s. A restarted punch of 0.2 s would still be running, so the check below tells the two
    // cases apart.
    run.StepFrames(8);
    EXPECT_FALSE(widget->isPunching()) << "0.23 s after the first landing the one punch is over";

    // Many taps before the flow starts: one window.
    int opened = 0;
    // Subscribed before the taps so no opening is missed. The comparison adds 1 for the mine's
    // main window and 0 for other types.
    auto counting = run.windows().onWindowOpenRx().Subscribe([&](std::type_index type) {
        opened += type == Core::WindowKey<Mine::CrystalMineMainWindowData>();
    });
    for (int i = 0; i < 3; ++i) run.TapNode(widget->button()->node());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Mine::CrystalMineMainWindowData>(); }, 10));
    run.StepFrames(60);
    run.TapNode(run.mainWindow()->closeButtonView()->node());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<Mine::CrystalMineMainWindowData>(); }));
    // The extra frames give a second, queued window time to appear before the count is checked.
    run.StepFrames(120);
    EXPECT_EQ(opened, 1);
    // The handler refers to the local counter, so the subscription ends before that counter goes
    // out of scope; the fixture's destructor can still work on windows afterwards.
    counting.Dispose();
}

// A claim on the merge screen: the coins of the claimed mission fly from the
// mine's window into the top panel's counter, where they are paid, and
// nothing is skipped or reported.
struct CrystalMineClaimOnTheMergeScreen : testing::TestWithParam<platform::Vector2> {};

TEST_P(CrystalMineClaimOnTheMergeScreen, FliesTheCoinsToTheTopPanel) {
    testsupport::TempDir folder;
    WriteSchedule(folder.path());
    MineRun run(folder.path(), ToDevice(kStart), GetParam());
    run.BootToMergeScreen(3);
    auto mine = run.mine();
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Mine::CrystalMineMainWindowData>(); }));
    run.StepFrames(60);
    run.TapNode(run.mainWindow()->closeButtonView()->node());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<Mine::CrystalMineMainWindowData>(); }));
    run.CloseEverything();
    // Log lines from earlier in the process may already match, so the counts are taken now and
    // only the increase is checked.
    const int skipped = testsupport::LogLinesWith("No collector view found");
    const int invalid = testsupport::LogLinesWith("Invalid reward skipped");
    auto& coins = run.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage();
    const int before = coins.amount();
    // The first mission reached by the currency an order brings: the mine opens by itself and claims it.
    mine->Collect(10, Mine::ECrystalMineSource::Orders);
    ASSERT_TRUE(run.StepUntil([&] { return run.mainWindow() && run.mainWindow()->isClaiming(); }, 20)) << "the reached mission opens the mine";

    // Created once the claim is running but before the coins are paid. It then steps the frames
    // itself, so it can follow the icons through the whole flight.
    appscreens::RewardFlightWatch flight(run, "CoinCurrency");
    ASSERT_TRUE(flight.StepUntil([&] { return coins.amount() >= before + 50 && run.mainWindow() && !run.mainWindow()->isClaiming(); }, 30))
        << "the first mission's coins are paid";
    EXPECT_TRUE(flight.landsOnTopPanel) << "the merge screen's top panel collects the coins";
    EXPECT_TRUE(flight.landed()) << flight.framesInFlight << " frames in flight, nearest " << flight.nearest;
    // The wait accepts 50 or more, so this exact check is what catches a reward paid twice, such
    // as a gain of 100.
    EXPECT_EQ(coins.amount(), before + 50);
    EXPECT_EQ(testsupport::LogLinesWith("No collector view found") - skipped, 0);
    EXPECT_EQ(testsupport::LogLinesWith("Invalid reward skipped") - invalid, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CrystalMineClaimOnTheMergeScreen,
                         testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}),
                         [](const testing::TestParamInfo<platform::Vector2>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sizes are cast to whole numbers: 1080x1920, without a decimal
                             // point.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" + std::to_string(static_cast<int>(info.param.y));
                         });

} // namespace
