/*
 * Plays the cup, the vitrage and the hat trick inside the running game by taps, drags and some
 * direct calls to the events, on a calendar and a clock that the tests set. A test first writes
 * remote_config.json into a temporary folder, then builds a run on that folder, which sets the
 * clock before the game boots. A restart is two runs on one folder: the first ends with Quit,
 * which saves, and the second starts at a later time. ServerTime points at the clock inside the
 * run, so the first run must be destroyed before the second is built. Windows come through queues
 * and animations, so the tests step frames until a state shows instead of expecting it at once.
 */
#include "MergeScreenApp.h"

#include "bot/Bot.h"
#include "bot/GameClock.h"

#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "events/starlight_cup/StarlightCupSpecialEvent.h"
#include "events/starlight_cup/StarlightCupWindowData.h"
#include "events/starlight_cup/views/StarlightCupBadge.h"
#include "events/starlight_cup/views/StarlightCupComingSoonWindow.h"
#include "events/starlight_cup/views/StarlightCupMainWindow.h"
#include "events/starlight_cup/views/StarlightCupPresentationWindow.h"
#include "events/starlight_cup/views/StarlightCupTrackView.h"
#include "events/starlight_cup/views/StarlightCupTrophyView.h"
#include "events/starlight_cup/views/StarlightCupWidget.h"
#include "events/starlight_cup/views/StarlightInfoPopup.h"
#include "ui/reward_views/MultiRewardsTooltipButtonView.h"
#include "rewards/grant/GrantRewardService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "platform/ui/Text.h"
#include "ui/widgets/ProgressBar.h"
#include "events/vitrage/VitrageSpecialEvent.h"
#include "events/hat_trick/HatTrickSpecialEvent.h"
#include "rewards/service/IPendingRewardService.h"
#include "merge_screen/pot_table/PotTableRenderer.h"
#include "merge_screen/pot_table/PotView.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/rewards/OrderRewards.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/TempDir.h"
#include "ui/views/TypeNames.h"
#include "ui/views/ViewKey.h"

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
namespace Cup = Orchardy::Scripts::Events::StarlightCup;
namespace Vitrage = Orchardy::Scripts::Events::Vitrage;
using appscreens::MergeScreenApp;

// Keeps the 19 characters from the year to the seconds and puts a Z after them, so 08:00 on 3
// March 2027 becomes 2027-03-03T08:00:00Z. A fraction or an offset after the seconds is cut off,
// so the value passed in has to be in UTC already.
std::string Stamp(Core::DateTime at) { return at.ToIso8601().substr(0, 19) + "Z"; }
// Goes through whole milliseconds since the Unix epoch, so anything finer is lost on the way to
// the device clock.
platform::UtcTime ToDevice(Core::DateTime at) { return platform::UtcTime(std::chrono::milliseconds(at.ToUnixMilliseconds())); }

// The moment the first run of a test begins. Schedules are written relative to it: one hour
// earlier gives the 08-00 at the end of the event ids checked below, one hour later gives the
// announced cup its start at 10:00.
const Core::DateTime kStart = *Core::DateTime::FromParts(2027, 3, 3, 9, 0, 0);
// Also the end date in the schedules, so a timer's end can be compared with it exactly, before and
// after a restart.
const Core::DateTime kEnd = kStart + std::chrono::hours(24 * 7);

// A cup and a vitrage from an hour ago to a week on, from the data folder's schedule.
void WriteSchedule(const std::filesystem::path& root, bool hatTrick = false) {
    // The flag swaps the calendar and does not add to it: the hat trick runs alone, or the cup and
    // the vitrage run together. In nlohmann's initializer lists a group of pairs that start with a
    // string becomes an object, so each inner group of braces is one event of the array.
    const nlohmann::json schedule = hatTrick ? nlohmann::json::array(
        {{{"featureName", "HatTrickSpecialEvent"}, {"startDate", Stamp(kStart - std::chrono::hours(1))},
          {"endDate", Stamp(kEnd)}, {"configId", "hat_trick_meadow"}, {"comingSoonHours", 0}}}) : nlohmann::json::array(
        {{{"featureName", "StarlightCupSpecialEvent"}, {"startDate", Stamp(kStart - std::chrono::hours(1))},
          {"endDate", Stamp(kEnd)}, {"configId", "starlight_cup_config_base"}, {"comingSoonHours", 0}},
         {{"featureName", "VitrageSpecialEvent"}, {"startDate", Stamp(kStart - std::chrono::hours(1))},
          {"endDate", Stamp(kEnd)}, {"configId", "vitrage_tower"}, {"comingSoonHours", 0}}});
    // An ofstream does not create folders, so data has to exist before the file is opened. An
    // existing folder is left as it is.
    std::filesystem::create_directories(root / "data");
    // The schedule goes in as a string, JSON text inside a JSON value, hence the inner dump(). The
    // stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before a run boots. The sticker level of 30 lies above the levels 11 and 12 that the tests
    // boot with.
    std::ofstream(root / "data" / "remote_config.json")
        << nlohmann::json{{"values", {{"event_calendar_schedule", schedule.dump()}, {"sticker_collection_min_level", 30}}}}.dump();
}

// One life of the game on a given folder and at a given time. What has to survive a restart lives
// in the folder; the clock, the scenes and pointers taken from the services end with the object.
struct CupRun : MergeScreenApp {
    // The clock gets its time before ServerTime gets its address, and both happen before a boot,
    // so the game never reads another time at its start. ServerTime takes two clocks, and the same
    // one serves as both, so they cannot drift apart.
    CupRun(const std::filesystem::path& folder, platform::UtcTime at, platform::Vector2 screen = {540, 960}) : MergeScreenApp(screen) {
        size = screen;
        InProcessApp::root = folder;
        clock.SetUtc(at);
        Core::ServerTime::SetClocks(&clock, &clock);
    }
    // A test that fails early can get here with no boot or with a container that never started,
    // and closing windows needs the container's services. The clocks are taken away last: the game
    // may still ask for the time while EndRun stops it, and afterwards ServerTime must not point
    // into a destroyed object.
    ~CupRun() {
        if (boot && boot->container().started()) CloseEverything();
        EndRun();
        Core::ServerTime::SetClocks(nullptr, nullptr);
    }
    // Closing one window can let a queued one open, so it closes and steps again until none is
    // left. It gives up after 20 rounds of 60 frames, 1200 frames in total, and reports nothing,
    // so a test that depends on an empty screen must check that itself.
    void CloseEverything() {
        for (int i = 0; i < 20 && !windows().openWindowsRx().Items().empty(); ++i) {
            windows().CloseAll("test");
            StepFrames(60);
        }
    }
    // Closes the windows first, so that what their closing changes is in the save. The tests read
    // the clock after this call, since the frames stepped here can move the time on.
    void Quit() {
        CloseEverything();
        boot->container().Resolve<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
    }
    std::shared_ptr<Cup::StarlightCupSpecialEvent> cup() { return boot->container().Resolve<Cup::StarlightCupSpecialEvent>(); }
    std::shared_ptr<Orchardy::Scripts::Events::HatTrick::HatTrickSpecialEvent> hatTrick() {
        return boot->container().Resolve<Orchardy::Scripts::Events::HatTrick::HatTrickSpecialEvent>();
    }
    std::shared_ptr<Vitrage::VitrageSpecialEvent> vitrage() { return boot->container().Resolve<Vitrage::VitrageSpecialEvent>(); }
    // Vitrage currency waiting to land on the field, and already on it.
    int VitrageItems() {
        // Counts entries, not amounts: a pending reward adds one whatever its size, and so does a
        // cell with an item.
        int n = 0;
        // rfind with position 0 can match only at the start of the id, so this is a prefix test:
        // an id with a suffix after VitrageCurrency counts, one with the word further in does not.
        for (const auto& reward : boot->container().Resolve<Orchardy::Scripts::Rewards::IPendingRewardService>()->mergeFieldPendingRewards())
            n += reward.id.rfind("VitrageCurrency", 0) == 0;
        // An index within the total can still give a null cell, so the cell is tested before its
        // item. On the field the category has to match exactly, without the prefix rule used for
        // pending rewards.
        for (int32_t i = 0; i < state().cellTotalCount(); ++i)
            if (auto* cell = state()[i]; cell && cell->hasItem()) n += cell->itemReactive()->descriptor().categoryId == "VitrageCurrency";
        return n;
    }
    // The results of the lookups are dereferenced without a test, so this and the two accessors
    // after it are for use once the merge screen is open.
    Tools::PotTableRenderer& table() { return *MergeScreenApp::root()->Find("PotTableRenderer")->GetComponent<Tools::PotTableRenderer>(); }
    Tools::IPotTableService& pots() { return *sceneContainer().Resolve<Tools::IPotTableService>(); }
    Orders::IOrdersService& orders() { return *sceneContainer().Resolve<Orders::IOrdersService>(); }
    platform::Vector2 ScreenOfWorld(platform::Vector3 at) { return camera()->camera().WorldToScreenPoint({at.x, at.y}); }
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the button: (2,
    // 1) and (4, 3) give (3, 2). The middle is then put through the field's camera, as the button
    // stands in the world on a pot.
    platform::Vector2 ScreenOfButton(platform::ui::Button& button) {
        platform::Vector3 c[4];
        button.node().GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
        return ScreenOfWorld({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0});
    }
    // Passes over empty entries, orders that are not open and orders that ask for nothing, since
    // the last could not be brewed from ingredients. Null means that no order qualifies.
    std::shared_ptr<Orders::OrderData> FirstOpenOrder() {
        for (const auto& [id, order] : orders().ordersRx())
            if (order && order->status() == Orders::EOrderStatus::Open && !order->requirements.empty()) return order;
        return nullptr;
    }
    // Text for failure messages: the type names of the open windows, each followed by a space, or
    // an empty string when none is open.
    std::string OpenWindows() {
        std::string names;
        for (const auto& [type, state] : windows().openWindowsRx()) names += Core::TypeNames::FullName(type) + " ";
        return names;
    }
    // The clock jumps in one step and the 90 frames come after it, so that timers see the new time
    // and the windows and views that depend on them can react.
    void PassSeconds(int seconds) {
        clock.Advance(std::chrono::seconds(seconds));
        StepFrames(90);
    }
    // An order brewed in the first pot and claimed by taps; the cup points it carried.
    int BrewAndClaimAnOrder(bool withVitrage = true) {
        // Returns the points on success and a negative code for the step that failed, which the
        // callers print: -1 no open order, -2 no cup points on it, -6 no vitrage currency, -3 an
        // ingredient could not be placed, -4 the tap did not start the brewing, -5 no claim
        // button. The pot has to be unlocked first, and the frames after that give the orders time
        // to appear.
        boot->container().Resolve<Tools::IPlayerInventoryService>()->SetPotLockState(0, Tools::EToolLockState::ReadyToUnlock);
        StepFrames(90);
        // The shared pointer keeps the order alive after it is claimed, so its reward can still be
        // read at the end.
        auto order = FirstOpenOrder();
        if (!order) return -1;
        auto reward = order->reward().Find<Orders::StarlightCupPointsOrderReward>();
        if (!reward) return -2;
        // Checked only where the calendar runs a vitrage; the announced cup's calendar has none,
        // so that test passes false.
        if (withVitrage && !order->reward().Find<Orders::VitrageCurrencyOrderReward>()) return -6;
        const auto& potCells = state().specialCells();
        // Ingredient i goes to special cell i, and the loop ends with the shorter of the two
        // lists, so an index never runs past the cells.
        for (size_t i = 0; i < order->requirements.size() && i < potCells.size(); ++i) {
            const auto& ingredient = order->requirements[i];
            // An item id is its category with the level after it, so category PlantItem at level 4
            // is PlantItem4. The item is first put on the field and then dragged, so the drop goes
            // through the game's own input.
            Field::HexCell* cell = Place(ingredient.categoryId() + std::to_string(ingredient.lvl()));
            if (!cell) return -3;
            Drag(*cell, ScreenOf(*potCells[i]));
            StepFrames(30);
        }
        StepFrames(5);
        // The tap on the pot starts the brewing, so it has to follow the last drop. The busy check
        // after it comes before the craft event is read, as the event belongs to a pot that is
        // brewing.
        InProcessApp::Tap(ScreenOfWorld(table().PotAt(0)->node().position()));
        if (!pots().activePotRx().Value()->isBusy()) return -4;
        const auto brewing = pots().activePotRx().Value()->potionCraftEventRx().Value();
        // The cast drops the fraction of a second, and the 2 added covers it with more than a
        // second to spare: 59.7 seconds left become 59, and the clock moves on by 61.
        PassSeconds(static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(brewing->timer().leftTimeRx().Value()).count()) + 2);
        if (!table().PotAt(0)->isClaimShown()) return -5;
        InProcessApp::Tap(ScreenOfButton(*table().PotAt(0)->claimButton()));
        // The points and the currency travel to their places after the tap, so the callers may
        // check them only after these frames.
        StepFrames(60 * 4);
        return reward->amount();
    }
};

// A player of level 11 on the merge screen: the calendar's cup and vitrage
// start, a round begins on the balloon the player picks, a brewed order
// claimed by taps moves the player's track and queues vitrage currency on the
// field, a merge by a drag adds a cup point, and a restart resumes both.
TEST(StarlightCupInTheApp, TheCupAndTheVitrageStartEarnFromOrdersAndMergesAndResumeAfterARestart) {
    // Declared outside the block, as are the values under it, so that the folder outlives the
    // first run and the second can be compared with what the first one left.
    testsupport::TempDir folder;
    WriteSchedule(folder.path());
    platform::UtcTime quitAt;
    int points = 0;
    size_t racers = 0;
    {
        // The block ends this run before the next is built. Otherwise the first destructor would
        // take ServerTime's clocks away from the second run.
        CupRun run(folder.path(), ToDevice(kStart));
        run.BootToMergeScreen(11);
        auto cup = run.cup();
        ASSERT_TRUE(cup->isEventActiveRx().Value()) << "the scheduled run started at level 11";
        auto vitrage = run.vitrage();
        ASSERT_TRUE(vitrage->isEventActiveRx().Value()) << "the vitrage's run started too";
        ASSERT_NE(vitrage->currentVitrageConfig(), nullptr);
        EXPECT_EQ(vitrage->currentVitrageConfig()->vitrageId, "vitrage_tower");
        // The id is the feature name with the scheduled start, 09:00 less one hour, and not the
        // moment the player joined.
        EXPECT_EQ(cup->saveData().eventId, "StarlightCupSpecialEvent_2027-03-03-08-00");
        ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Cup::StarlightCupPresentationWindowData>(); }))
            << "the run greets the player with the balloon choice: " << run.OpenWindows();
        run.CloseEverything();
        run.StepFrames(240);
        // The presentation window's go button, as it will call it.
        cup->StartNewRound("balloon_lagoon");
        ASSERT_NE(cup->saveData().roundData, nullptr);
        racers = cup->saveData().roundData->tracks.size();
        EXPECT_EQ(racers, 5u);
        ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Cup::StarlightCupMainWindowData>(); }))
            << "the new round opens its race: " << run.OpenWindows();
        run.CloseEverything();

        const int orderPoints = run.BrewAndClaimAnOrder();
        ASSERT_GT(orderPoints, 0) << "the order was brewed and claimed (" << orderPoints << ")";
        // Points into the current round. It stays good to the end of the block because no other
        // round starts there.
        auto* track = cup->saveData().roundData->playerTrack();
        // Equal, not just greater: the new round's track began at zero and nothing but the order
        // has paid into it so far.
        EXPECT_EQ(track->currentPoints, orderPoints) << "the claimed order's points reached the player's track";
        EXPECT_GE(run.VitrageItems(), 1) << "the claimed order's vitrage currency waits for or sits on the field";

        // The drag needs two items of the same id in different cells. The first is dropped on the
        // second, so the result is looked for in b.
        Field::HexCell* a = run.Place("PlantItem4");
        Field::HexCell* b = run.Place("PlantItem4");
        ASSERT_TRUE(a && b);
        run.StepFrames(30);
        // The item is carried without letting go, held over the target for 30 frames and then
        // released through the input backend, so the drop is a step of its own, as with a finger
        // that rests before it lifts.
        run.Drag(*a, run.ScreenOf(*b), /*release*/ false);
        run.StepFrames(30);
        run.backend.Release().NextFrame();
        run.StepFrames(60);
        ASSERT_TRUE(b->hasItem());
        EXPECT_EQ(b->itemReactive()->descriptor().id, "PlantItem5");
        // One point on top of the order's: if the order paid 3, the track now stands at 4.
        EXPECT_EQ(track->currentPoints, orderPoints + 1) << "a merge into level 5 pays a point";
        points = track->currentPoints;
        run.Shot("starlight_cup_merge_screen.png");
        run.Quit();
        quitAt = run.clock.UtcNow();
    }
    // One hour later on the same folder, with the schedule file still there. The saved round, not
    // a new one, must come back, so the racers, the points and the balloon are compared with the
    // first run.
    CupRun run(folder.path(), quitAt + std::chrono::hours(1));
    ASSERT_TRUE(run.BootToGameplay());
    run.StepFrames(120);
    auto cup = run.cup();
    EXPECT_TRUE(cup->isEventActiveRx().Value());
    ASSERT_NE(cup->saveData().roundData, nullptr);
    EXPECT_EQ(cup->saveData().roundData->tracks.size(), racers);
    EXPECT_EQ(cup->saveData().roundData->playerTrack()->currentPoints, points);
    EXPECT_EQ(cup->selectedBalloonId(), "balloon_lagoon");
    ASSERT_NE(cup->timer(), nullptr);
    // The end is a fixed date and not a remaining time, so the hour away does not push it back.
    EXPECT_EQ(cup->timer()->endTime(), kEnd) << "the resumed run keeps its end";
    EXPECT_NE(cup->roundController(), nullptr) << "the opponents race on";
    auto vitrage = run.vitrage();
    EXPECT_TRUE(vitrage->isEventActiveRx().Value()) << "the vitrage resumes";
    EXPECT_EQ(vitrage->timer()->endTime(), kEnd);
    EXPECT_EQ(vitrage->saveData().eventId, "VitrageSpecialEvent_2027-03-03-08-00");
}

// A player of level 12 on the merge screen: the calendar's hat trick begins
// its first stage there, the stage's item made on the field is delivered to
// the stage order, and a restart resumes the second stage with its deadline.
TEST(HatTrickInTheApp, AStageBeginsOnTheMergeScreenIsDeliveredFromTheFieldAndResumesAfterARestart) {
    using Orchardy::Scripts::Events::HatTrick::EHatTrickRunState;
    testsupport::TempDir folder;
    // With the flag set the calendar holds the hat trick alone, so no cup window gets in the way.
    WriteSchedule(folder.path(), true);
    platform::UtcTime quitAt;
    Core::DateTime deadline{};
    {
        CupRun run(folder.path(), ToDevice(kStart));
        run.BootToMergeScreen(12);
        run.StepFrames(240);
        auto event = run.hatTrick();
        ASSERT_EQ(event->stateRx().Value(), EHatTrickRunState::Running) << "the first stage began with the merge screen";
        ASSERT_NE(event->stageOrderRx().Value(), nullptr);
        // The number after the name is the stage index, counted from 0, so the second stage's
        // order ends in 1.
        EXPECT_EQ(event->stageOrderRx().Value()->name(), "HatTrickSpecialEvent_0");
        run.CloseEverything();
        Field::HexCell* cell = run.Place("PlantItem3");
        ASSERT_NE(cell, nullptr);
        run.StepFrames(30);
        // The event has to notice the item on the field before the claim, hence the frames between
        // placing it and this check.
        ASSERT_TRUE(event->isStageReadyRx().Value()) << "the field holds the stage's item";
        // The claim is called on the event itself, with an empty rectangle in place of a button's
        // area. The item then flies off the field, so the stage index is read only after 180
        // frames.
        event->ClaimStage(platform::Rect{});
        run.StepFrames(60 * 3);
        EXPECT_EQ(event->saveData().stageIndex, 1) << "the item flew off the field and the stage was delivered";
        EXPECT_FALSE(cell->hasItem());
        EXPECT_EQ(event->stageOrderRx().Value()->name(), "HatTrickSpecialEvent_1");
        // Read after the delivery, so this is the deadline of the second stage, the one the
        // restart has to bring back.
        deadline = event->saveData().stageDeadline;
        run.Shot("hat_trick_merge_screen.png");
        run.Quit();
        quitAt = run.clock.UtcNow();
    }
    // A short break of five minutes, so that the second stage is still running at the restart.
    // After a restart beyond its deadline the checks below would not hold.
    CupRun run(folder.path(), quitAt + std::chrono::minutes(5));
    run.BootToMergeScreen(12);
    run.StepFrames(120);
    auto event = run.hatTrick();
    EXPECT_EQ(event->stateRx().Value(), EHatTrickRunState::Running);
    EXPECT_EQ(event->saveData().stageIndex, 1);
    EXPECT_EQ(event->stageTimer().endTime(), deadline) << "the live stage keeps its deadline";
    ASSERT_NE(event->stageOrderRx().Value(), nullptr) << "the order is made again on the merge screen";
    EXPECT_EQ(event->stageOrderRx().Value()->name(), "HatTrickSpecialEvent_1");
}

// The cup announced by the calendar an hour ahead, for a player the data folder's
// switches let in from level 1.
void WriteAnnouncedCup(const std::filesystem::path& root) {
    // The start is at 10:00 and the notice is two hours, so the announcement covers 08:00 to
    // 10:00. A run that begins at 09:00 falls inside it and can live through the start by moving
    // the clock on an hour.
    const nlohmann::json schedule = nlohmann::json::array(
        {{{"featureName", "StarlightCupSpecialEvent"}, {"startDate", Stamp(kStart + std::chrono::hours(1))},
          {"endDate", Stamp(kEnd)}, {"configId", "starlight_cup_config_base"}, {"comingSoonHours", 2}}});
    std::filesystem::create_directories(root / "data");
    // The level for the cup is 1 because this player boots straight into the game without being
    // given a level. The other values keep unrelated windows from opening between the taps.
    std::ofstream(root / "data" / "remote_config.json")
        << nlohmann::json{{"values", {{"event_calendar_schedule", schedule.dump()}, {"sticker_collection_min_level", 30},
                                    {"starlight_cup_special_event_min_level", 1}, {"rate_us_enabled", false},
                                    // Back after days away, the player is not greeted: the cup's badge is the way in.
                                    {"welcome_back_enabled", false},
                                    {"login_rewards_min_level", 30}}}}
               .dump();
}

// Adds finding and tapping what is on the screen to a run. The finders give null for what is not
// there, and the tests turn that into a failure or a reason to go on stepping.
struct CupScreens : CupRun {
    using CupRun::CupRun;
    // A hidden node counts as missing, so null means not visible, and a wait for null is a wait
    // for the window to go. There may be no canvas at all, which gives null too.
    platform::scene::Node* InCanvas(const char* name) {
        platform::scene::Node* canvas = windows().windowCanvas();
        platform::scene::Node* found = canvas ? canvas->FindChildRecursive(name) : nullptr;
        return found && found->activeInHierarchy() ? found : nullptr;
    }
    // The name picks the node and the type picks the component on it. Null can therefore mean that
    // the window is not visible or that its node has no such component.
    template <class T>
    T* Window(const char* name) {
        platform::scene::Node* found = InCanvas(name);
        return found ? found->GetComponent<T>() : nullptr;
    }
    // Looks in the persistent scene first and then in the others by index, and gives the first
    // match. Unlike InCanvas it also finds hidden nodes, so callers check whether the node is
    // active. The root's own name is compared apart from the search below it.
    platform::scene::Node* FindAnywhere(const char* name) {
        std::vector<platform::scene::Scene*> scenes{&engine.scenes().persistentScene()};
        for (size_t i = 0; i < engine.scenes().sceneCount(); ++i) scenes.push_back(engine.scenes().GetSceneAt(i));
        for (platform::scene::Scene* scene : scenes)
            for (platform::scene::Node* root : scene ? scene->GetRootNodes() : std::vector<platform::scene::Node*>{})
                if (platform::scene::Node* found = root->name() == name ? root : root->FindChildRecursive(name)) return found;
        return nullptr;
    }
    // An ASSERT leaves only the function it stands in, which is also why this one returns void.
    // After a failed tap the test goes on unless the call is wrapped in ASSERT_NO_FATAL_FAILURE.
    void TapButton(platform::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->node().activeInHierarchy()) << button->node().path();
        TapNode(button->node());
        StepFrames(2);
    }
    // The trophy's rewards presented by the grant window, its summary tapped away.
    void TapThroughGrant() {
        // Looked up afresh in each step of the wait, so after success it points to the button of
        // the window now open. The wait succeeds only when the button is visible, as the window is
        // there before its summary.
        platform::scene::Node* skip = nullptr;
        ASSERT_TRUE(StepUntil(
            [&] {
                platform::scene::Node* grant = InCanvas("GrantRewardWindow");
                skip = grant ? grant->Find("Summary/Panel/Skip") : nullptr;
                return skip && skip->activeInHierarchy();
            },
            10))
            << OpenWindows();
        StepFrames(30);
        Shot("starlight_cup_trophy_grant_" + SizeName() + ".png");
        TapNode(*skip);
        ASSERT_TRUE(StepUntil([&] { return InCanvas("GrantRewardWindow") == nullptr; }, 10)) << OpenWindows();
    }
    // From the tower to the merge screen by the debug console's button, as the other merge-screen tests go.
    void GoToMergeScreen() {
        // Closes again on each step, since a window from the queue may open as soon as another has
        // gone. The debug button is pressed only when none is open.
        ASSERT_TRUE(StepUntil([&] {
            windows().CloseAll("test");
            return windows().openWindowsRx().Items().empty();
        })) << OpenWindows();
        ASSERT_TRUE(engine.debugOptions().Press("Merge field", "Open the merge screen"));
        ASSERT_TRUE(StepUntil([&] { return OnMergeScreen(); })) << "the merge screen opened";
        StepFrames(30);
    }
    // A window of the cup once it shows; the offers, greetings and level-ups queued before it are passed on the way.
    template <class TData>
    bool WaitForWindow(int seconds = 10) {
        // Stops as soon as the wanted window is open, and closes any other open window in each
        // step so that the queue moves on.
        const auto wanted = Core::WindowKey<TData>();
        return StepUntil(
            [&] {
                // The types are collected first and closed afterwards, because closing changes the
                // collection that the loop walks over.
                std::vector<std::type_index> others;
                for (const auto& [type, state] : windows().openWindowsRx())
                    if (type != wanted) others.push_back(type);
                for (const auto& type : others) windows().CloseFor(type, "test");
                return IsOpen<TData>();
            },
            seconds);
    }
    // An open state is not enough: the race window must also be visible in the canvas, so that
    // Race() can be used straight after.
    bool WaitForRace(int seconds = 10) { return WaitForWindow<Cup::StarlightCupMainWindowData>(seconds) && Race() != nullptr; }
    Cup::StarlightCupMainWindow* Race() { return Window<Cup::StarlightCupMainWindow>("StarlightCupMainWindow"); }
};

// The cup played through its screens by taps at one size: announced on the
// tower's badge with its coming-soon window, which closes itself when the
// calendar starts the run; the balloon choice, left and reopened from the
// order panel's widget, with its rules; raced on an order brewed and claimed
// on the merge screen (the widget takes the points and opens the race), won
// and paid, claimed into the next round, and after a restart days later lost
// to the opponents, opened from the tower's badge.
void PlayTheCupThroughItsWindows(platform::Vector2 screen) {
    using Orchardy::Scripts::SpecialEvents::Vitrage::StarlightCupComingSoonWindow;
    testsupport::TempDir folder;
    WriteAnnouncedCup(folder.path());
    platform::UtcTime quitAt;
    std::string size;
    {
    CupScreens run(folder.path(), ToDevice(kStart), screen);
    size = run.SizeName();
    ASSERT_TRUE(run.BootToGameplay());
    {
        auto cup = run.cup();
        ASSERT_TRUE(cup->isComingSoonActiveRx().Value()) << "the calendar announced the run";
        // Greetings left open would lie over the badge, so they are closed until none is left.
        ASSERT_TRUE(run.StepUntil([&] {
            run.windows().CloseAll("test");
            return run.windows().openWindowsRx().Items().empty();
        })) << run.OpenWindows();
        run.StepFrames(30);
        platform::scene::Node* badgeNode = run.FindAnywhere("StarlightCupBadge");
        ASSERT_NE(badgeNode, nullptr) << "the badge stands in the tower's left column";
        auto* badge = badgeNode->GetComponent<Cup::StarlightCupBadge>();
        ASSERT_TRUE(badge && badge->node().activeInHierarchy());
        EXPECT_EQ(badge->timerText()->text(), "Coming Soon");
        run.Shot("starlight_cup_badge_coming_soon_" + size + ".png");
        run.TapButton(badge->button());
        ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Cup::StarlightCupComingSoonWindowData>(); })) << run.OpenWindows();
        run.StepFrames(30);
        auto* soon = run.Window<StarlightCupComingSoonWindow>("StarlightCupComingSoonWindow");
        ASSERT_NE(soon, nullptr);
        // The run began at 09:00 and the start is at 10:00. The boot and the frames have used a
        // little of the hour, so the countdown stands at 59 minutes and some seconds.
        EXPECT_EQ(soon->timerValue()->text().substr(0, 3), "59:") << "it counts down to the start: " << soon->timerValue()->text();
        run.Shot("starlight_cup_coming_soon_" + size + ".png");
        // The start: the calendar's run begins, the announcement closes itself and the balloon choice greets the player.
        run.PassSeconds(3600);
        ASSERT_TRUE(cup->isEventActiveRx().Value());
        ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<Cup::StarlightCupComingSoonWindowData>(); })) << run.OpenWindows();
        ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Cup::StarlightCupPresentationWindowData>(); })) << run.OpenWindows();
        // The badge leaves with the announcement and comes back for the run, counting it down.
        Cup::StarlightCupBadge* running = nullptr;
        // The badge is looked up again in each step and the earlier pointer is not used, as the
        // badge goes and returns between the announcement and the run.
        ASSERT_TRUE(run.StepUntil([&] {
            platform::scene::Node* node = run.FindAnywhere("StarlightCupBadge");
            running = node && node->activeInHierarchy() ? node->GetComponent<Cup::StarlightCupBadge>() : nullptr;
            return running && running->timerText()->text() != "Coming Soon";
        }));
        // The clock is now a little past 10:00 on 3 March and the end is 09:00 on 10 March. That
        // is just under 6 days 23 hours, and the text drops the started hour.
        EXPECT_EQ(running->timerText()->text(), "6d 22h");
        // The player leaves the choice for later with its close button.
        auto* later = run.Window<Cup::StarlightCupPresentationWindow>("StarlightCupPresentationWindow");
        ASSERT_NE(later, nullptr);
        run.StepFrames(30);
        run.TapNode(*later->node().Find("Content/Panel/Close"));
        ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<Cup::StarlightCupPresentationWindowData>(); })) << run.OpenWindows();
        EXPECT_TRUE(cup->saveData().roundData == nullptr) << "closing the choice starts nothing";
    }
    // On the merge screen the widget leads back to the choice.
    ASSERT_NO_FATAL_FAILURE(run.GoToMergeScreen());
    // The widget found here is used to the end of this block, while race windows come and go, so
    // the race has to be fetched again after each opening.
    auto cup = run.cup();
    platform::scene::Node* widgetNode = run.MergeScreenApp::root()->FindChildRecursive("StarlightCupWidget");
    ASSERT_NE(widgetNode, nullptr) << "the widget stands in the order panel";
    auto* widget = widgetNode->GetComponent<Cup::StarlightCupWidget>();
    ASSERT_TRUE(widget && widget->node().activeInHierarchy());
    EXPECT_EQ(widget->doneButtonLabel()->text(), "Go!");
    EXPECT_FALSE(widget->placeHolder()->activeSelf()) << "no round, no place";
    EXPECT_TRUE(widget->redDot()->activeSelf());
    run.Shot("starlight_cup_widget_go_" + size + ".png");
    run.TapButton(widget->doneButton());
    ASSERT_TRUE(run.WaitForWindow<Cup::StarlightCupPresentationWindowData>()) << run.OpenWindows();
    run.StepFrames(30);
    auto* choice = run.Window<Cup::StarlightCupPresentationWindow>("StarlightCupPresentationWindow");
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->ChosenBalloonId(), "balloon_lagoon") << "a first visit puts the third balloon in the middle";
    run.Shot("starlight_cup_presentation_" + size + ".png");
    run.TapButton(choice->infoButton());
    run.StepFrames(60);
    ASSERT_TRUE(choice->infoPopup()->isShowing());
    run.Shot("starlight_cup_rules_" + size + ".png");
    run.TapButton(choice->infoPopup()->closeButton());
    run.StepFrames(30);
    EXPECT_FALSE(choice->infoPopup()->background()->activeSelf()) << "the rules hide again";
    // One step to the right from the middle balloon, lagoon, brings meadow to the middle. Play
    // then starts the round with it, which the selected id confirms below.
    run.TapButton(choice->rightBalloonButton());
    run.StepFrames(20);
    EXPECT_EQ(choice->ChosenBalloonId(), "balloon_meadow");
    run.TapButton(choice->playButton());

    // A fresh round: five racers, the trophies around the middle lane.
    ASSERT_TRUE(run.WaitForRace()) << run.OpenWindows();
    ASSERT_NE(cup->saveData().roundData, nullptr);
    EXPECT_EQ(cup->selectedBalloonId(), "balloon_meadow");
    run.StepFrames(60);
    auto* race = run.Race();
    EXPECT_EQ(race->roundTitle()->text(), "Round 1");
    // Lanes count from 0, so lane 2 is the middle of five. The first place stands there, the
    // second to its left in lane 1 and the third to its right in lane 3.
    EXPECT_EQ(race->trophyView(2)->shownPlace, 1);
    EXPECT_EQ(race->trophyView(1)->shownPlace, 2);
    EXPECT_EQ(race->trophyView(3)->shownPlace, 3);
    EXPECT_TRUE(race->trophyView(2)->tooltipButton()->isTooltipShowing()) << "with nothing to animate, the first place's rewards show";
    run.Shot("starlight_cup_race_fresh_" + size + ".png");
    run.TapButton(race->windowCloseButton());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<Cup::StarlightCupMainWindowData>(); })) << run.OpenWindows();
    run.CloseEverything();

    // An order brewed and claimed by taps: its points fly to the widget.
    const int points = run.BrewAndClaimAnOrder(false);
    ASSERT_GT(points, 0) << "the order was brewed and claimed (" << points << ")";
    auto* track = cup->saveData().roundData->playerTrack();
    EXPECT_EQ(track->currentPoints, points);
    // The points have to reach the saved track and the widget's bar alike; the frames at the end
    // of the claim give them time to arrive.
    EXPECT_EQ(widget->progressBar()->value(), points);
    EXPECT_FALSE(widget->doneButton()->node().activeSelf()) << "under the target the widget shows no action";
    run.Shot("starlight_cup_widget_" + size + ".png");

    // The widget opens the race, which plays the climb of the player's balloon.
    run.CloseEverything();
    run.TapButton(widget->button());
    ASSERT_TRUE(run.WaitForRace()) << run.OpenWindows();
    race = run.Race();
    run.StepFrames(60);
    // The pass animates the balloons from the last shown points to the current ones, and the
    // buttons stay off until it is over. The wait for a completed pass has to come before the
    // close button is tapped.
    EXPECT_FALSE(race->infoButton()->interactable()) << "the buttons wait for the pass";
    run.Shot("starlight_cup_race_mid_" + size + ".png");
    ASSERT_TRUE(run.StepUntil([&] { return race->completedPasses() > 0; }, 6));
    EXPECT_EQ(track->animatedPoints, points) << "the lane wrote what it showed";
    run.TapButton(race->windowCloseButton());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<Cup::StarlightCupMainWindowData>(); })) << run.OpenWindows();

    // The rest of the target (the cup's debug points), then the widget's claim: the first place is claimed and paid.
    cup->AddScore(track->targetPoints - track->currentPoints);
    run.StepFrames(10);
    EXPECT_EQ(widget->doneButtonLabel()->text(), "Claim");
    const int place = track->place;
    ASSERT_GE(place, 1);
    run.TapButton(widget->doneButton());
    ASSERT_TRUE(run.WaitForRace()) << run.OpenWindows();
    race = run.Race();
    // No tap claims the place: the open race window does it at the end of its animation, so the
    // test only waits.
    ASSERT_TRUE(run.StepUntil([&] { return track->isClaimed; }, 6));
    run.StepFrames(40);
    run.Shot("starlight_cup_race_claim_" + size + ".png");
    ASSERT_NO_FATAL_FAILURE(run.TapThroughGrant());
    auto grants = run.boot->container().Resolve<Orchardy::Scripts::Rewards::GrantRewardService>();
    // The grant window can be gone while rewards are still on their way, so the test waits until
    // none is promised before it looks for the victory.
    ASSERT_TRUE(run.StepUntil([&] { return !grants->isAnyPromisedReward(); }, 5))
        << grants->promisedRewards().size() << " of the trophy's rewards are still promised";
    ASSERT_TRUE(run.StepUntil([&] { return race->gotItButton()->node().activeSelf(); }, 5));
    EXPECT_TRUE(race->roundVictoryView()->activeSelf());
    run.StepFrames(30);
    run.Shot("starlight_cup_race_victory_" + size + ".png");

    // Got it: the round is claimed and the next one opens at once with the same balloon.
    run.TapButton(race->gotItButton());
    // Both are needed: the race on show and the streak raised from 0 to 1, which proves that the
    // won round was claimed and this is the next one.
    ASSERT_TRUE(run.WaitForRace() && cup->saveData().roundStreak == 1) << run.OpenWindows();
    run.StepFrames(60);
    EXPECT_EQ(run.Race()->roundTitle()->text(), "Round 2");
    // A win takes one racer away, from five to four.
    EXPECT_EQ(cup->saveData().roundData->tracks.size(), 4u);
    run.TapButton(run.Race()->windowCloseButton());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<Cup::StarlightCupMainWindowData>(); })) << run.OpenWindows();

    run.Quit();
    quitAt = run.clock.UtcNow();
    }

    // Days later the game starts again: the resumed round has been run to its end by the opponents;
    // the tower's badge opens the race on the round over.
    CupScreens run(folder.path(), quitAt + std::chrono::hours(72), screen);
    ASSERT_TRUE(run.BootToGameplay());
    auto cup = run.cup();
    ASSERT_TRUE(cup->isEventActiveRx().Value());
    ASSERT_NE(cup->saveData().roundData, nullptr);
    EXPECT_EQ(cup->saveData().roundStreak, 1);
    EXPECT_TRUE(cup->saveData().roundData->isFinished) << "the opponents took the trophies while the game was closed";
    ASSERT_TRUE(run.StepUntil([&] {
        run.windows().CloseAll("test");
        return run.windows().openWindowsRx().Items().empty();
    })) << run.OpenWindows();
    run.StepFrames(30);
    platform::scene::Node* badgeNode = run.FindAnywhere("StarlightCupBadge");
    ASSERT_NE(badgeNode, nullptr);
    auto* badge = badgeNode->GetComponent<Cup::StarlightCupBadge>();
    EXPECT_TRUE(badge->redDot()->activeSelf()) << "the badge calls the player to the finished round";
    EXPECT_FALSE(badge->timerText()->text().empty());
    run.Shot("starlight_cup_badge_running_" + size + ".png");
    run.TapButton(badge->button());
    ASSERT_TRUE(run.WaitForRace()) << run.OpenWindows() << " queue "
                                   << run.boot->container().Resolve<Orchardy::Scripts::Flow::Events::IGameEventsOrchestrator>()->isAnyEventInQueue();
    auto* race = run.Race();
    EXPECT_EQ(race->roundTitle()->text(), "Round 2");
    // The button appears only after the race has played the opponents' climb, hence the longer
    // limit of 12 seconds.
    ASSERT_TRUE(run.StepUntil([&] { return race->gotItButton()->node().activeSelf(); }, 12));
    EXPECT_TRUE(race->roundOverView()->activeSelf());
    EXPECT_FALSE(race->roundVictoryView()->activeSelf());
    // The player took no place, so there is nothing to pay and the track stays unclaimed, while
    // the button still ends the round.
    EXPECT_FALSE(cup->saveData().roundData->playerTrack()->isClaimed);
    run.StepFrames(30);
    run.Shot("starlight_cup_race_over_" + size + ".png");
    run.TapButton(race->gotItButton());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Cup::StarlightCupPresentationWindowData>(); })) << run.OpenWindows();
    EXPECT_EQ(cup->saveData().roundStreak, 0) << "a lost round resets the streak and goes back to the balloons";
    EXPECT_EQ(run.Window<Cup::StarlightCupPresentationWindow>("StarlightCupPresentationWindow")->ChosenBalloonId(), "balloon_meadow")
        << "the last round's balloon is in the middle again";
}

// The bot meets a won round whose place is claimed and paid but which waits
// to be claimed (its window once left by its close): the bot takes the
// window's "Got it" rather than its close, so the round is claimed and the
// next one starts with one racer fewer. Closed instead, the round stays
// unclaimed for the rest of the run and the streak never grows.
TEST(StarlightCupWindowsInTheApp, TheBotClaimsAWonRoundByItsGotIt) {
    testsupport::TempDir folder;
    WriteSchedule(folder.path());
    CupScreens run(folder.path(), ToDevice(kStart), {1080, 1920});
    run.BootToMergeScreen(11);
    auto cup = run.cup();
    ASSERT_TRUE(cup->isEventActiveRx().Value());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Cup::StarlightCupPresentationWindowData>(); })) << run.OpenWindows();
    run.CloseEverything();
    run.StepFrames(240);
    cup->StartNewRound("balloon_lagoon");
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Cup::StarlightCupMainWindowData>(); })) << run.OpenWindows();
    run.CloseEverything();
    // Kept aside so that the old round can still be asked about and compared once the cup has put
    // a new one in its place.
    const auto round = cup->saveData().roundData;
    ASSERT_NE(round, nullptr);
    ASSERT_EQ(round->tracks.size(), 5u);
    auto* track = round->playerTrack();
    cup->AddScore(track->targetPoints - track->currentPoints);
    run.StepFrames(10);
    ASSERT_TRUE(track->isFinished());
    platform::scene::Node* widgetNode = run.MergeScreenApp::root()->FindChildRecursive("StarlightCupWidget");
    ASSERT_NE(widgetNode, nullptr);
    auto* widget = widgetNode->GetComponent<Cup::StarlightCupWidget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->doneButtonLabel()->text(), "Claim");
    run.TapButton(widget->doneButton());
    ASSERT_TRUE(run.WaitForRace()) << run.OpenWindows();
    ASSERT_TRUE(run.StepUntil([&] { return track->isClaimed; }, 6));
    ASSERT_NO_FATAL_FAILURE(run.TapThroughGrant());
    auto* race = run.Race();
    ASSERT_NE(race, nullptr);
    ASSERT_TRUE(run.StepUntil([&] { return race->gotItButton()->node().activeSelf(); }, 5));
    // The window left by its close: the trophy is paid, the round waits to be claimed.
    run.TapButton(race->windowCloseButton());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<Cup::StarlightCupMainWindowData>(); })) << run.OpenWindows();
    // The place and the round are claimed separately: the window has set the track's flag by
    // itself, while the round's flag waits for the Got it button.
    EXPECT_FALSE(round->isClaimed);
    EXPECT_TRUE(widget->redDot()->activeSelf()) << "the widget calls the player back to the round";
    run.TapButton(widget->button());
    ASSERT_TRUE(run.WaitForRace()) << run.OpenWindows();

    // The bot keeps its own game clock, apart from the device clock that the run gives to the
    // game.
    bot::GameClock clock;
    std::FILE* out = std::tmpfile();
    // The bot works on this run's container, scenes and input through plain pointers, so the run
    // has to outlive it. The screen size is the one the run was built with.
    bot::Bot player({&run.boot->container(), &run.engine.scenes(), &run.backend, &clock, out, {1080, 1920}, nullptr});
    // Stops as soon as the streak leaves 0, and otherwise after 3600 frames, so a bot that closes
    // the window instead ends in the failed checks below and not in an endless loop.
    for (int frame = 0; frame < 60 * 60 && cup->saveData().roundStreak == 0; ++frame) {
        // The bot acts before the frame, so that the frame stepped next takes in its input.
        player.BeforeFrame();
        run.StepFrames(1);
    }
    std::fclose(out);
    EXPECT_TRUE(track->isClaimed) << "the race window claimed the player's place";
    EXPECT_TRUE(round->isClaimed) << "the bot claimed the round";
    EXPECT_EQ(cup->saveData().roundStreak, 1);
    ASSERT_NE(cup->saveData().roundData, nullptr);
    // The streak alone would not show that play goes on. A different round with four racers does.
    EXPECT_NE(cup->saveData().roundData, round) << "the next round started";
    EXPECT_EQ(cup->saveData().roundData->tracks.size(), 4u);
}

// The same play at two sizes. The size is part of the screenshots' names, so the two tests do not
// overwrite each other's pictures.
TEST(StarlightCupWindowsInTheApp, PhoneScreen) { PlayTheCupThroughItsWindows({720, 1280}); }
TEST(StarlightCupWindowsInTheApp, LargeScreen) { PlayTheCupThroughItsWindows({1080, 1920}); }

} // namespace
