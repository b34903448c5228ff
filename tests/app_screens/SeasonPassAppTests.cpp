#include "MergeScreenApp.h"

#include "core/save/ISaveService.h"
#include "data/localization/ILocalizationService.h"
#include "core/time/ServerTime.h"
#include "events/season_pass/SeasonPassSpecialEvent.h"
#include "events/season_pass/SeasonPassWindowData.h"
#include "events/season_pass/views/SeasonPassBadge.h"
#include "events/season_pass/views/SeasonPassContinueWindow.h"
#include "events/season_pass/views/SeasonPassEndlessRewardsToastView.h"
#include "events/season_pass/views/SeasonPassEndlessView.h"
#include "rewards/presentation/info/ContainerTooltipView.h"
#include "events/season_pass/views/SeasonPassLastChanceWindow.h"
#include "events/season_pass/views/SeasonPassLevelView.h"
#include "events/season_pass/views/SeasonPassMainWindow.h"
#include "events/season_pass/views/SeasonPassTrackPanelView.h"
#include "events/season_pass/views/SeasonPassProgressCurrencyView.h"
#include "events/season_pass/views/SeasonPassUnlockVfxView.h"
#include "ui/widgets/ProgressBar.h"
#include "events/season_pass/views/SeasonPassOfferEntryView.h"
#include "events/season_pass/views/SeasonPassOfferWindow.h"
#include "events/season_pass/views/SeasonPassPremiumRewardSlotView.h"
#include "events/season_pass/views/SeasonPassTaskToastView.h"
#include "events/season_pass/views/SeasonPassTaskView.h"
#include "events/season_pass/views/SeasonPassTasksPanelView.h"
#include "events/season_pass/views/SeasonPassBonusTaskPreviewView.h"
#include "ui/rewards/AnimatedLockView.h"
#include "ui/widgets/TimerView.h"
#include "events/season_pass/views/SeasonPassPointsPayoutView.h"
#include "events/season_pass/views/SeasonPassStatePayoutView.h"
#include "events/season_pass/views/SeasonPassTasksCompletedWindow.h"
#include "events/season_pass/views/SeasonPassWidget.h"
#include "platform/ui/Image.h"
#include "platform/ui/TransitionEffect.h"
#include "promotions/OutOfEnergyWindowData.h"
#include "shop/rate/RateUsWindowData.h"
#include "ui/badges/BadgeHolderView.h"
#include "core/reporting/DebugExtension.h"
#include "ui/rewards/RedNotifier.h"
#include "platform/ui/Text.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_screen/pot_table/PotTableRenderer.h"
#include "merge_screen/pot_table/PotView.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/service/IRewardPromise.h"
#include "story/service/IStoryService.h"
#include "story/service/IStorySate.h"
#include "support/TempDir.h"
#include "ui/views/TypeNames.h"

#include <gtest/gtest.h>
#include "platform/prefs/IPreferences.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Field = Orchardy::Scripts::MergeField;
namespace Tools = Orchardy::Scripts::MergeScreen::Tools;
namespace Orders = Orchardy::Scripts::Orders;
namespace SeasonPass = Orchardy::Scripts::Events::SeasonPass;
using appscreens::MergeScreenApp;
using SeasonPass::ESeasonPassState;
using SeasonPass::ESeasonPassTaskType;
using SeasonPass::ESeasonPassTrack;

std::string Stamp(Core::DateTime at) { return at.ToIso8601().substr(0, 19) + "Z"; }
platform::UtcTime ToDevice(Core::DateTime at) { return platform::UtcTime(std::chrono::milliseconds(at.ToUnixMilliseconds())); }

// The 3rd of the month, so the day's tasks are the coin group of the shipped balance.
const Core::DateTime kStart = *Core::DateTime::FromParts(2027, 3, 3, 9, 0, 0);
const Core::DateTime kEnd = kStart + std::chrono::hours(24 * 5);

// A season from an hour ago to five days on, from the data folder's schedule.
void WriteSchedule(const std::filesystem::path& root) {
    const nlohmann::json schedule = nlohmann::json::array(
        {{{"featureName", "SeasonPassSpecialEvent"}, {"startDate", Stamp(kStart - std::chrono::hours(1))},
          {"endDate", Stamp(kEnd)}, {"configId", "season_pass_config_base"}, {"comingSoonHours", 0}}});
    std::filesystem::create_directories(root / "data");
    std::ofstream(root / "data" / "remote_config.json")
        // The sticker book opens later for this player, so its tutorial keeps off the screen.
        << nlohmann::json{{"values", {{"event_calendar_schedule", schedule.dump()}, {"sticker_collection_min_level", 30},
                                    // Nor do the rating prompt and the login rewards stand between the season's windows.
                                    {"rate_us_enabled", false}, {"login_rewards_min_level", 30}}}}.dump();
}

// One process of the game over a data folder that outlives it, its clock the game's.
struct SeasonRun : MergeScreenApp {
    SeasonRun(const std::filesystem::path& folder, platform::UtcTime at, platform::Vector2 screen = {720, 1280})
        : MergeScreenApp(screen) {
        size = screen;
        InProcessApp::root = folder;
        clock.SetUtc(at);
    }
    ~SeasonRun() {
        // A grant window still open at the end would outlive the game it reports to.
        if (boot && boot->container().started()) CloseEverything();
        EndRun();
        Core::ServerTime::SetClocks(nullptr, nullptr);
    }
    // Closes what the game shows until nothing is left open, as a player taps through it.
    void CloseEverything() {
        for (int i = 0; i < 20 && !windows().openWindowsRx().Items().empty(); ++i) {
            windows().CloseAll("test");
            StepFrames(60);
        }
    }
    // Quits as a player does: everything saved on the way out.
    void Quit() {
        CloseEverything(); boot->container().Resolve<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit); }

    std::shared_ptr<SeasonPass::SeasonPassSpecialEvent> pass() {
        return boot->container().Resolve<SeasonPass::SeasonPassSpecialEvent>();
    }
    Tools::PotTableRenderer& table() { return *MergeScreenApp::root()->Find("PotTableRenderer")->GetComponent<Tools::PotTableRenderer>(); }
    Tools::IPotTableService& pots() { return *sceneContainer().Resolve<Tools::IPotTableService>(); }
    Orders::IOrdersService& orders() { return *sceneContainer().Resolve<Orders::IOrdersService>(); }
    platform::Vector2 ScreenOfWorld(platform::Vector3 at) { return camera()->camera().WorldToScreenPoint({at.x, at.y}); }
    platform::Vector2 ScreenOfButton(platform::ui::Button& button) {
        platform::Vector3 c[4];
        button.node().GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
        return ScreenOfWorld({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0});
    }
    std::shared_ptr<Orders::OrderData> FirstOpenOrder() {
        for (const auto& [id, order] : orders().ordersRx())
            if (order && order->status() == Orders::EOrderStatus::Open && !order->requirements.empty()) return order;
        return nullptr;
    }
    // The windows open now, for a failure's message.
    std::string OpenWindows() {
        std::string names;
        for (const auto& [type, state] : windows().openWindowsRx()) names += Core::TypeNames::FullName(type) + " ";
        if (!names.empty())
            if (auto chapter = boot->container().Resolve<Orchardy::Scripts::Story::IStoryService>()->state().chapterId())
                names += "in chapter " + *chapter;
        return names;
    }
    // A node of that name in any loaded scene, the persistent one included.
    platform::scene::Node* FindAnywhere(const char* name) {
        std::vector<platform::scene::Scene*> scenes{&engine.scenes().persistentScene()};
        for (size_t i = 0; i < engine.scenes().sceneCount(); ++i) scenes.push_back(engine.scenes().GetSceneAt(i));
        for (platform::scene::Scene* scene : scenes)
            for (platform::scene::Node* root : scene ? scene->GetRootNodes() : std::vector<platform::scene::Node*>{})
                if (platform::scene::Node* found = root->name() == name ? root : root->FindChildRecursive(name)) return found;
        return nullptr;
    }
    SeasonPass::SeasonPassMainWindow* MainWindow() { return InWindows<SeasonPass::SeasonPassMainWindow>("SeasonPassMainWindow"); }
    // A tap on a button of a window, once it can take it.
    void TapButton(platform::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->node().activeInHierarchy());
        TapNode(button->node());
        StepFrames(2);
    }
    // The summary of granted rewards, tapped through with its button once it stands.
    platform::scene::Node* GrantSummary() {
        platform::scene::Node* canvas = windows().windowCanvas();
        return canvas ? canvas->FindChildRecursive("DefaultRewardWindow") : nullptr;
    }
    void TapThroughGrantedRewards() {
        ASSERT_TRUE(StepUntil([&] { return GrantSummary() != nullptr; }, 5)) << OpenWindows();
        StepFrames(60);
        if (platform::scene::Node* grant = GrantSummary()) TapNode(*grant->Find("Summary/Skip"));
        ASSERT_TRUE(StepUntil([&] { return GrantSummary() == nullptr; }, 10)) << OpenWindows();
    }
    // The greeting of a new season: the presentation, its button, the main window the chapter opens, its close;
    // then the rating prompt the level-ups left behind, declined.
    void WalkThroughGreeting() {
        ASSERT_TRUE(StepUntil([&] { return IsOpen<SeasonPass::SeasonPassPresentationWindowData>(); })) << OpenWindows();
        auto* presentation = InWindows<SeasonPass::SeasonPassPresentationWindow>("SeasonPassPresentationWindow");
        ASSERT_NE(presentation, nullptr);
        TapButton(presentation->continueButton());
        ASSERT_TRUE(StepUntil([&] { return IsOpen<SeasonPass::SeasonPassMainWindowData>(); })) << OpenWindows();
        StepFrames(60);
        TapNode(*MainWindow()->node().Find("Content/Panel/Close"));
        ASSERT_TRUE(StepUntil([&] { return IsGone<SeasonPass::SeasonPassMainWindowData>(); })) << OpenWindows();
        // The player closes it with its close button.
        if (StepUntil([&] { return IsOpen<Orchardy::Scripts::Shop::RateUsWindowData>(); }, 3)) {
            platform::scene::Node* canvas = windows().windowCanvas();
            platform::scene::Node* rate = canvas ? canvas->FindChildRecursive("RateUsWindow") : nullptr;
            ASSERT_NE(rate, nullptr);
            TapNode(*rate->Find("Content/Panel/Close"));
        }
        ASSERT_TRUE(StepUntil([&] { return windows().openWindowsRx().Items().empty(); })) << OpenWindows();
        StepFrames(60);
    }
    void PassSeconds(int seconds) {
        clock.Advance(std::chrono::seconds(seconds));
        StepFrames(90);
    }
};

// A player of level 1 reaches level 10: the season the calendar handed over
// starts and greets the player with its presentation and main window, and real
// play moves its tasks; the pass pays, claims once, sells Deluxe through the
// local store, ends with its end flow and stays settled after a restart.
TEST(SeasonPassInTheApp, ASeasonStartsAtLevelTenRunsOnRealPlayAndSettlesAcrossARestart) {
    testsupport::TempDir folder;
    WriteSchedule(folder.path());
    platform::UtcTime quitAt;
    SeasonPass::SeasonPassSaveData settled;
    {
        SeasonRun run(folder.path(), ToDevice(kStart));
        run.BootToMergeScreen(10);
        auto season = run.pass();
        ASSERT_TRUE(season->isEventActiveRx().Value()) << "the run waited for level 10 and started there";
        EXPECT_EQ(season->saveData().eventId, "SeasonPassSpecialEvent_2027-03-03-08-00");
        // The season greets the player with its presentation; its button leads on to the chapter
        // that opens the main window, which the player closes.
        ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<SeasonPass::SeasonPassPresentationWindowData>(); }))
            << run.OpenWindows();
        EXPECT_TRUE(season->saveData().isPresentationShown);
        run.Shot("season_pass_presentation_" + run.SizeName() + ".png");
        auto* presentation = run.InWindows<SeasonPass::SeasonPassPresentationWindow>("SeasonPassPresentationWindow");
        ASSERT_NE(presentation, nullptr) << run.OpenWindows();
        run.TapNode(presentation->continueButton()->node());
        ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<SeasonPass::SeasonPassMainWindowData>(); })) << run.OpenWindows();
        run.StepFrames(60);
        run.Shot("season_pass_main_free_" + run.SizeName() + ".png");
        auto* main = run.InWindows<SeasonPass::SeasonPassMainWindow>("SeasonPassMainWindow");
        ASSERT_NE(main, nullptr) << run.OpenWindows();
        EXPECT_EQ(main->levelViews().size(), season->config().levels().size());
        ASSERT_NE(main->node().Find("Content/Panel/Close"), nullptr);
        run.TapNode(*main->node().Find("Content/Panel/Close"));
        ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<SeasonPass::SeasonPassMainWindowData>(); }))
            << run.OpenWindows() << " state " << static_cast<int>(run.StateOf<SeasonPass::SeasonPassMainWindowData>());
        // The rating prompt the level-ups queued behind the season; the player declines it.
        run.StepFrames(30);
        run.windows().CloseFor<Orchardy::Scripts::Shop::RateUsWindowData>();
        ASSERT_TRUE(run.StepUntil([&] { return run.OpenWindows().empty() || run.OpenWindows().rfind("in chapter", 0) == 0; }))
            << "nothing else holds the screen: " << run.OpenWindows();
        run.StepFrames(60);
        run.Shot("season_pass_merge_screen_" + run.SizeName() + ".png");
        // The screen's opening and the level-ups' toasts settle before the first touch.
        run.StepFrames(240);

        // An order brewed in the pot and claimed by taps: its coins move the coin tasks.
        run.boot->container().Resolve<Tools::IPlayerInventoryService>()->SetPotLockState(0, Tools::EToolLockState::ReadyToUnlock);
        run.StepFrames(90);
        auto order = run.FirstOpenOrder();
        ASSERT_NE(order, nullptr);
        const auto& potCells = run.state().specialCells();
        for (size_t i = 0; i < order->requirements.size() && i < potCells.size(); ++i) {
            const auto& ingredient = order->requirements[i];
            Field::HexCell* cell = run.Place(ingredient.categoryId() + std::to_string(ingredient.lvl()));
            ASSERT_NE(cell, nullptr);
            run.Drag(*cell, run.ScreenOf(*potCells[i]));
            run.StepFrames(30);
        }
        run.StepFrames(5);
        run.InProcessApp::Tap(run.ScreenOfWorld(run.table().PotAt(0)->node().position()));
        ASSERT_TRUE(run.pots().activePotRx().Value()->isBusy()) << run.OpenWindows();
        const auto brewing = run.pots().activePotRx().Value()->potionCraftEventRx().Value();
        ASSERT_NE(brewing, nullptr);
        run.PassSeconds(static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(brewing->timer().leftTimeRx().Value()).count()) + 2);
        ASSERT_TRUE(run.table().PotAt(0)->isClaimShown());
        const auto tasks = season->dailyTasks();
        ASSERT_FALSE(tasks.empty());
        ASSERT_EQ(tasks[0].config.type, ESeasonPassTaskType::EarnCoins);
        const int coinsBefore = tasks[0].progress;
        run.InProcessApp::Tap(run.ScreenOfButton(*run.table().PotAt(0)->claimButton()));
        run.StepFrames(60 * 4);
        EXPECT_GT(season->dailyTasks()[0].progress, coinsBefore) << "the claimed order's coins counted";

        // Two equal items merged by a drag: the repeatable task moves.
        Field::HexCell* a = run.Place("PlantItem1");
        Field::HexCell* b = run.Place("PlantItem1");
        ASSERT_TRUE(a && b);
        run.StepFrames(30);
        run.Drag(*a, run.ScreenOf(*b), /*release*/ false);
        run.StepFrames(30);
        run.backend.Release().NextFrame();
        run.StepFrames(60);
        ASSERT_TRUE(b->hasItem());
        EXPECT_EQ(b->itemReactive()->descriptor().id, "PlantItem2") << "the drag merged the pair";
        EXPECT_EQ(season->repeatableTask().progress, 1);

        // Enough coins for both coin tasks; the payout pays them into the track.
        run.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage().Add(600, "test");
        run.StepFrames(10);
        ASSERT_GE(season->pendingTasks().size(), 2u);
        const int pending = season->pendingGrantedPoints();
        season->ApplyPendingTasks(true);
        EXPECT_EQ(season->pointsRx().Value(), pending);
        EXPECT_TRUE(season->pendingTasks().empty());

        // Level 1's free reward, claimed once.
        auto claimed = season->ClaimReward(1, ESeasonPassTrack::Free);
        ASSERT_EQ(claimed.size(), 1u);
        claimed[0]->Grant(false);
        EXPECT_TRUE(season->ClaimReward(1, ESeasonPassTrack::Free).empty());
        run.StepFrames(60 * 3);

        // Deluxe through the local store.
        auto bought = season->TryPurchase(ESeasonPassState::Deluxe, "main_window", "SeasonPassMainWindow", "test");
        for (int frame = 0; frame < 60 * 10 && !bought.IsCompleted(); ++frame) run.StepFrames(1);
        ASSERT_TRUE(bought.IsCompletedSuccessfully());
        ASSERT_TRUE(bought.Result());
        EXPECT_EQ(season->stateRx().Value(), ESeasonPassState::Deluxe);
        EXPECT_EQ(season->pointsRx().Value(), pending + season->deluxePurchasePoints());
        EXPECT_TRUE(season->isStatePayoutPending());
        for (const auto& promise : season->TakeStatePayoutRewards()) promise->Grant(false);
        season->ConsumeStatePayout();
        run.StepFrames(60 * 3);

        // The end date: the end window tells the player, its button pays what is owned, and the season settles.
        run.clock.Advance(std::chrono::milliseconds((kEnd - Core::ServerTime::UtcNow()).count() / 10'000 + 60'000));
        ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<SeasonPass::SeasonPassEndWindowData>(); }, 30)) << run.OpenWindows();
        run.Shot("season_pass_end_" + run.SizeName() + ".png");
        auto* end = run.InWindows<SeasonPass::SeasonPassEndWindow>("SeasonPassEndWindow");
        ASSERT_NE(end, nullptr);
        run.TapNode(end->continueButton()->node());
        ASSERT_TRUE(run.StepUntil([&] { return season->saveData().isSettled; }, 30)) << "the end flow settled; open: " << run.OpenWindows();
        EXPECT_FALSE(season->isEventActiveRx().Value());
        EXPECT_TRUE(season->IsRewardClaimed(2, ESeasonPassTrack::Premium)) << "the premium rows were paid to Deluxe";
        settled = season->saveData();
        run.Quit();
        quitAt = run.clock.UtcNow();
    }
    // A restart: the settled run stays settled; nothing is paid again.
    SeasonRun run(folder.path(), quitAt + std::chrono::minutes(1));
    ASSERT_TRUE(run.BootToGameplay());
    run.StepFrames(120);
    auto again = run.pass();
    EXPECT_EQ(again->saveData(), settled);
    EXPECT_FALSE(again->isEventActiveRx().Value());
    EXPECT_FALSE(again->isEndFlowRunning());
}

// Quit mid-season and started again, the season resumes with its points,
// tasks and end date from the record.
TEST(SeasonPassInTheApp, ARestartResumesTheRunningSeason) {
    testsupport::TempDir folder;
    WriteSchedule(folder.path());
    platform::UtcTime quitAt;
    int points = 0;
    int progress = 0;
    {
        SeasonRun run(folder.path(), ToDevice(kStart));
        run.BootToMergeScreen(10);
        auto season = run.pass();
        ASSERT_TRUE(season->isEventActiveRx().Value());
        run.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage().Add(200, "test");
        run.StepFrames(10);
        season->ApplyPendingTasks(false);
        points = season->pointsRx().Value();
        ASSERT_GT(points, 0);
        progress = season->dailyTasks()[1].progress;
        run.Quit();
        quitAt = run.clock.UtcNow();
    }
    SeasonRun run(folder.path(), quitAt + std::chrono::hours(2));
    ASSERT_TRUE(run.BootToGameplay());
    run.StepFrames(120);
    auto resumed = run.pass();
    EXPECT_TRUE(resumed->isEventActiveRx().Value());
    EXPECT_EQ(resumed->pointsRx().Value(), points);
    ASSERT_NE(resumed->timer(), nullptr);
    EXPECT_EQ(resumed->timer()->endTime(), kEnd) << "the resumed season keeps its end";
    EXPECT_TRUE(resumed->dailyTasks()[0].isCompleted) << "the day's first coin task stays done";
    EXPECT_EQ(resumed->dailyTasks()[1].progress, progress);
    EXPECT_TRUE(resumed->pendingTasks().empty()) << "what was paid stays paid";

    // The tower's badge shows the season; a tap opens its main window (the presentation was seen).
    // The starter pack offers itself at the start; the player passes.
    ASSERT_TRUE(run.StepUntil([&] {
        if (run.IsOpen<Orchardy::Scripts::Promotions::StarterPackWindowData>())
            run.windows().CloseFor<Orchardy::Scripts::Promotions::StarterPackWindowData>();
        return run.windows().openWindowsRx().Items().empty();
    })) << run.OpenWindows();
    run.StepFrames(30);
    platform::scene::Node* badgeNode = run.FindAnywhere("SeasonPassBadge");
    ASSERT_NE(badgeNode, nullptr) << "the badge stands in the tower's left column";
    auto* badge = badgeNode->GetComponent<SeasonPass::SeasonPassBadge>();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->node().activeInHierarchy());
    EXPECT_FALSE(badge->timerText()->text().empty()) << "it shows the season's time left";
    run.Shot("season_pass_tower_badge_" + run.SizeName() + ".png");
    run.TapButton(badge->button());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<SeasonPass::SeasonPassMainWindowData>(); })) << run.OpenWindows();
    EXPECT_FALSE(run.IsOpen<SeasonPass::SeasonPassPresentationWindowData>());
    run.StepFrames(60);
    run.Shot("season_pass_main_from_tower_" + run.SizeName() + ".png");
}

// The season met on screen at phone size: tasks done in play wait on the order panel's widget, the
// widget opens the main window, which pays them into the track; a claim tapped on level 1 pays its
// coins; the pass is bought from the main window's offer and its premium locks open; the
// out-of-energy window's entry leads to the offer of the next pass.
TEST(SeasonPassInTheApp, ThePlayerPlaysClaimsAndBuysThePassByTaps) {
    testsupport::TempDir folder;
    WriteSchedule(folder.path());
    SeasonRun run(folder.path(), ToDevice(kStart), {1080, 1920});
    run.BootToMergeScreen(10);
    auto season = run.pass();
    ASSERT_TRUE(season->isEventActiveRx().Value());
    ASSERT_NO_FATAL_FAILURE(run.WalkThroughGreeting());

    // Coins earned finish the day's coin tasks: they wait for the main window, counted on the widget.
    run.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage().Add(600, "test");
    run.StepFrames(20);
    ASSERT_GE(season->pendingTasks().size(), 2u);
    // Each completed task is announced by its toast, which fills its bar and leaves by itself.
    platform::scene::Node* toast = run.FindAnywhere("SeasonPassTaskToastView");
    ASSERT_NE(toast, nullptr) << "the completed task raised its toast";
    auto* toastView = toast->GetComponent<SeasonPass::SeasonPassTaskToastView>();
    ASSERT_NE(toastView, nullptr);
    const auto& waiting = season->pendingTasks();
    EXPECT_TRUE(std::any_of(waiting.begin(), waiting.end(), [&](const SeasonPass::SeasonPassPendingTask& task) {
        return toastView->pointsText()->text() == std::to_string(task.basePoints);
    })) << "it pays one waiting task's points: " << toastView->pointsText()->text();
    EXPECT_FALSE(toastView->multiplierTag()->activeSelf()) << "no Deluxe, no multiplier";
    run.StepFrames(30);
    EXPECT_FLOAT_EQ(toastView->progressFill()->fillAmount(), 1.0f) << "the bar filled to the goal";
    run.Shot("season_pass_toast_" + run.SizeName() + ".png");
    ASSERT_TRUE(run.StepUntil([&] { return run.FindAnywhere("SeasonPassTaskToastView") == nullptr; }, 8))
        << "the toasts take themselves away";
    platform::scene::Node* widgetNode = run.MergeScreenApp::root()->FindChildRecursive("SeasonPassWidget");
    ASSERT_NE(widgetNode, nullptr) << "the widget stands in the order panel";
    auto* holder = widgetNode->GetComponent<SeasonPass::SeasonPassWidget>();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->redDot(), nullptr);
    EXPECT_TRUE(holder->redDot()->node().activeInHierarchy());
    EXPECT_EQ(holder->redDot()->text()->text(),
              std::to_string(season->pendingTasksCountRx().Value() + season->unclaimedRewardsCountRx().Value()))
        << "the widget counts the waiting tasks and the rewards to claim";
    run.Shot("season_pass_widget_" + run.SizeName() + ".png");

    // The widget opens the main window; opening it pays the tasks into the track.
    const int pendingPoints = season->pendingGrantedPoints();
    run.TapButton(holder->button());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<SeasonPass::SeasonPassMainWindowData>(); })) << run.OpenWindows();
    // First the list of what was done, then its points go into the track.
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<SeasonPass::SeasonPassTasksCompletedWindowData>(); })) << run.OpenWindows();
    auto* completed = run.InWindows<SeasonPass::SeasonPassTasksCompletedWindow>("SeasonPassTasksCompletedWindow");
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->rows(), static_cast<int>(season->pendingTasks().size()));
    EXPECT_EQ(season->pointsRx().Value(), 0) << "nothing is paid while the list shows";
    run.StepFrames(30);
    run.Shot("season_pass_tasks_completed_" + run.SizeName() + ".png");
    run.TapButton(completed->confirmButton());
    auto* main = run.MainWindow();
    ASSERT_NE(main, nullptr);
    // The count-up shows the earned points; continue is refused until it has played.
    auto* payout = main->pointsPayoutView();
    ASSERT_NE(payout, nullptr);
    ASSERT_TRUE(run.StepUntil([&] { return payout->isShown(); })) << run.OpenWindows();
    run.TapButton(payout->continueButton());
    ASSERT_TRUE(run.StepUntil([&] { return payout->continueButton()->interactable(); }));
    EXPECT_TRUE(payout->isShown()) << "an early tap does not skip the count-up";
    EXPECT_EQ(payout->shownPoints(), pendingPoints) << "no Deluxe: the base points, no multiplier";
    EXPECT_FALSE(payout->node().Find("Root/Multiplier")->activeInHierarchy() &&
                 payout->node().Find("Root/Multiplier")->localScale().x > 0.01f)
        << "the tag stays away";
    run.Shot("season_pass_count_up_" + run.SizeName() + ".png");
    EXPECT_EQ(season->pointsRx().Value(), 0) << "paid only once the points have flown";
    run.TapButton(payout->continueButton());
    run.StepFrames(12);
    EXPECT_FALSE(payout->isShown()) << "the overlay makes way for the flight";
    EXPECT_LT(main->shownPoints(), pendingPoints) << "the header counts up as the icons land";
    run.Shot("season_pass_spill_" + run.SizeName() + ".png");
    // The icons land on the track's progress block, whose bar fills the band being worked toward.
    auto* track = main->trackPanel();
    ASSERT_NE(track, nullptr);
    ASSERT_TRUE(run.StepUntil([&] { return track->progressCounter()->landings() > 0; }, 5));
    EXPECT_TRUE(track->progressRoot()->activeInHierarchy());
    EXPECT_LE(track->progressBar()->value(), track->progressBar()->maxValue()) << "the band's bar stops full";
    run.Shot("season_pass_band_bar_" + run.SizeName() + ".png");
    ASSERT_TRUE(run.StepUntil([&] { return season->pendingTasks().empty(); }));
    EXPECT_EQ(season->pointsRx().Value(), pendingPoints);
    EXPECT_EQ(main->shownPoints(), pendingPoints);
    {
        using Track = SeasonPass::SeasonPassTrackPanelView;
        const auto& levels = season->config().levels();
        const int reached = Track::CountReached(levels, pendingPoints);
        EXPECT_EQ(reached, season->levelRx().Value());
        EXPECT_EQ(track->levelText()->text(), std::to_string(reached + 1)) << "the level being worked toward";
        EXPECT_EQ(std::make_pair(track->progressBar()->value(), track->progressBar()->maxValue()),
                  Track::EvaluateLevelBand(levels, reached, pendingPoints));
        EXPECT_FALSE(track->heldPoints().has_value()) << "released with the payout";
    }
    ASSERT_GE(season->levelRx().Value(), 1);
    run.StepFrames(120);
    run.Shot("season_pass_main_levels_" + run.SizeName() + ".png");

    // Level 1's free reward, claimed by its breathing button: the coins reach the storage.
    auto* level1 = main->LevelView(1);
    ASSERT_NE(level1, nullptr);
    ASSERT_TRUE(level1->freeSlot()->claimButton()->node().activeSelf());
    EXPECT_FALSE(level1->premiumSlot()->claimButton()->node().activeSelf()) << "the premium row is locked without a pass";
    EXPECT_TRUE(level1->premiumSlot()->isLocked());
    // Below Deluxe the premium slot is golden, its unclaimed reward glowing.
    ASSERT_NE(level1->premiumSlot()->background()->sprite(), nullptr);
    EXPECT_EQ(level1->premiumSlot()->background()->sprite()->name, "sp_golden_frame");
    EXPECT_TRUE(level1->premiumSlot()->isGlowBreathing());
    const int coinsBefore = run.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage().amount();
    run.TapButton(level1->freeSlot()->claimButton());
    EXPECT_TRUE(season->IsRewardClaimed(1, ESeasonPassTrack::Free));
    EXPECT_EQ(main->runningClaims(), 1) << "the close button waits for the claim";
    ASSERT_TRUE(run.StepUntil([&] { return main->runningClaims() == 0; }));
    EXPECT_GT(run.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage().amount(), coinsBefore);
    EXPECT_TRUE(level1->freeSlot()->checkmark()->activeSelf());

    // The Unlock button offers the passes; the golden card buys Vip through the local store.
    auto offerLabel = [main] { return main->offerButton()->node().GetComponentInChildren<platform::ui::Text>()->text(); };
    EXPECT_EQ(offerLabel(), "Unlock") << "a Free player is offered the golden pass";
    run.TapButton(main->offerButton());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<SeasonPass::SeasonPassOfferWindowData>(); })) << run.OpenWindows();
    auto* offer = run.InWindows<SeasonPass::SeasonPassOfferWindow>("SeasonPassOfferWindow");
    ASSERT_NE(offer, nullptr);
    run.StepFrames(30);
    run.Shot("season_pass_offer_free_" + run.SizeName() + ".png");
    ASSERT_TRUE(offer->goldenBuyButton()->interactable()) << "the store priced the pass";
    run.TapButton(offer->goldenBuyButton());
    ASSERT_TRUE(run.StepUntil([&] { return season->stateRx().Value() == ESeasonPassState::Vip; })) << run.OpenWindows();
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<SeasonPass::SeasonPassOfferWindowData>(); }));
    // The main window was open: the golden ticket is shown there and flies into the header.
    auto* ticketView = main->statePayoutView();
    ASSERT_NE(ticketView, nullptr);
    ASSERT_TRUE(run.StepUntil([&] { return ticketView->shownContinueButton() != nullptr; })) << run.OpenWindows();
    EXPECT_EQ(ticketView->shownContinueButton(), ticketView->node().Find("Root/Golden/Continue")->GetComponent<platform::ui::Button>())
        << "Vip shows the golden card";
    run.StepFrames(90);
    run.Shot("season_pass_ticket_vip_" + run.SizeName() + ".png");
    EXPECT_TRUE(season->isStatePayoutPending()) << "paid out once the ticket has landed";
    platform::scene::Node* goldenTicket = ticketView->ticket(ESeasonPassState::Vip);
    platform::scene::Node* ticketHome = goldenTicket->parent();
    const platform::Vector3 ticketPlace = goldenTicket->localPosition();
    run.TapButton(ticketView->shownContinueButton());
    run.StepFrames(15);
    EXPECT_NE(goldenTicket->parent(), ticketHome) << "the ticket flies on its own";
    run.Shot("season_pass_ticket_flight_" + run.SizeName() + ".png");
    // Landed, the ticket turns the header to the new pass under a band of light that passes once.
    ASSERT_TRUE(run.StepUntil([&] { return main->isHeaderShining(); }, 10)) << run.OpenWindows();
    auto* headerShine = main->headerShine();
    ASSERT_NE(headerShine, nullptr);
    EXPECT_TRUE(headerShine->enabled());
    EXPECT_EQ(main->node().Find("Content/Panel/Header/Title")->GetComponent<platform::ui::Text>()->text(), "Golden Pass");
    run.StepFrames(24);
    EXPECT_GT(headerShine->transitionRate(), 0.0f);
    EXPECT_LT(headerShine->transitionRate(), 1.0f);
    run.Shot("season_pass_header_shine_" + run.SizeName() + ".png");
    ASSERT_TRUE(run.StepUntil([&] { return !main->isHeaderShining(); }, 2));
    EXPECT_FLOAT_EQ(headerShine->transitionRate(), 1.0f);
    EXPECT_FALSE(headerShine->enabled()) << "the effect is on only while the shine runs";
    EXPECT_EQ(offerLabel(), "Upgrade") << "with the golden pass only the upgrade is left to sell";
    ASSERT_TRUE(run.StepUntil([&] { return !ticketView->isShown(); }, 10));
    EXPECT_EQ(goldenTicket->parent(), ticketHome) << "back in its card for the next purchase";
    EXPECT_EQ(goldenTicket->localPosition().y, ticketPlace.y);
    // Then the purchase is paid out, its own reward handed over, and the premium locks open as the track is released.
    ASSERT_TRUE(run.StepUntil([&] { return !season->isStatePayoutPending(); }, 20)) << run.OpenWindows();
    EXPECT_TRUE(level1->premiumSlot()->isLocked()) << "the locks wait for the offer's rewards";
    EXPECT_TRUE(main->trackPanel()->isPremiumUnlockPending());
    ASSERT_NO_FATAL_FAILURE(run.TapThroughGrantedRewards()) << "the pass's own reward was shown and taken";
    ASSERT_TRUE(run.StepUntil([&] { return !level1->premiumSlot()->isLocked(); }, 10)) << run.OpenWindows();
    ASSERT_TRUE(run.StepUntil([&] { return level1->premiumSlot()->claimButton()->node().activeSelf(); }));
    EXPECT_FALSE(main->trackPanel()->endlessToast()->node().activeSelf()) << "endless rewards are announced only to Deluxe";
    run.StepFrames(60);
    run.Shot("season_pass_main_vip_" + run.SizeName() + ".png");
    run.TapNode(*main->node().Find("Content/Panel/Close"));
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<SeasonPass::SeasonPassMainWindowData>(); })) << run.OpenWindows();

    // Out of energy: the window carries the entry to the next pass, which opens its offer.
    Orchardy::Scripts::Core::DebugExtension::ForgetWithReport(
        run.windows().OpenFor(Orchardy::Scripts::Promotions::OutOfEnergyWindowData("test"), "test"));
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Orchardy::Scripts::Promotions::OutOfEnergyWindowData>(); }));
    auto* entry = run.InWindows<SeasonPass::SeasonPassOfferEntryView>("SeasonPassOfferEntryView");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->offerButtonText()->text(), "Deluxe Pass");
    run.StepFrames(30);
    run.Shot("season_pass_out_of_energy_" + run.SizeName() + ".png");
    run.TapButton(entry->offerButton());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<SeasonPass::SeasonPassOfferWindowData>(); })) << run.OpenWindows();
    run.StepFrames(30);
    run.Shot("season_pass_offer_vip_" + run.SizeName() + ".png");
    auto* again = run.InWindows<SeasonPass::SeasonPassOfferWindow>("SeasonPassOfferWindow");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->goldenBuyButton()->interactable()) << "Vip is owned";
    EXPECT_TRUE(again->deluxeBuyButton()->interactable()) << "the upgrade to Deluxe is for sale";
    // The deluxe ticket's tag names the shipped multiplier.
    ASSERT_DOUBLE_EQ(season->deluxePointsMultiplier(), 1.5);
    platform::scene::Node* multiplierTag = again->node().Find("Content/Panel/Deluxe/Ticket/Multiplier/Label");
    ASSERT_NE(multiplierTag, nullptr);
    EXPECT_EQ(multiplierTag->GetComponent<platform::ui::Text>()->text(), "X 1.5");

    // Bought there, the out-of-energy window closes and the main window opens to pay the pass out:
    // its endless step, locked at first sight, opens with the payout.
    run.TapButton(again->deluxeBuyButton());
    ASSERT_TRUE(run.StepUntil([&] { return season->stateRx().Value() == ESeasonPassState::Deluxe; })) << run.OpenWindows();
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<Orchardy::Scripts::Promotions::OutOfEnergyWindowData>(); }))
        << run.OpenWindows();
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<SeasonPass::SeasonPassMainWindowData>(); })) << run.OpenWindows();
    auto* paidOut = run.MainWindow();
    ASSERT_NE(paidOut, nullptr);
    ASSERT_NE(paidOut->endlessView(), nullptr) << "the shipped balance has endless steps";
    auto* deluxeTicket = paidOut->statePayoutView();
    ASSERT_NE(deluxeTicket, nullptr);
    ASSERT_TRUE(run.StepUntil([&] { return deluxeTicket->shownContinueButton() != nullptr; }, 20)) << run.OpenWindows();
    EXPECT_EQ(deluxeTicket->shownContinueButton(),
              deluxeTicket->node().Find("Root/Deluxe/Continue")->GetComponent<platform::ui::Button>())
        << "the upgrade to Deluxe shows the deluxe card";
    run.StepFrames(90);
    run.Shot("season_pass_ticket_deluxe_" + run.SizeName() + ".png");
    // While the pass is paid out the track shows the points before the purchase's, the rows above locked.
    {
        auto* held = paidOut->trackPanel();
        ASSERT_NE(held, nullptr);
        ASSERT_TRUE(held->heldPoints().has_value());
        EXPECT_EQ(*held->heldPoints(), season->pointsRx().Value() - season->deluxePurchasePoints());
        EXPECT_EQ(held->revealedLevel(), SeasonPass::SeasonPassTrackPanelView::CountReached(season->config().levels(), *held->heldPoints()));
        for (const auto& row : held->levelViews())
            if (row && row->level() > held->revealedLevel()) {
                EXPECT_FALSE(row->isUnlocked()) << "level " << row->level();
            }
    }
    run.TapButton(deluxeTicket->shownContinueButton());
    ASSERT_NO_FATAL_FAILURE(run.TapThroughGrantedRewards());
    ASSERT_TRUE(run.StepUntil([&] { return !season->isStatePayoutPending() && !paidOut->endlessView()->isLocked(); }, 20))
        << run.OpenWindows();
    // The Deluxe points are counted up at face value before they fly in: no multiplier on the purchase.
    auto* deluxePayout = paidOut->pointsPayoutView();
    ASSERT_NE(deluxePayout, nullptr);
    ASSERT_TRUE(run.StepUntil([&] { return deluxePayout->isShown() && deluxePayout->continueButton()->interactable(); }, 20))
        << run.OpenWindows();
    EXPECT_EQ(deluxePayout->shownPoints(), season->deluxePurchasePoints());
    const int deluxeTotal = season->pointsRx().Value();
    EXPECT_EQ(paidOut->shownPoints(), deluxeTotal - season->deluxePurchasePoints()) << "the header waits for the flight";
    run.Shot("season_pass_count_up_deluxe_" + run.SizeName() + ".png");
    run.TapButton(deluxePayout->continueButton());
    ASSERT_TRUE(run.StepUntil([&] { return paidOut->shownPoints() == deluxeTotal && !deluxePayout->isShown(); }, 20));
    run.StepFrames(60);
    run.Shot("season_pass_main_deluxe_" + run.SizeName() + ".png");
    // The passed levels' segments roll one after another, then the track lets go of the hold.
    ASSERT_TRUE(run.StepUntil([&] { return paidOut->trackPanel()->revealedLevel() == SeasonPass::SeasonPassTrackPanelView::kNone; }, 10))
        << "every row revealed again";
    // With the premium locks the endless rewards are announced: the banner slides in from its own width to the left.
    auto* endlessToast = paidOut->trackPanel()->endlessToast();
    ASSERT_NE(endlessToast, nullptr);
    auto* toastRect = endlessToast->node().GetComponent<platform::ui::RectTransform>();
    EXPECT_TRUE(endlessToast->node().activeSelf());
    EXPECT_LT(toastRect->anchoredPosition().x, endlessToast->shownPosition().x);
    const float toastStartX = endlessToast->shownPosition().x - toastRect->rect().width;
    EXPECT_FALSE(paidOut->trackPanel()->heldPoints().has_value());
    // At Deluxe the premium slots turn prisma; a claimed one stops glowing.
    for (const auto& row : paidOut->levelViews()) {
        if (!row) continue;
        auto* premium = row->premiumSlot();
        EXPECT_EQ(premium->background()->sprite()->name, "sp_prisma_frame") << "level " << row->level();
        EXPECT_EQ(premium->isGlowBreathing(), !season->IsRewardClaimed(row->level(), ESeasonPassTrack::Premium)) << "level " << row->level();
    }
    // The revealed levels burst, and the aura moved up behind the highest level reached.
    {
        auto* vfx = paidOut->trackPanel()->unlockVfx();
        ASSERT_NE(vfx, nullptr);
        EXPECT_GT(vfx->pooledAuras(), 0u) << "the passed levels played their bursts";
        EXPECT_LE(vfx->pooledAuras(), paidOut->levelViews().size() * 3) << "bursts come back to the pool";
        run.StepFrames(15);
        EXPECT_GT(vfx->playingBursts(), 0) << "the claim buttons that appeared burst";
        run.Shot("season_pass_bursts_" + run.SizeName() + ".png");
        ASSERT_NE(vfx->levelAura(), nullptr);
        EXPECT_TRUE(vfx->levelAura()->activeInHierarchy());
        auto* top = paidOut->LevelView(season->levelRx().Value());
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(vfx->levelAura()->parent(), &top->node());
        ASSERT_TRUE(run.StepUntil([&] { return vfx->playingBursts() == 0; }, 3)) << "every burst ends";
        // Played bursts wait hidden under the effects view, not on the rows.
        for (const auto& row : paidOut->levelViews())
            if (row) {
                EXPECT_EQ(row->node().FindChildRecursive("SeasonPassSlotAura"), nullptr) << "level " << row->level();
            }
    }
    for (const auto& row : paidOut->levelViews())
        if (row) {
            EXPECT_EQ(row->isUnlocked(), row->level() <= season->levelRx().Value()) << "level " << row->level();
        }
    // The banner holds in place, then leaves the way it came and hides.
    ASSERT_TRUE(endlessToast->node().activeSelf()) << "still within its 0.4 s slide and 2 s hold";
    EXPECT_NEAR(toastRect->anchoredPosition().x, endlessToast->shownPosition().x, 0.5f);
    run.Shot("season_pass_endless_toast_" + run.SizeName() + ".png");
    ASSERT_TRUE(run.StepUntil([&] { return !endlessToast->node().activeSelf(); }, 3));
    EXPECT_NEAR(toastRect->anchoredPosition().x, toastStartX, 0.5f);

    // As Deluxe, the next coin task pays more: the tag flies into the counter, which counts up to the granted points.
    run.TapNode(*paidOut->node().Find("Content/Panel/Close"));
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<SeasonPass::SeasonPassMainWindowData>(); })) << run.OpenWindows();
    run.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage().Add(300, "test");
    run.StepFrames(20);
    ASSERT_FALSE(season->pendingTasks().empty());
    const int base = season->pendingBasePoints();
    const int granted = season->pendingGrantedPoints();
    ASSERT_LT(base, granted) << "the Deluxe multiplier applies";
    const int before = season->pointsRx().Value();
    run.TapButton(holder->button());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<SeasonPass::SeasonPassTasksCompletedWindowData>(); })) << run.OpenWindows();
    run.StepFrames(30);
    run.TapButton(run.InWindows<SeasonPass::SeasonPassTasksCompletedWindow>("SeasonPassTasksCompletedWindow")->confirmButton());
    auto* reopened = run.MainWindow();
    ASSERT_NE(reopened, nullptr);
    auto* multiplied = reopened->pointsPayoutView();
    ASSERT_TRUE(run.StepUntil([&] { return multiplied->isShown(); })) << run.OpenWindows();
    platform::scene::Node* tag = multiplied->node().Find("Root/Multiplier");
    ASSERT_TRUE(run.StepUntil([&] { return tag->localScale().x > 0.9f; }));
    EXPECT_EQ(multiplied->shownPoints(), base) << "the base points first";
    EXPECT_EQ(tag->GetComponentInChildren<platform::ui::Text>()->text(), "x1.5");
    run.Shot("season_pass_count_up_multiplier_" + run.SizeName() + ".png");
    ASSERT_TRUE(run.StepUntil([&] { return multiplied->continueButton()->interactable(); }));
    EXPECT_EQ(multiplied->shownPoints(), granted) << "counted up to the granted points";
    EXPECT_LT(tag->localScale().x, 0.01f) << "the tag went into the counter";
    run.TapButton(multiplied->continueButton());
    ASSERT_TRUE(run.StepUntil([&] { return season->pendingTasks().empty(); }));
    EXPECT_EQ(season->pointsRx().Value(), before + granted) << "paid with the multiplier, once";
}

// A Free player who reached premium rows meets the season's end: the end window, the rewards owned,
// then the last chance of the golden pass, whose close button only asks; the popup's button declines.
// A season met in a first run (greeting walked through, then quit), and a second run over its record as the
// test edits it, on the merge screen at level 10.
std::unique_ptr<SeasonRun> ResumeEdited(const std::filesystem::path& folder, const std::function<void(nlohmann::json&, int last)>& edit,
                                        platform::Vector2 screen = {1080, 1920}) {
    platform::UtcTime quitAt;
    int last = 0;
    {
        SeasonRun first(folder, ToDevice(kStart), screen);
        first.BootToMergeScreen(10);
        EXPECT_TRUE(first.pass()->isEventActiveRx().Value());
        first.WalkThroughGreeting();
        last = first.pass()->lastRegularLevelPoints();
        first.Quit();
        quitAt = first.clock.UtcNow();
    }
    auto run = std::make_unique<SeasonRun>(folder, quitAt + std::chrono::minutes(5), screen);
    SeasonRun* again = run.get();
    again->beforeBoot = [again, edit, last] {
        auto& prefs = again->engine.localPlatform()->preferences();
        auto record = nlohmann::json::parse(prefs.GetString("SeasonPassSpecialEvent"));
        edit(record, last);
        prefs.SetString("SeasonPassSpecialEvent", record.dump());
        prefs.Commit();
    };
    again->BootToMergeScreen(10);
    return run;
}

// Coins finish the day's coin tasks; the widget opens the main window, whose tasks-completed list is confirmed
// and whose count-up has played: the payout's continue button is next.
SeasonPass::SeasonPassMainWindow* OpenPayout(SeasonRun& run, int coins) {
    run.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage().Add(coins, "test");
    run.StepFrames(20);
    if (!run.StepUntil([&] { return run.FindAnywhere("SeasonPassTaskToastView") == nullptr; }, 8)) return nullptr;
    platform::scene::Node* widgetNode = run.MergeScreenApp::root()->FindChildRecursive("SeasonPassWidget");
    if (!widgetNode) return nullptr;
    run.TapButton(widgetNode->GetComponent<SeasonPass::SeasonPassWidget>()->button());
    if (!run.StepUntil([&] { return run.IsOpen<SeasonPass::SeasonPassTasksCompletedWindowData>(); })) return nullptr;
    run.StepFrames(30);
    run.TapButton(run.InWindows<SeasonPass::SeasonPassTasksCompletedWindow>("SeasonPassTasksCompletedWindow")->confirmButton());
    auto* main = run.MainWindow();
    if (!main) return nullptr;
    auto* payout = main->pointsPayoutView();
    if (!run.StepUntil([&] { return payout->isShown() && payout->continueButton()->interactable(); }, 10)) return nullptr;
    return main;
}

// A Deluxe player already past the last level: a task's payout flies nothing into the regular track; the
// track scrolls to the endless step and the points fly into its counter, whose bar fills with them.
TEST(SeasonPassInTheApp, ADeluxePayoutPastTheLastLevelFliesIntoTheEndlessStep) {
    testsupport::TempDir folder;
    WriteSchedule(folder.path());
    int last = 0;
    auto resumed = ResumeEdited(folder.path(), [&last](nlohmann::json& record, int lastPoints) {
        last = lastPoints;
        record["state"] = static_cast<int>(ESeasonPassState::Deluxe);
        record["points"] = lastPoints + 10;
    });
    SeasonRun& run = *resumed;
    auto season = run.pass();
    ASSERT_EQ(season->stateRx().Value(), ESeasonPassState::Deluxe);
    ASSERT_EQ(season->pointsRx().Value(), last + 10);
    ASSERT_TRUE(season->isEndlessUnlocked());
    auto* main = OpenPayout(run, 200);
    ASSERT_NE(main, nullptr) << run.OpenWindows();
    const int granted = season->pendingGrantedPoints();
    ASSERT_GT(granted, 0);
    auto* payout = main->pointsPayoutView();
    auto* track = main->trackPanel();
    auto* endless = main->endlessView();
    ASSERT_NE(endless, nullptr);
    auto* endlessCounter = dynamic_cast<SeasonPass::SeasonPassProgressCurrencyView*>(track->endlessProgressTarget());
    ASSERT_NE(endlessCounter, nullptr);
    run.TapButton(payout->continueButton());
    ASSERT_TRUE(run.StepUntil([&] { return endlessCounter->landings() > 0; }, 10)) << "the points fly into the endless step";
    EXPECT_EQ(track->progressCounter()->landings(), 0) << "nothing for the regular track";
    EXPECT_FALSE(track->progressRoot()->activeInHierarchy()) << "no regular level is left ahead";
    EXPECT_LE(endless->shownGainProgress(), season->currentEndlessLevel().points) << "never past the step's points";
    EXPECT_GT(endless->shownGainProgress(), 0);
    run.StepFrames(6);
    run.Shot("season_pass_endless_gain_" + run.SizeName() + ".png");
    ASSERT_TRUE(run.StepUntil([&] { return season->pendingTasks().empty(); }, 10));
    EXPECT_EQ(season->pointsRx().Value(), last + 10 + granted);
    EXPECT_EQ(endless->shownGainProgress(), std::min(season->endlessCycleProgress(), season->currentEndlessLevel().points))
        << "the bar ends where the service's step stands";
    run.StepFrames(60);
    run.Shot("season_pass_main_deluxe_endless_" + run.SizeName() + ".png");

    // The chest lists the current step's rewards, one list at a time, until it closes by itself.
    {
        ASSERT_NE(endless->chestButton(), nullptr);
        run.TapNode(endless->chestButton()->node());
        ASSERT_TRUE(run.StepUntil([&] { return endless->tooltip() != nullptr; }, 2)) << run.OpenWindows();
        auto* tooltip = endless->tooltip();
        EXPECT_EQ(tooltip->rewardHolders().size(), season->currentEndlessLevel().rewards.size());
        run.StepFrames(30);
        run.Shot("season_pass_endless_tooltip_" + run.SizeName() + ".png");
        run.TapNode(endless->chestButton()->node());
        run.StepFrames(2);
        EXPECT_EQ(endless->tooltip(), tooltip);
        EXPECT_EQ(run.windows().windowCanvas()->GetComponentsInChildren<Orchardy::Scripts::Rewards::ContainerTooltipView>().size(), 1u)
            << "a tap on the chest while its list is open opens no second one";
        ASSERT_TRUE(run.StepUntil([&] { return endless->tooltip() == nullptr; }, 6)) << "it closes by itself";
        run.TapNode(endless->chestButton()->node());
        EXPECT_TRUE(run.StepUntil([&] { return endless->tooltip() != nullptr; }, 2)) << "closed, the chest opens it again";
    }

    // Bursts: one for a row far below the visible track is not played; two at once take two auras from the
    // pool, and one played after both ended reuses an aura.
    auto* vfx = track->unlockVfx();
    ASSERT_NE(vfx, nullptr);
    ASSERT_TRUE(run.StepUntil([&] { return vfx->playingBursts() == 0; }, 3));
    const size_t pooled = vfx->pooledAuras();
    auto* below = main->LevelView(1);
    auto* top = main->LevelView(season->levelRx().Value());
    auto* next = main->LevelView(season->levelRx().Value() - 1);
    ASSERT_TRUE(below && top && next);
    EXPECT_FALSE(vfx->PlayBurst(*below, *below->levelIndicatorRect(), 1)) << "level 1 is out of sight";
    EXPECT_TRUE(vfx->PlayBurst(*top, *top->levelIndicatorRect(), 1));
    EXPECT_TRUE(vfx->PlayBurst(*next, *next->levelIndicatorRect(), 1));
    EXPECT_EQ(vfx->playingBursts(), 2);
    EXPECT_EQ(vfx->pooledAuras(), std::max<size_t>(pooled, 2));
    ASSERT_TRUE(run.StepUntil([&] { return vfx->playingBursts() == 0; }, 3)) << "a burst lasts its 0.6 s";
    const size_t afterBoth = vfx->pooledAuras();
    EXPECT_TRUE(vfx->PlayBurst(*top, *top->levelIndicatorRect(), 1));
    EXPECT_EQ(vfx->pooledAuras(), afterBoth) << "the pool grows only when every aura is busy";

    // Opened again with nothing to pay, the window shows by itself what the current endless step holds.
    ASSERT_TRUE(run.StepUntil([&] { return endless->tooltip() == nullptr; }, 6));
    run.TapNode(*main->node().Find("Content/Panel/Close"));
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<SeasonPass::SeasonPassMainWindowData>(); })) << run.OpenWindows();
    platform::scene::Node* widgetNode = run.MergeScreenApp::root()->FindChildRecursive("SeasonPassWidget");
    ASSERT_NE(widgetNode, nullptr);
    run.TapButton(widgetNode->GetComponent<SeasonPass::SeasonPassWidget>()->button());
    ASSERT_TRUE(run.StepUntil([&] { return run.MainWindow() != nullptr && run.MainWindow()->endlessView() != nullptr; }))
        << run.OpenWindows();
    auto* reopened = run.MainWindow()->endlessView();
    ASSERT_TRUE(run.StepUntil([&] { return reopened->tooltip() != nullptr; }, 3)) << "the endless rewards open on their own";
    EXPECT_EQ(reopened->tooltip()->rewardHolders().size(), season->currentEndlessLevel().rewards.size());
    run.StepFrames(30);
    run.Shot("season_pass_endless_on_opening_" + run.SizeName() + ".png");

    // The window's texts come from the localization table and follow a change of language.
    auto* mainNode = &run.MainWindow()->node();
    auto textAt = [mainNode](const char* path) { return mainNode->Find(path)->GetComponent<platform::ui::Text>()->text(); };
    const std::pair<const char*, const char*> english[] = {{"Content/Panel/Columns/Free", "Free"},
                                                           {"Content/Panel/Tasks/Title", "Tasks"},
                                                           {"Content/Panel/Header/Title", "Deluxe Pass"},
                                                           {"Content/Panel/EndlessToast/Text", "Endless rewards unlocked!"}};
    for (const auto& [path, text] : english) EXPECT_EQ(textAt(path), text) << path;
    EXPECT_EQ(reopened->node().Find("Card/Title")->GetComponent<platform::ui::Text>()->text(), "Endless rewards");
    run.boot->container().Resolve<Core::ILocalizationService>()->ChangeLanguage(Core::SystemLanguage::Ukrainian);
    run.StepFrames(2);
    EXPECT_EQ(textAt("Content/Panel/Columns/Free"), "Безкоштовно");
    EXPECT_EQ(reopened->node().Find("Card/Title")->GetComponent<platform::ui::Text>()->text(), "Нескінченні нагороди");
    run.boot->container().Resolve<Core::ILocalizationService>()->ChangeLanguage(Core::SystemLanguage::English);
}

// The window closed by its button while the passed levels roll: the payout is applied once, the roll ends with
// the window, and the next opening shows the whole track as the service has it.
TEST(SeasonPassInTheApp, AWindowClosedWhileLevelsRollPaysOnceAndReopensReleased) {
    testsupport::TempDir folder;
    WriteSchedule(folder.path());
    // At phone size, the other screen the track is drawn for.
    auto resumed = ResumeEdited(
        folder.path(),
        [](nlohmann::json& record, int) {
            record["state"] = static_cast<int>(ESeasonPassState::Deluxe);
            record["points"] = 290;
        },
        {720, 1280});
    SeasonRun& run = *resumed;
    auto season = run.pass();
    auto* main = OpenPayout(run, 600);
    ASSERT_NE(main, nullptr) << run.OpenWindows();
    using Track = SeasonPass::SeasonPassTrackPanelView;
    const int from = season->pointsRx().Value();
    const int granted = season->pendingGrantedPoints();
    const auto& levels = season->config().levels();
    ASSERT_GE(Track::OverflowSteps(levels, Track::CountReached(levels, from), from + granted, 0.4f, 0.95f).size(), 2u)
        << "the payout rolls at least two levels";
    const platform::scene::Ref<Track> track(main->trackPanel());
    run.TapButton(main->pointsPayoutView()->continueButton());
    // The first passed level is banked while the next still rolls.
    ASSERT_TRUE(run.StepUntil([&] { return track && track->pendingRevealLevel() != Track::kNone; }, 10)) << run.OpenWindows();
    run.TapNode(*main->node().Find("Content/Panel/Close"));
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<SeasonPass::SeasonPassMainWindowData>(); })) << run.OpenWindows();
    run.StepFrames(120);
    EXPECT_FALSE(track) << "the track went with its window";
    EXPECT_TRUE(season->pendingTasks().empty());
    EXPECT_EQ(season->pointsRx().Value(), from + granted) << "paid once";

    platform::scene::Node* widgetNode = run.MergeScreenApp::root()->FindChildRecursive("SeasonPassWidget");
    ASSERT_NE(widgetNode, nullptr);
    run.TapButton(widgetNode->GetComponent<SeasonPass::SeasonPassWidget>()->button());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<SeasonPass::SeasonPassMainWindowData>(); })) << run.OpenWindows();
    run.StepFrames(60);
    auto* reopened = run.MainWindow();
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(reopened->pointsPayoutView()->isShown()) << "nothing is left to pay";
    EXPECT_EQ(reopened->trackPanel()->revealedLevel(), Track::kNone);
    for (const auto& row : reopened->levelViews())
        if (row) {
            EXPECT_EQ(row->isUnlocked(), row->level() <= season->levelRx().Value()) << "level " << row->level();
        }
    run.Shot("season_pass_reopened_after_roll_" + run.SizeName() + ".png");
}

TEST(SeasonPassInTheApp, AFreePlayerAtTheEndIsOfferedTheLockedRewardsOnceAndDeclines) {
    testsupport::TempDir folder;
    WriteSchedule(folder.path());
    SeasonRun run(folder.path(), ToDevice(kStart));
    run.BootToMergeScreen(10);
    auto season = run.pass();
    ASSERT_NO_FATAL_FAILURE(run.WalkThroughGreeting());
    run.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage().Add(600, "test");
    run.StepFrames(20);
    season->ApplyPendingTasks(false);
    ASSERT_GE(season->levelRx().Value(), 1);
    ASSERT_EQ(season->stateRx().Value(), ESeasonPassState::Free);

    run.clock.Advance(std::chrono::milliseconds((kEnd - Core::ServerTime::UtcNow()).count() / 10'000 + 60'000));
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<SeasonPass::SeasonPassEndWindowData>(); }, 30)) << run.OpenWindows();
    run.TapButton(run.InWindows<SeasonPass::SeasonPassEndWindow>("SeasonPassEndWindow")->continueButton());
    // What the player owns comes first, in one summary.
    ASSERT_NO_FATAL_FAILURE(run.TapThroughGrantedRewards());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<SeasonPass::SeasonPassLastChanceWindowData>(); }, 20)) << run.OpenWindows();
    auto* lastChance = run.InWindows<SeasonPass::SeasonPassLastChanceWindow>("SeasonPassLastChanceWindow");
    ASSERT_NE(lastChance, nullptr);
    EXPECT_GE(lastChance->rewardRows(), 2) << "the locked premium rewards and the pass's own reward";
    run.StepFrames(30);
    run.Shot("season_pass_last_chance_" + run.SizeName() + ".png");
    run.TapNode(*lastChance->node().Find("Content/Panel/Close"));
    run.StepFrames(30);
    EXPECT_TRUE(run.IsOpen<SeasonPass::SeasonPassLastChanceWindowData>()) << "the close button only asks";
    ASSERT_TRUE(lastChance->declineConfirmationPopup()->activeSelf());
    run.Shot("season_pass_decline_popup_" + run.SizeName() + ".png");
    run.TapButton(lastChance->confirmationCloseButton());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<SeasonPass::SeasonPassLastChanceWindowData>(); })) << run.OpenWindows();
    ASSERT_TRUE(run.StepUntil([&] { return season->saveData().isSettled; }, 20)) << run.OpenWindows();
    EXPECT_FALSE(season->IsRewardClaimed(1, ESeasonPassTrack::Premium)) << "declined: the premium rows stay unpaid";
}

} // namespace

namespace {

// The day's tasks on the season pass screen, as a player sees them at phone sizes: the open tasks in
// their own looks with the time to the daily reset, the locked bonus task's preview, the repeatable task
// last; the header's ticket art opens the offer, and Deluxe bought there raises every row's points with
// its tag, ticks the header and opens the premium padlocks with their unlock.
void PlayTheTasksPanel(platform::Vector2 screen) {
    testsupport::TempDir folder;
    WriteSchedule(folder.path());
    SeasonRun run(folder.path(), ToDevice(kStart), screen);
    run.BootToMergeScreen(10);
    auto season = run.pass();
    ASSERT_TRUE(season->isEventActiveRx().Value());
    ASSERT_NO_FATAL_FAILURE(run.WalkThroughGreeting());

    platform::scene::Node* widgetNode = run.MergeScreenApp::root()->FindChildRecursive("SeasonPassWidget");
    ASSERT_NE(widgetNode, nullptr);
    run.TapButton(widgetNode->GetComponent<SeasonPass::SeasonPassWidget>()->button());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<SeasonPass::SeasonPassMainWindowData>(); })) << run.OpenWindows();
    run.StepFrames(60);
    auto* main = run.MainWindow();
    ASSERT_NE(main, nullptr);
    auto* panel = main->tasksPanel();
    ASSERT_NE(panel, nullptr) << "the window lists the day's tasks";

    // The open tasks, then the locked bonus task's preview, then the repeatable task.
    std::vector<SeasonPass::SeasonPassTaskState> open;
    for (const auto& task : season->dailyTasks())
        if (!task.isCompleted) open.push_back(task);
    ASSERT_GE(open.size(), 2u);
    open.push_back(season->repeatableTask());
    ASSERT_EQ(panel->taskViews().size(), open.size());
    SeasonPass::SeasonPassTaskConfig locked;
    ASSERT_TRUE(season->TryGetLockedBonusTask(locked)) << "the shipped balance has a bonus task every day";
    auto* preview = panel->bonusPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->taskType(), locked.type);
    platform::scene::Node* list = preview->node().parent();
    EXPECT_EQ(preview->node().GetSiblingIndex(), panel->taskViews().back()->node().GetSiblingIndex() - 1)
        << "the preview stands just above the repeatable task";
    EXPECT_FALSE(preview->timer()->label()->text().empty()) << "with the time to the reset";
    for (size_t i = 0; i < open.size(); ++i) {
        SCOPED_TRACE(i);
        auto* row = panel->taskViews()[i].get();
        EXPECT_EQ(row->taskType(), open[i].config.type);
        EXPECT_EQ(row->goal(), open[i].config.goal);
        EXPECT_FALSE(row->description()->text().empty());
        EXPECT_EQ(row->description()->text().find("{0}"), std::string::npos);
        ASSERT_NE(row->icon()->sprite(), nullptr);
        EXPECT_EQ(row->pointsText()->text(), std::to_string(open[i].config.rewardPoints));
        EXPECT_FALSE(row->multiplierTag()->activeSelf()) << "no Deluxe, no multiplier";
        // Merges run all season; every other open task counts down to the next UTC midnight.
        EXPECT_EQ(row->timerRoot()->activeSelf(), open[i].config.type != ESeasonPassTaskType::MakeMerges);
        EXPECT_TRUE(row->node().activeInHierarchy());
    }
    ASSERT_NE(list, nullptr);
    run.Shot("season_pass_tasks_free_" + run.SizeName() + ".png");

    // Coins earned move the coin task's bar in place: the same row, nothing rebuilt.
    const int builds = panel->builds();
    auto* first = panel->taskViews()[0].get();
    ASSERT_EQ(first->taskType(), ESeasonPassTaskType::EarnCoins);
    run.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage().Add(5, "test");
    run.StepFrames(10);
    EXPECT_EQ(panel->builds(), builds);
    EXPECT_EQ(panel->taskViews()[0].get(), first);
    EXPECT_EQ(first->progressBar()->value(), season->dailyTasks()[0].progress);
    EXPECT_GT(first->progressBar()->value(), 0);

    // The ticket art of the header is the offer's button too.
    ASSERT_NE(main->offerTicketButton(), nullptr);
    EXPECT_TRUE(main->offerTicketButton()->enabled());
    EXPECT_FALSE(main->deluxeCheckmark()->activeSelf());
    ASSERT_NE(main->currenciesBar(), nullptr) << "the currencies bar waits above the window for collections";
    run.TapButton(main->offerTicketButton());
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<SeasonPass::SeasonPassOfferWindowData>(); })) << run.OpenWindows();
    auto* offer = run.InWindows<SeasonPass::SeasonPassOfferWindow>("SeasonPassOfferWindow");
    ASSERT_NE(offer, nullptr);
    run.StepFrames(30);
    ASSERT_TRUE(offer->deluxeBuyButton()->interactable());
    run.TapButton(offer->deluxeBuyButton());
    ASSERT_TRUE(run.StepUntil([&] { return season->stateRx().Value() == ESeasonPassState::Deluxe; })) << run.OpenWindows();
    ASSERT_TRUE(run.StepUntil([&] { return run.IsGone<SeasonPass::SeasonPassOfferWindowData>(); }));
    EXPECT_FALSE(main->deluxeCheckmark()->activeSelf()) << "the header keeps its look while the pass is paid out";
    auto* ticket = main->statePayoutView();
    ASSERT_TRUE(run.StepUntil([&] { return ticket->shownContinueButton() != nullptr; }, 20)) << run.OpenWindows();
    run.StepFrames(90);
    auto* level1 = main->LevelView(1);
    ASSERT_NE(level1, nullptr);
    EXPECT_TRUE(level1->premiumSlot()->isLocked());
    run.Shot("season_pass_tasks_ticket_" + run.SizeName() + ".png");
    run.TapButton(ticket->shownContinueButton());
    // The premium padlocks open as padlocks do: the unlock plays, then the lock is gone. The pass's own
    // rewards are tapped through on the way.
    platform::scene::Node* lock = level1->premiumSlot()->node().Find("Lock");
    ASSERT_NE(lock, nullptr);
    auto* padlock = lock->GetComponent<Orchardy::Scripts::UI::AnimatedLockView>();
    ASSERT_NE(padlock, nullptr);
    auto tapThroughRewards = [&] {
        if (platform::scene::Node* grant = run.GrantSummary())
            if (platform::scene::Node* skip = grant->Find("Summary/Skip"); skip && skip->activeInHierarchy()) run.TapNode(*skip);
    };
    auto* payout = main->pointsPayoutView();
    ASSERT_NE(payout, nullptr);
    // The purchase's points are counted up and flown in; the player continues once the count has played.
    bool unlockPlayed = false, countedUp = false;
    ASSERT_TRUE(run.StepUntil(
        [&] {
            tapThroughRewards();
            unlockPlayed = unlockPlayed || padlock->sequence().IsActive();
            if (payout->isShown() && payout->continueButton()->interactable() && payout->continueButton()->node().activeInHierarchy()) {
                countedUp = true;
                run.TapNode(payout->continueButton()->node());
            }
            return !level1->premiumSlot()->isLocked() && !season->isStatePayoutPending() && !payout->isShown() && countedUp;
        },
        30))
        << run.OpenWindows() << " locked " << level1->premiumSlot()->isLocked() << " pending " << season->isStatePayoutPending()
        << " payout " << payout->isShown() << " counted " << countedUp;
    run.StepFrames(90);
    EXPECT_TRUE(unlockPlayed) << "the padlock played its unlock";
    EXPECT_FALSE(lock->activeSelf()) << "and fell away";
    EXPECT_TRUE(main->deluxeCheckmark()->activeSelf()) << "the header ticks the Deluxe pass";
    EXPECT_FALSE(main->offerTicketButton()->enabled()) << "nothing is left to sell: the ticket is art again";
    EXPECT_FALSE(main->offerButton()->node().activeSelf());
    // Every row pays the Deluxe points now, and says so with its tag.
    ASSERT_FALSE(panel->taskViews().empty());
    for (const auto& row : panel->taskViews()) {
        const int base = row->task().config.rewardPoints;
        EXPECT_EQ(row->pointsText()->text(), std::to_string(season->EvaluateGrantedPoints(base)));
        EXPECT_GT(season->EvaluateGrantedPoints(base), base);
        EXPECT_TRUE(row->multiplierTag()->activeSelf());
    }
    EXPECT_NE(panel->bonusPreview(), nullptr) << "the bonus task stays locked";
    run.Shot("season_pass_tasks_deluxe_" + run.SizeName() + ".png");
}

TEST(SeasonPassInTheApp, TheTasksPanelShowsTheDaysTasksAndDeluxeRaisesTheirPoints_720x1280) { PlayTheTasksPanel({720, 1280}); }
TEST(SeasonPassInTheApp, TheTasksPanelShowsTheDaysTasksAndDeluxeRaisesTheirPoints_1080x1920) { PlayTheTasksPanel({1080, 1920}); }

} // namespace
