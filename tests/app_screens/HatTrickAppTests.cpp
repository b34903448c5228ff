/*
 * Plays a timed merge event through the in-process app as a player would, by taps and stepped
 * frames. A test writes a remote config into a temporary folder, points a run at that folder with
 * a fixed clock and screen size, boots to the merge screen, and then waits on conditions instead
 * of fixed delays wherever a window, a payment or a state change has to arrive. What the event
 * holds is read from its save data and run state, and compared with what the window and the card
 * show. A second run on the same folder stands for a restart, so the folder has to outlive the
 * runs and the first run has to save before it ends.
 */
#include "MergeScreenApp.h"

#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "events/hat_trick/HatTrickSpecialEvent.h"
#include "events/hat_trick/HatTrickWindowData.h"
#include "events/hat_trick/views/HatTrickEventOverWindow.h"
#include "events/hat_trick/views/HatTrickMainWindow.h"
#include "events/hat_trick/views/HatTrickStageTierView.h"
#include "events/hat_trick/views/HatTrickWidget.h"
#include "orders/OrderData.h"
#include "orders/panel/IngredientView.h"
#include "orders/panel/OrderRewardBar.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "support/TempDir.h"
#include "ui/views/TypeNames.h"
#include "ui/widgets/TimerView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Field = Orchardy::Scripts::MergeField;
namespace HatTrick = Orchardy::Scripts::Events::HatTrick;
using appscreens::MergeScreenApp;
using HatTrick::EHatTrickRunState;
using HatTrick::EHatTrickTierState;

// Keeps the first 19 characters, the length of 2027-03-03T09:00:00, and closes them with Z, so
// whatever follows the seconds is dropped. The time passed in has to be UTC already, as nothing is
// converted here.
std::string Stamp(Core::DateTime at) { return at.ToIso8601().substr(0, 19) + "Z"; }
// Goes through whole Unix milliseconds, so the device clock and the schedule's stamps are built
// from the same instant.
platform::UtcTime ToDevice(Core::DateTime at) { return platform::UtcTime(std::chrono::milliseconds(at.ToUnixMilliseconds())); }

// First runs set their clock to this moment, one hour into the schedule. It has to stay above
// kEnd, which is computed from it when the file's constants are initialised in order.
const Core::DateTime kStart = *Core::DateTime::FromParts(2027, 3, 3, 9, 0, 0);
// Five days on is 2027-03-08 09:00, far beyond a stage's half hour, so a stage can run out while
// the event itself is still on.
const Core::DateTime kEnd = kStart + std::chrono::hours(24 * 5);

// The shipped meadow variant's stages, as the field has to hold them.
const std::vector<std::vector<std::string>> kMeadowStages = {{"PlantItem3"},
                                                             {"PlantItem4", "StoneItem3"},
                                                             {"FlowerItem3", "PlantItem4"},
                                                             {"StoneItem4", "StoneItem4"},
                                                             {"PlantItem5", "StoneItem4", "FlowerItem3"}};

// A hat trick from an hour ago to five days on, from the data folder's schedule;
// its minimum level is lowered so a level-5 player meets it.
void WriteSchedule(const std::filesystem::path& root) {
    // json::array fixes the outer level as an array, whatever shape the braces inside have; here
    // it holds a single event.
    const nlohmann::json schedule = nlohmann::json::array(
        {{{"featureName", "HatTrickSpecialEvent"}, {"startDate", Stamp(kStart - std::chrono::hours(1))},
          {"endDate", Stamp(kEnd)}, {"configId", "hat_trick_meadow"}, {"comingSoonHours", 0}}});
    // An ofstream creates its file but not the folder around it, so the folder comes first. An
    // existing folder is no error.
    std::filesystem::create_directories(root / "data");
    // The schedule is dumped to a string before it goes in, so the value is JSON text inside JSON
    // and not a nested array. The stream is a temporary that closes at the end of the statement,
    // which leaves the file complete before a run boots.
    std::ofstream(root / "data" / "remote_config.json")
        << nlohmann::json{{"values", {{"event_calendar_schedule", schedule.dump()}, {"hat_trick_special_event_min_level", 5},
                                    {"sticker_collection_min_level", 30}, {"rate_us_enabled", false},
                                    {"login_rewards_min_level", 30}}}}.dump();
}

// The hat trick with the other features whose widgets share the orders strip
// with its card: a season, a cup and a vitrage over the same days.
void WriteScheduleWithOtherWidgets(const std::filesystem::path& root) {
    // Every feature built here gets the same dates, from an hour before kStart to kEnd, so the
    // schedule has all of them on at once.
    auto feature = [](const char* name, const char* config) {
        return nlohmann::json{{"featureName", name}, {"startDate", Stamp(kStart - std::chrono::hours(1))},
                              {"endDate", Stamp(kEnd)}, {"configId", config}, {"comingSoonHours", 0}};
    };
    const nlohmann::json schedule = nlohmann::json::array(
        {feature("HatTrickSpecialEvent", "hat_trick_meadow"), feature("SeasonPassSpecialEvent", "season_pass_config_base"),
         feature("StarlightCupSpecialEvent", "starlight_cup_config_base"), feature("VitrageSpecialEvent", "vitrage_tower")});
    std::filesystem::create_directories(root / "data");
    // The season pass and the vitrage get no level of their own in this config, unlike the hat
    // trick and the cup. The test that uses it boots at level 12 and checks for itself that enough
    // widgets are shown.
    std::ofstream(root / "data" / "remote_config.json")
        << nlohmann::json{{"values", {{"event_calendar_schedule", schedule.dump()}, {"hat_trick_special_event_min_level", 5},
                                    {"starlight_cup_special_event_min_level", 1}, {"sticker_collection_min_level", 30},
                                    {"rate_us_enabled", false}, {"login_rewards_min_level", 30}}}}.dump();
}

// One session of the app on a given folder. Declare the TempDir before the run: locals are
// destroyed in reverse order, so the run then shuts down while its folder still exists.
struct HatTrickRun : MergeScreenApp {
    HatTrickRun(const std::filesystem::path& folder, platform::UtcTime at, platform::Vector2 screen) : MergeScreenApp(screen) {
        size = screen;
        // The qualified name is needed because MergeScreenApp has a root() of its own, the scene
        // node that Widget() searches. Folder and clock are set here, ahead of the boot that the
        // test calls next.
        InProcessApp::root = folder;
        clock.SetUtc(at);
    }
    // Also runs when a failed ASSERT leaves the test early, so it can't count on a finished boot:
    // boot may be null or its container not started, and then there are no windows to close.
    ~HatTrickRun() {
        if (boot && boot->container().started()) CloseEverything();
        EndRun();
        // SetClocks is static, so what it was given would outlast this object. It is cleared last,
        // once the run has ended.
        Core::ServerTime::SetClocks(nullptr, nullptr);
    }
    void CloseEverything() {
        // One CloseAll may not be enough, since closing a window can let a queued one open. Each
        // round gives 60 frames for that, and after 20 rounds, 1200 frames, the loop gives up, so
        // a caller that needs an empty screen has to check for it.
        for (int i = 0; i < 20 && !windows().openWindowsRx().Items().empty(); ++i) {
            windows().CloseAll("test");
            StepFrames(60);
        }
    }
    // Windows are closed before the save, so what their closing changes is saved too. The next run
    // on the same folder resumes from this save.
    void Quit() {
        CloseEverything();
        boot->container().Resolve<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
    }
    std::shared_ptr<HatTrick::HatTrickSpecialEvent> event() { return boot->container().Resolve<HatTrick::HatTrickSpecialEvent>(); }
    Orchardy::Scripts::Rewards::ICurrencyService& currencies() {
        return *boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>();
    }
    // Null while the window isn't open, which is what the waits test for. The lookup is made on
    // each call; a pointer kept from it is good for that one opening, so fetch it again after the
    // window has closed and reopened.
    HatTrick::HatTrickMainWindow* Main() { return appscreens::OpenWindow<HatTrick::HatTrickMainWindow>(windows(), "HatTrickMainWindow"); }
    HatTrick::HatTrickEventOverWindow* Over() {
        return appscreens::OpenWindow<HatTrick::HatTrickEventOverWindow>(windows(), "HatTrickEventOverWindow");
    }
    HatTrick::HatTrickWidget* Widget() {
        // The node may be found while it is hidden, so callers check activeInHierarchy as well as
        // null.
        platform::scene::Node* node = MergeScreenApp::root()->FindChildRecursive("HatTrickWidget");
        return node ? node->GetComponent<HatTrick::HatTrickWidget>() : nullptr;
    }
    // An ASSERT failing here leaves this method but not the test that called it; the test goes on
    // with the failure recorded. The two frames afterwards let the tap take effect before the
    // caller looks.
    void TapButton(platform::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->node().activeInHierarchy());
        TapNode(button->node());
        StepFrames(2);
    }
    // Meant for assertion messages. gtest evaluates the streamed part only on failure, so the
    // names are those of the windows open at that moment.
    std::string OpenWindows() {
        std::string names;
        for (const auto& [type, state] : windows().openWindowsRx()) names += Core::TypeNames::FullName(type) + " ";
        return names;
    }
    // The tiers' states from the bottom one up, as letters: L locked, C current, D done.
    std::string Tiers(HatTrick::HatTrickMainWindow& window) {
        std::string states;
        // The state's number indexes the letters, so the enum has to keep locked, current and done
        // at 0, 1 and 2. States 2, 1, 0, 0, 0 come out as DCLLL.
        for (size_t i = 0; i < window.tierCount(); ++i) states += "LCD"[static_cast<int>(window.tier(i)->state())];
        return states;
    }
    void PlaceStage(int stage) {
        // Places one item per entry, so a repeated id counts twice: stage 3 puts two StoneItem4 on
        // the field. The stage is a zero-based index from 0 to 4.
        for (const auto& id : kMeadowStages[static_cast<size_t>(stage)]) ASSERT_NE(Place(id), nullptr) << id;
        // The panel brings the card into view as the stage turns ready; a tap lands once it stands.
        StepFrames(40);
    }
    // The merge screen takes the player's taps once its opening has settled.
    void Settle() { StepFrames(240); }
};

// The calendar's run opens the hat trick on the merge screen; the start button
// brings in the stack; the card beside the orders takes the field's items and
// pays the stage; the window ticks the stage off and unlocks the next; the card
// opens it again; a restart resumes the second stage on the card.
void PlayTheFirstStage(platform::Vector2 screen) {
    testsupport::TempDir folder;
    WriteSchedule(folder.path());
    // Kept outside the block because the first run's clock goes with that run.
    platform::UtcTime quitAt;
    {
        // The block ends the first run completely before the second one boots on the same folder.
        HatTrickRun run(folder.path(), ToDevice(kStart), screen);
        run.BootToMergeScreen(5);
        ASSERT_TRUE(run.StepUntil([&] { return run.Main() != nullptr; }, 15)) << "the run opens its window: " << run.OpenWindows();
        auto event = run.event();
        ASSERT_EQ(event->stateRx().Value(), EHatTrickRunState::Running);
        HatTrick::HatTrickMainWindow* window = run.Main();
        // Gives the window time to finish opening before its parts are checked and the screenshot
        // is taken.
        run.StepFrames(40);
        EXPECT_TRUE(window->close()->node().activeInHierarchy()) << "the intro can be left by its close";
        EXPECT_TRUE(window->activationOverlay()->node().activeSelf());
        EXPECT_FALSE(window->tier(0)->node().activeSelf());
        run.Shot("hat_trick_activation_" + run.SizeName() + ".png");

        run.TapButton(window->goButton());
        // Already true right after the tap, while the tiers are still coming in: the start is
        // recorded at once and not when the animation ends.
        EXPECT_TRUE(event->isActivationShown());
        // The timer appearing is the sign that the activation is over; the running-out test uses
        // its absence to know that it is still in progress.
        ASSERT_TRUE(run.StepUntil([&] { return window->timerRoot()->node().activeSelf(); }, 8)) << "the activation ends with the timer";
        run.StepFrames(30);
        EXPECT_FALSE(window->activationOverlay()->node().activeSelf());
        EXPECT_EQ(run.Tiers(*window), "CLLLL");
        // An exact comparison of floats: the movement has to finish on the rest position itself,
        // not merely near it.
        EXPECT_EQ(window->hats()->anchoredPosition().y, window->hatsRestPosition().y) << "the hats settled at their place";
        auto* timerText = window->timerRoot()->node().GetComponentInChildren<platform::ui::Text>(true);
        ASSERT_NE(timerText, nullptr);
        // Less than a minute of the 30 has passed here, so the text reads 29 and some seconds.
        // Waits added above that took over a minute of the run's clock would make it 28.
        EXPECT_EQ(timerText->text().substr(0, 3), "29:") << "the first stage's half hour: " << timerText->text();
        run.Shot("hat_trick_stack_" + run.SizeName() + ".png");
        run.TapButton(window->close());
        ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<HatTrick::HatTrickMainWindowData>(); }));
        run.Settle();

        HatTrick::HatTrickWidget* widget = nullptr;
        // The assignment inside the condition is intended: when the wait succeeds, widget points
        // at the card that was found active.
        ASSERT_TRUE(run.StepUntil([&] { return (widget = run.Widget()) && widget->node().activeInHierarchy(); }))
            << "the stage card stands beside the orders";
        EXPECT_EQ(widget->progressText()->text(), "1/5");
        EXPECT_TRUE(widget->ingredient(0)->node().activeSelf());
        EXPECT_FALSE(widget->ingredient(1)->node().activeSelf()) << "one item, one slot";
        EXPECT_FALSE(widget->claimButton()->node().activeSelf()) << "nothing to claim before the field holds the item";

        // Read before the item is placed and the claim tapped. The later check asks just for more
        // coins than this, so it doesn't depend on the stage's exact pay.
        const int coinsBefore = run.currencies().coinStorage().amount();
        run.PlaceStage(0);
        ASSERT_TRUE(widget->claimButton()->node().activeInHierarchy()) << "the field holds the stage's item";
        run.Shot("hat_trick_widget_ready_" + run.SizeName() + ".png");
        run.TapButton(widget->claimButton());
        // stageIndex counts from zero, so 1 means the first stage is delivered and the second is
        // live, which the card shows as 2/5.
        ASSERT_TRUE(run.StepUntil([&] { return event->saveData().stageIndex == 1; }, 5)) << "the stage is delivered";
        ASSERT_TRUE(run.StepUntil([&] { return run.currencies().coinStorage().amount() > coinsBefore; }, 5))
            << "the stage's coins fly from the card and land";

        // The delivered stage is shown on the stack: ticked off, the next unlocked.
        ASSERT_TRUE(run.StepUntil([&] { return run.Main() != nullptr; }, 10)) << run.OpenWindows();
        // The earlier pointer belonged to the window closed above, so it is fetched anew.
        window = run.Main();
        // Has to be checked before further frames are stepped. The save already stands at stage 1
        // while the stack still shows the state before the delivery, and the tick that follows
        // brings the two together.
        EXPECT_EQ(run.Tiers(*window), "CLLLL") << "the delivered tier still runs until the window ticks it off";
        ASSERT_TRUE(run.StepUntil([&] { return !event->isStageTransitionPending(); }, 8));
        EXPECT_EQ(run.Tiers(*window), "DCLLL");
        run.StepFrames(20);
        EXPECT_TRUE(window->close()->interactable()) << "the flow hands the close button back";
        run.Shot("hat_trick_transition_" + run.SizeName() + ".png");
        run.TapButton(window->close());
        ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<HatTrick::HatTrickMainWindowData>(); }));
        EXPECT_EQ(widget->progressText()->text(), "2/5");
        EXPECT_TRUE(widget->ingredient(1)->node().activeSelf()) << "the second stage asks for two items";
        run.Shot("hat_trick_widget_second_stage_" + run.SizeName() + ".png");

        // The card opens the stack, which no longer animates.
        run.TapButton(widget->button());
        ASSERT_TRUE(run.StepUntil([&] { return run.Main() != nullptr; })) << run.OpenWindows();
        run.StepFrames(30);
        EXPECT_EQ(run.Tiers(*run.Main()), "DCLLL");
        // With the transition already played, opening the window from the card starts no flow.
        EXPECT_FALSE(run.Main()->isFlowRunning());
        run.Quit();
        // Read after Quit, which steps frames while it closes windows, so the restart can't begin
        // before the moment of the save.
        quitAt = run.clock.UtcNow();
    }
    HatTrickRun run(folder.path(), quitAt + std::chrono::minutes(2), screen);
    run.BootToMergeScreen(5);
    HatTrick::HatTrickWidget* widget = nullptr;
    ASSERT_TRUE(run.StepUntil([&] { return (widget = run.Widget()) && widget->node().activeInHierarchy(); }, 10));
    // Comes from the save in the folder, as this run has delivered nothing itself.
    EXPECT_EQ(run.event()->saveData().stageIndex, 1);
    EXPECT_EQ(widget->progressText()->text(), "2/5") << "the restart resumes the second stage on the card";
    run.StepFrames(2);
    // The second stage asks for two items, so both slots need a picture.
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(widget->ingredient(static_cast<size_t>(i))->icon()->sprite(), nullptr)
            << "a card made with the screen still draws its items once it wakes";
    run.Settle();
    run.Shot("hat_trick_widget_" + run.SizeName() + ".png");
}

// The intro left by its close before the start: the stage goes on running,
// the card beside the orders opens the stack itself, and a restart does not
// ask to start again.
TEST(HatTrickInTheApp, TheIntroClosedBeforeTheStartLeavesTheStageRunningAndTheCardOpensTheStack) {
    testsupport::TempDir folder;
    WriteSchedule(folder.path());
    platform::UtcTime quitAt;
    {
        HatTrickRun run(folder.path(), ToDevice(kStart), {720, 1280});
        run.BootToMergeScreen(5);
        ASSERT_TRUE(run.StepUntil([&] { return run.Main() != nullptr; }, 15)) << run.OpenWindows();
        auto event = run.event();
        run.StepFrames(40);
        ASSERT_TRUE(run.Main()->activationOverlay()->node().activeSelf());
        // Still false while the intro merely stands open; it takes the start button or, as below,
        // the close button to set it.
        EXPECT_FALSE(event->isActivationShown());
        run.TapButton(run.Main()->close());
        ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<HatTrick::HatTrickMainWindowData>(); })) << run.OpenWindows();
        EXPECT_EQ(event->stateRx().Value(), EHatTrickRunState::Running) << "closing the intro does not end the run";
        EXPECT_TRUE(event->isActivationShown()) << "the intro counts as seen";
        run.Settle();

        HatTrick::HatTrickWidget* widget = nullptr;
        ASSERT_TRUE(run.StepUntil([&] { return (widget = run.Widget()) && widget->node().activeInHierarchy(); }))
            << "the stage card stands beside the orders";
        run.TapButton(widget->button());
        ASSERT_TRUE(run.StepUntil([&] { return run.Main() != nullptr; })) << run.OpenWindows();
        run.StepFrames(30);
        EXPECT_FALSE(run.Main()->activationOverlay()->node().activeSelf()) << "the card opens the stack, not the intro";
        EXPECT_EQ(run.Tiers(*run.Main()), "CLLLL");
        run.Quit();
        quitAt = run.clock.UtcNow();
    }
    // Two minutes later the first stage's half hour is still running, so the event is expected to
    // be live and not failed.
    HatTrickRun run(folder.path(), quitAt + std::chrono::minutes(2), {720, 1280});
    run.BootToMergeScreen(5);
    // A window that must not come can't be waited for, so the run is given 120 frames in which it
    // could have opened.
    run.StepFrames(120);
    EXPECT_EQ(run.Main(), nullptr) << "the restart does not open the intro again: " << run.OpenWindows();
    EXPECT_EQ(run.event()->stateRx().Value(), EHatTrickRunState::Running);
}

// Each screen size is a test of its own, so a failure names the size. A failed ASSERT returns from
// the helper, and as nothing follows the call, it ends the test too.
TEST(HatTrickInTheApp, TheFirstStageIsStartedClaimedFromTheCardAndResumed_720x1280) { PlayTheFirstStage({720, 1280}); }
TEST(HatTrickInTheApp, TheFirstStageIsStartedClaimedFromTheCardAndResumed_1080x1920) { PlayTheFirstStage({1080, 1920}); }

// Five stages delivered from the card: the last one is celebrated on the
// stack, the window closes itself, the prize's gems are paid and the run ends
// with the success window.
void DeliverAllFive(platform::Vector2 screen) {
    testsupport::TempDir folder;
    WriteSchedule(folder.path());
    HatTrickRun run(folder.path(), ToDevice(kStart), screen);
    run.BootToMergeScreen(5);
    ASSERT_TRUE(run.StepUntil([&] { return run.Main() != nullptr; }, 15)) << run.OpenWindows();
    auto event = run.event();
    run.StepFrames(20);
    run.TapButton(run.Main()->goButton());
    ASSERT_TRUE(run.StepUntil([&] { return run.Main()->timerRoot()->node().activeSelf(); }, 8));
    run.TapButton(run.Main()->close());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<HatTrick::HatTrickMainWindowData>(); }));
    run.Settle();
    // Read before the first delivery. The final check is for at least 25 more, so gems from
    // another source along the way don't break it.
    const int gemsBefore = run.currencies().gemsStorage().amount();
    for (int stage = 0; stage < 5; ++stage) {
        HatTrick::HatTrickWidget* widget = nullptr;
        // The card is looked up again for every stage instead of trusting the pointer from the
        // round before.
        ASSERT_TRUE(run.StepUntil([&] { return (widget = run.Widget()) && widget->node().activeInHierarchy(); })) << stage;
        run.PlaceStage(stage);
        ASSERT_TRUE(widget->claimButton()->node().activeInHierarchy()) << "stage " << stage;
        run.TapButton(widget->claimButton());
        ASSERT_TRUE(run.StepUntil([&] { return event->saveData().stageIndex == stage + 1; }, 5)) << stage;
        // The last delivery leaves stageIndex at 5, past the last stage. No next stage is
        // unlocked, so the wait and the close below don't apply; the end flow after the loop takes
        // over.
        if (stage == 4) break;
        // Both conditions matter: the window has to be open and its transition done, because the
        // close button is handed back by that flow.
        ASSERT_TRUE(run.StepUntil([&] { return run.Main() != nullptr && !event->isStageTransitionPending(); }, 10)) << run.OpenWindows();
        run.TapButton(run.Main()->close());
        ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<HatTrick::HatTrickMainWindowData>(); }));
    }
    // The run counts as completed from the delivery itself, before the celebration, the gems and
    // the success window.
    EXPECT_EQ(event->stateRx().Value(), EHatTrickRunState::Completed);
    // Either a missing card or a hidden one passes.
    EXPECT_FALSE(run.Widget() && run.Widget()->node().activeInHierarchy()) << "no live stage, no card";
    ASSERT_TRUE(run.StepUntil([&] { return run.Main() != nullptr; }, 10)) << "the end flow shows the stack: " << run.OpenWindows();
    HatTrick::HatTrickMainWindow* window = run.Main();
    // As with the earlier stages, the delivered tier is still current when the window opens, and
    // turns to done a little later.
    EXPECT_EQ(run.Tiers(*window), "DDDDC");
    ASSERT_TRUE(run.StepUntil([&] { return window->tier(4)->state() == EHatTrickTierState::Done; }, 3));
    run.StepFrames(40);
    EXPECT_FALSE(window->close()->interactable()) << "the celebration holds the close button";
    run.Shot("hat_trick_grand_prize_" + run.SizeName() + ".png");
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<HatTrick::HatTrickMainWindowData>(); }, 6)) << "the window closes itself";
    EXPECT_TRUE(event->saveData().isGrandPrizeGranted);
    // The grant is recorded before the gems reach the balance, so the flag above is checked at
    // once while the amount is waited for.
    ASSERT_TRUE(run.StepUntil([&] { return run.currencies().gemsStorage().amount() >= gemsBefore + 25; }, 10))
        << "the meadow's 25 gems are paid: " << run.OpenWindows();
    ASSERT_TRUE(run.StepUntil([&] { return run.Over() != nullptr; }, 15)) << run.OpenWindows();
    run.StepFrames(40);
    EXPECT_TRUE(run.Over()->successRoot()->activeSelf());
    EXPECT_FALSE(run.Over()->failRoot()->activeSelf());
    run.Shot("hat_trick_over_success_" + run.SizeName() + ".png");
    run.TapButton(run.Over()->okButton());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<HatTrick::HatTrickEventOverWindowData>(); }));
    // Checked after the success window has been dismissed, which is when nothing of the end flow
    // remains to be shown.
    EXPECT_FALSE(event->saveData().isEndFlowPending);
}

TEST(HatTrickInTheApp, FiveStagesPayTheGrandPrizeAfterTheCelebration_720x1280) { DeliverAllFive({720, 1280}); }
TEST(HatTrickInTheApp, FiveStagesPayTheGrandPrizeAfterTheCelebration_1080x1920) { DeliverAllFive({1080, 1920}); }

// A stage that runs out while the stack is open closes it, even in the middle
// of its activation, and the run ends with the failure window.
TEST(HatTrickInTheApp, AStageRunningOutClosesTheWindowAndEndsTheRun) {
    // Each size gets a fresh folder and run, so the failed event of the first pass isn't in the
    // second one's save. A failed ASSERT skips the remaining size.
    for (platform::Vector2 screen : {platform::Vector2{720, 1280}, platform::Vector2{1080, 1920}}) {
        testsupport::TempDir folder;
        WriteSchedule(folder.path());
        HatTrickRun run(folder.path(), ToDevice(kStart), screen);
        run.BootToMergeScreen(5);
        ASSERT_TRUE(run.StepUntil([&] { return run.Main() != nullptr; }, 15)) << run.OpenWindows();
        run.StepFrames(20);
        run.TapButton(run.Main()->goButton());
        run.StepFrames(50);
        // Guards the setup: if the activation had ended within these 50 frames, the test would no
        // longer cover a stage expiring in the middle of it.
        ASSERT_FALSE(run.Main()->timerRoot()->node().activeSelf()) << "the tiers are still coming in";
        // 31 minutes is just over the stage's 30 and far short of the event's five days, so it is
        // the stage that expires and not the schedule.
        run.clock.Advance(std::chrono::minutes(31));
        ASSERT_TRUE(run.StepUntil([&] { return run.event()->stateRx().Value() == EHatTrickRunState::Failed; }, 5));
        // Nothing is tapped here; the window has to go by itself.
        ASSERT_TRUE(run.StepUntil([&] { return run.Main() == nullptr; }, 5)) << "the expired stage closes the stack";
        ASSERT_TRUE(run.StepUntil([&] { return run.Over() != nullptr; }, 10)) << run.OpenWindows();
        run.StepFrames(40);
        EXPECT_TRUE(run.Over()->failRoot()->activeSelf());
        EXPECT_FALSE(run.Over()->successRoot()->activeSelf());
        run.Shot("hat_trick_over_fail_" + run.SizeName() + ".png");
        run.TapButton(run.Over()->okButton());
        ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<HatTrick::HatTrickEventOverWindowData>(); }));
    }
}

// The card stands in the orders strip beside the other features' widgets, each
// of them within the strip's height (stacked in one column they ran off its
// bottom, where the claim showed but no tap reached it). The stage turned ready
// scrolls the strip to the card, and a tap on the claim delivers the stage.
TEST(HatTrickInTheApp, TheCardStandsInTheStripBesideTheOtherWidgetsAndItsClaimTakesATap) {
    testsupport::TempDir folder;
    WriteScheduleWithOtherWidgets(folder.path());
    HatTrickRun run(folder.path(), ToDevice(kStart), {540, 960});
    run.BootToMergeScreen(12);
    // Lets the windows queued by the boot come up, so that the closing that follows finds them.
    run.StepFrames(240);
    run.CloseEverything();
    run.Settle();
    auto event = run.event();
    ASSERT_EQ(event->stateRx().Value(), EHatTrickRunState::Running);
    HatTrick::HatTrickWidget* widget = nullptr;
    ASSERT_TRUE(run.StepUntil([&] { return (widget = run.Widget()) && widget->node().activeInHierarchy(); }));
    // The card's nearest ScrollRect above it is the strip, and its viewport is the visible part
    // that the boxes below are measured against.
    auto* strip = widget->node().GetComponentInParent<platform::ui::ScrollRect>();
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(strip->viewport(), nullptr);
    const MergeScreenApp::ScreenBox view = run.BoxOf(strip->viewport()->node());

    platform::scene::Node* holder = widget->node().parent();
    ASSERT_NE(holder, nullptr);
    int shown = 0;
    // Goes through the card's siblings and the card itself, so a count of 3 means the card and two
    // other widgets. Hidden children take no part.
    for (size_t i = 0; i < holder->childCount(); ++i) {
        platform::scene::Node* other = holder->GetChild(i);
        if (!other->activeInHierarchy()) continue;
        ++shown;
        const MergeScreenApp::ScreenBox box = run.BoxOf(*other);
        // The vertical axis points up, so bottom is the smaller value; one unit of slack allows
        // for rounding. Left and right aren't checked, as a widget may be scrolled out to the
        // side.
        EXPECT_GE(box.bottom, view.bottom - 1) << other->name() << " stands within the strip's height";
        EXPECT_LE(box.top, view.top + 1) << other->name() << " stands within the strip's height";
    }
    ASSERT_GE(shown, 3) << "the card shares the strip with other widgets";

    run.PlaceStage(0);
    run.StepFrames(60);
    // The windows the boot queued (the starter bonus and the like) are closed
    // as a player does, so the tap lands on the strip.
    run.CloseEverything();
    run.StepFrames(60);
    // CloseEverything can stop with a window still open, and such a window could take the tap
    // meant for the claim.
    ASSERT_TRUE(run.windows().openWindowsRx().Items().empty()) << run.OpenWindows();
    ASSERT_TRUE(widget->claimButton()->node().activeInHierarchy()) << "the field holds the stage's item";
    // Measured after the scrolling and the closing of windows, so it is the place the button has
    // when it is tapped.
    const MergeScreenApp::ScreenBox claim = run.BoxOf(widget->claimButton()->node());
    // The button's centre stands for the whole: a claim from 100 to 140 across is checked at 120,
    // so an edge may be cut off while the middle is in view.
    const float x = (claim.left + claim.right) / 2, y = (claim.bottom + claim.top) / 2;
    EXPECT_TRUE(x > view.left && x < view.right && y > view.bottom && y < view.top)
        << "the strip scrolled the claim into view: " << x << "," << y << " in " << view.left << "," << view.bottom << "-"
        << view.right << "," << view.top;
    run.Shot("hat_trick_card_among_widgets_540x960.png");
    run.TapButton(widget->claimButton());
    // An active button alone doesn't prove that it can be reached; the stage moving on to 1 shows
    // that the tap arrived.
    EXPECT_TRUE(run.StepUntil([&] { return event->saveData().stageIndex == 1; }, 5)) << "the tap on the claim delivers the stage";
}

} // namespace
