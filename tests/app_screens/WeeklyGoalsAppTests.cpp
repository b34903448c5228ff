/*
 * Plays the weekly goals inside a running game: each test boots the app over a data folder, moves
 * it on by frames and by a clock it sets itself, and then compares the service's state with what
 * the views show. Most input goes through taps and drags, while pot unlocking, energy and window
 * closing go straight to the services. A claim changes the service's state at once and the window
 * catches up through animations, so the tests wait for the window's animation lock to clear before
 * going on. The restart tests run the game twice over one folder and edit the saved record in
 * between. The process-wide server time points at the running app's clock, so only one app may
 * live at a time.
 */
#include "MergeScreenApp.h"

#include "core/time/ServerTime.h"
#include "merge_screen/pot_table/PotTableRenderer.h"
#include "merge_screen/pot_table/PotView.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "shop/NoAdsOfferWindowData.h"
#include "data/static_data/IStaticDataService.h"
#include "quests/tables/WeeklyGoalsRepository.h"
#include "quests/weekly_goals/IWeeklyGoalsService.h"
#include "quests/weekly_goals/IWeeklyGoalsTaskController.h"
#include "quests/weekly_goals/views/WeeklyGoalsGrantRewardsView.h"
#include "quests/weekly_goals/views/WeeklyGoalsMilestoneView.h"
#include "quests/weekly_goals/views/WeeklyGoalsRewardWindow.h"
#include "quests/weekly_goals/views/WeeklyGoalsStarRewardPresenter.h"
#include "quests/weekly_goals/views/WeeklyGoalsTabViews.h"
#include "quests/weekly_goals/views/WeeklyGoalsTaskToastView.h"
#include "quests/weekly_goals/views/WeeklyGoalsTaskView.h"
#include "quests/weekly_goals/views/WeeklyGoalsTokenView.h"
#include "quests/weekly_goals/views/WeeklyGoalsWidget.h"
#include "quests/weekly_goals/views/WeeklyGoalsWindow.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/IEnergyStorage.h"
#include "rewards/presentation/ContainerContentsRewardView.h"
#include "rewards/presentation/RewardView.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/service/IPredefinedRewardContainers.h"
#include "platform/ui/Image.h"
#include "core/reporting/DebugExtension.h"
#include "ui/rewards/RedNotifier.h"
#include "support/TempDir.h"
#include "platform/prefs/IPreferences.h"

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace Field = Orchardy::Scripts::MergeField;
namespace Tools = Orchardy::Scripts::MergeScreen::Tools;
namespace Orders = Orchardy::Scripts::Orders;
namespace Quests = Orchardy::Scripts::Quests;
using appscreens::MergeScreenApp;
using Quests::EWeeklyGoalsDayState;
using Quests::EWeeklyGoalsTaskState;
using Quests::EWeeklyGoalsTaskType;

// Monday 2025-01-06 09:00 UTC: week 53 since the weeks' epoch, the table's second variant.
constexpr auto kMonday = std::chrono::sys_days{std::chrono::year{2025} / 1 / 6} + std::chrono::hours(9);

// Every milestone that pays a container, and the three-star chest, line up
// what the container pays, each reward with its picture; a milestone paying
// one reward shows that reward.
void ExpectMilestonesShowWhatTheyPay(MergeScreenApp& app, Quests::WeeklyGoalsWindow& window) {
    // The same service that pays containers is asked again here, so the views are compared with
    // what a claim would hand out and not with a list written into the test.
    auto containers = app.boot->container().Resolve<Orchardy::Scripts::Rewards::IPredefinedRewardContainers>();
    std::vector<Orchardy::Scripts::Rewards::RewardViewHolder*> holders;
    // Milestones without a reward holder are skipped here, and the size check below turns such a
    // gap into a failure. The extra one in that check is the star chest.
    for (const auto& ref : window.milestoneViews())
        if (ref && ref->reward()) holders.push_back(ref->reward());
    if (window.chestReward()) holders.push_back(window.chestReward());
    ASSERT_EQ(holders.size(), window.milestoneViews().size() + 1);
    int drawnAsContents = 0;
    for (auto* holder : holders) {
        // The cast gives null when the holder has no custom view or one of another type, which is
        // the single-reward case: there the default view has to carry a picture.
        auto* contents = dynamic_cast<Orchardy::Scripts::Rewards::ContainerContentsRewardView*>(holder->customViewInstance());
        if (!contents) {
            EXPECT_NE(holder->defaultRewardView()->rewardSprite()->sprite(), nullptr) << holder->node().path();
            continue;
        }
        ++drawnAsContents;
        // A fatal assertion in a void helper returns from the helper alone, so the calling test
        // carries on after it, although the failure is recorded.
        ASSERT_TRUE(contents->shownContainer().has_value());
        std::vector<Orchardy::Scripts::Rewards::RewardData> paid;
        ASSERT_TRUE(containers->TryGetRewardsFromContainer(*contents->shownContainer(), paid)) << contents->shownContainer()->ToString();
        EXPECT_EQ(contents->shownRewards(), paid);
        ASSERT_EQ(contents->cells().size(), paid.size());
        for (auto* cell : contents->cells()) EXPECT_NE(cell->rewardSprite()->sprite(), nullptr) << holder->node().path();
        ASSERT_NE(contents->art(), nullptr);
        EXPECT_NE(contents->art()->sprite(), nullptr) << "the chest behind its rewards";
    }
    // Keeps the loop from passing on default views alone: if no holder drew a container, every
    // container check above would be skipped without a word.
    EXPECT_GE(drawnAsContents, 2) << "the final milestone and the star chest are containers";
}

// The screen size is the test parameter, so the whole play-through runs once for each size, with a
// fresh app each time.
struct WeeklyGoalsInTheApp : testing::TestWithParam<platform::Vector2>, MergeScreenApp {
    WeeklyGoalsInTheApp() : MergeScreenApp(GetParam()) {
        size = GetParam();
        // The sticker book opens later for this player, so its tutorial keeps off the screen.
        beforeBoot = [this] {
            std::filesystem::create_directories(InProcessApp::root / "data");
            // The stream is a temporary, closed at the end of this statement, so the file is
            // complete on disk before the boot goes on. The test plays at level 8, well under the
            // 30 set here for both features.
            std::ofstream(InProcessApp::root / "data" / "remote_config.json")
                << nlohmann::json{{"values", {{"sticker_collection_min_level", 30}, {"login_rewards_min_level", 30}}}}.dump();
        };
    }
    void SetUp() override {
        // The constant counts in hours, so it is cast to the tick length of the app's clock type
        // first.
        clock.SetUtc(platform::UtcTime(std::chrono::duration_cast<platform::UtcTime::duration>(kMonday.time_since_epoch())));
        // Server time keeps pointers to this fixture's own clock, so they must be cleared again
        // before the fixture is destroyed.
        Orchardy::Scripts::Core::ServerTime::SetClocks(&clock, &clock);
    }
    void TearDown() override {
        // The run ends while server time still has its clocks; clearing them first would leave a
        // live game without a time source.
        EndRun();
        Orchardy::Scripts::Core::ServerTime::SetClocks(nullptr, nullptr);
    }

    // The service is resolved anew on each call, and the reference outlives the temporary pointer,
    // so it is usable only while the booted container holds the service.
    Quests::IWeeklyGoalsService& goals() { return *boot->container().Resolve<Quests::IWeeklyGoalsService>(); }
    Quests::WeeklyGoalsWidget* widget() {
        // The search can return widgets on hidden panels, so only one that is active with all its
        // parents counts. Null means that none is on screen.
        for (auto* found : engine.scenes().FindObjectsOfType<Quests::WeeklyGoalsWidget>())
            if (found->node().activeInHierarchy()) return found;
        return nullptr;
    }
    Quests::WeeklyGoalsWindow* window() { return appscreens::OpenWindow<Quests::WeeklyGoalsWindow>(windows(), "WeeklyGoalsWindow"); }
    // The task view of a day's task kind on the window's page.
    Quests::WeeklyGoalsTaskView* TaskView(int day, EWeeklyGoalsTaskType type) {
        auto* shown = window();
        // Null covers a window that is not up, a day beyond the built pages, and a day without a
        // task of that kind; callers assert on the result before using it.
        if (!shown || day >= static_cast<int>(shown->tabPages().size())) return nullptr;
        for (const auto& ref : shown->tabPages()[static_cast<size_t>(day)]->taskViews())
            if (ref && ref->taskData().config() && ref->taskData().config()->type == type) return ref.get();
        return nullptr;
    }
    // Returns the task's own index field, or -1 when the day has no such kind. Callers also use it
    // as a position in the day's task list, so the two must agree and the kind must exist on that
    // day.
    int TaskIndex(int day, EWeeklyGoalsTaskType type) {
        const auto& tasks = goals().config().days[static_cast<size_t>(day)].tasks;
        for (const auto& task : tasks)
            if (task.type == type) return task.index;
        return -1;
    }
    const Quests::IWeeklyGoalsState::ITask& Task(int day, EWeeklyGoalsTaskType type) {
        return goals().state()->day(day).task(TaskIndex(day, type));
    }
    // Orders come from the scene's container, while the goals service comes from the boot
    // container, so this works only once the merge screen is loaded.
    Orders::IOrdersService& orders() { return *sceneContainer().Resolve<Orders::IOrdersService>(); }
    Tools::PotTableRenderer& table() { return *root()->Find("PotTableRenderer")->GetComponent<Tools::PotTableRenderer>(); }
    platform::Vector2 ScreenOfWorld(platform::Vector3 at) { return camera()->camera().WorldToScreenPoint({at.x, at.y}); }
    // Corners 0 and 2 are taken as opposite ones, so their average is the centre: corners at (1,
    // 2) and (3, 6) give a tap at (2, 4), which is then turned into screen pixels.
    platform::Vector2 ScreenOfButton(platform::ui::Button& button) {
        platform::Vector3 c[4];
        button.node().GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
        return ScreenOfWorld({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0});
    }
    // Two equal items dragged together, as the player merges.
    void MergeByDrag() {
        // Both cells are filled with the same item at the same level, which is what lets the drop
        // count as a merge. The frames after the drag give the merge time to reach the goals
        // service.
        Field::HexCell* a = Place("PlantItem1");
        Field::HexCell* b = Place("PlantItem1");
        ASSERT_TRUE(a && b);
        Drag(*a, ScreenOf(*b));
        StepFrames(30);
    }
    // The first pot opens; the first open order's ingredients go onto the pot cells, a tap brews,
    // its time passes and the pot's claim button is tapped.
    void BrewAndClaimAnOrder() {
        // The pot is only marked ready to unlock; the frames that follow let the game open it
        // before anything is dropped on its cells.
        boot->container().Resolve<Tools::IPlayerInventoryService>()->SetPotLockState(0, Tools::EToolLockState::ReadyToUnlock);
        StepFrames(90);
        std::shared_ptr<Orders::OrderData> order;
        // Takes the first open order that asks for something. An order without requirements would
        // leave nothing to put in the pot.
        for (const auto& [id, candidate] : orders().ordersRx())
            if (candidate && candidate->status() == Orders::EOrderStatus::Open && !candidate->requirements.empty()) {
                order = candidate;
                break;
            }
        ASSERT_NE(order, nullptr);
        const auto& potCells = state().specialCells();
        // Stops at the shorter of the two lists. An order with more ingredients than there are pot
        // cells would stay incomplete, and the status check after the tap would catch it.
        for (size_t i = 0; i < order->requirements.size() && i < potCells.size(); ++i) {
            const auto& ingredient = order->requirements[i];
            // Item ids are the category followed by the level, so category "PlantItem" at level 1
            // becomes "PlantItem1", the id used for the merge above.
            Field::HexCell* cell = Place(ingredient.categoryId() + std::to_string(ingredient.lvl()));
            ASSERT_NE(cell, nullptr);
            Drag(*cell, ScreenOf(*potCells[i]));
            StepFrames(30);
        }
        StepFrames(5);
        // Pot 0 is the one unlocked at the start of this helper, so the index has to be the same
        // here, there and at the claim button.
        InProcessApp::Tap(ScreenOfWorld(table().PotAt(0)->node().position()));
        ASSERT_EQ(order->status(), Orders::EOrderStatus::InProgress) << "the tap brews";
        // The clock jumps in one step, and the frames then let the game notice it. A brew longer
        // than half an hour would still be in progress at the next check.
        clock.Advance(std::chrono::minutes(30));
        StepFrames(120);
        ASSERT_EQ(order->status(), Orders::EOrderStatus::Completed);
        InProcessApp::Tap(ScreenOfButton(*table().PotAt(0)->claimButton()));
        StepFrames(60 * 4);
        // The shared pointer held here keeps the order's id readable even after the service has
        // dropped the order.
        EXPECT_FALSE(orders().ordersRx().Contains(order->id())) << "claimed by the tap";
        // The no-ads offer that follows a claimed order; the player passes.
        using NoAds = Orchardy::Scripts::Shop::NoAdsOfferWindowData;
        // The offer is optional: when the wait runs out the helper simply goes on. When it does
        // appear it has to be closed and gone, or it would cover the next taps.
        if (StepUntil([this] { return IsOpen<NoAds>(); }, 5)) {
            windows().CloseFor<NoAds>();
            StepUntil([this] { return IsGone<NoAds>(); });
        }
        StepFrames(60);
    }
    bool StepUntilUnlocked(int seconds = 10) {
        // The window pointer is tested before its lock is read, because the window's data can
        // count as open before the window itself can be found.
        return StepUntil([this] { return IsOpen<Quests::WeeklyGoalsWindowData>() && window() && !window()->isAnimationLocked(); }, seconds);
    }
    // Token icons in the air over the window.
    int FlyingTokens() {
        auto* shown = window();
        if (!shown) return 0;
        int flying = 0;
        // Only direct children of the window are looked at, and inactive ones do not count. The
        // comparison yields 0 or 1, which is added to the total.
        for (size_t i = 0; i < shown->node().childCount(); ++i) {
            const platform::scene::Node* child = shown->node().GetChild(i);
            flying += child->name() == "TempCurrency" && child->activeSelf();
        }
        return flying;
    }
};

// One long session in which the steps build on each other: the brew moves the clock, the login
// claim sets the token balance, and the day step decides how many tasks can be claimed later.
// Moving a step changes the numbers expected after it.
TEST_P(WeeklyGoalsInTheApp, ALevelEightPlayerPlaysTheWeekFromTheOrderPanel) {
    BootToMergeScreen(8);
    ASSERT_TRUE(goals().isActiveRx().Value()) << "level 8 opens the weekly goals";
    const auto* week = goals().state();
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(week->weekSinceEpoch(), 53);
    EXPECT_EQ(week->dayIndex(), 0);
    EXPECT_EQ(Task(0, EWeeklyGoalsTaskType::LoginDays).state(), EWeeklyGoalsTaskState::Completed) << "today's login counts";

    // The order panel's widget shows, its red dot counting the task to claim.
    StepFrames(30);
    // This pointer is used again to reopen the window near the end, so the widget has to stay
    // alive through the whole session.
    Quests::WeeklyGoalsWidget* badge = widget();
    ASSERT_NE(badge, nullptr) << "the widget sits on the order panel";
    ASSERT_NE(badge->redDot(), nullptr);
    EXPECT_TRUE(badge->redDot()->node().activeInHierarchy());
    EXPECT_FALSE(badge->timerText()->text().empty());

    // A merge and an order, made by the player's pointer, count, once the screen's opening has settled.
    StepFrames(240);
    // Read just before the drag and compared as a difference, so the check does not depend on
    // merges counted earlier.
    const int merges = Task(0, EWeeklyGoalsTaskType::MakeMerges).progress();
    MergeByDrag();
    EXPECT_EQ(Task(0, EWeeklyGoalsTaskType::MakeMerges).progress(), merges + 1);
    BrewAndClaimAnOrder();
    EXPECT_EQ(Task(0, EWeeklyGoalsTaskType::CompleteOrders).progress(), 1);
    Shot("weekly_goals_widget_" + SizeName() + ".png");

    // The widget opens the window on today's tab, which unlocks as it appears.
    TapNode(badge->button()->node());
    ASSERT_TRUE(StepUntil([this] { return IsOpen<Quests::WeeklyGoalsWindowData>(); }));
    // Opening and being usable are two waits: the day's unlock plays with the window locked, and
    // the day is expected to be open only after that.
    ASSERT_TRUE(StepUntilUnlocked());
    EXPECT_EQ(goals().state()->day(0).state(), EWeeklyGoalsDayState::Open) << "the window presented Monday's unlock";
    EXPECT_EQ(window()->activeTabId(), 0);
    StepFrames(60);
    ExpectMilestonesShowWhatTheyPay(*this, *window());
    Shot("weekly_goals_window_open_day_" + SizeName() + ".png");

    // The claim label's tap claims the login task: its tokens fly into the counter.
    Quests::WeeklyGoalsTaskView* login = TaskView(0, EWeeklyGoalsTaskType::LoginDays);
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(login->claimLabel()->activeInHierarchy());
    EXPECT_TRUE(login->isBreathing()) << "a task to claim breathes";
    // The claim keeps clear of what it pays, and the day's last task stays inside its page.
    const ScreenBox claim = BoxOf(*login->claimLabel());
    // A row may lack either part or keep it hidden, so only the parts that can be seen are tested
    // for overlap.
    for (const char* paid : {"Wrapper/Rewards/Tokens", "Wrapper/Rewards/Reward"}) {
        const platform::scene::Node* part = login->node().Find(paid);
        if (part && part->activeInHierarchy()) {
            EXPECT_FALSE(claim.Overlaps(BoxOf(*part))) << paid;
        }
    }
    const platform::scene::Node* page = window()->node().Find("Content/Panel/Pages");
    const platform::scene::Node* last = window()->node().Find("Content/Panel/Pages/Page0/List/Task4");
    ASSERT_TRUE(page && last);
    // Screen height grows upwards here, so a last row whose bottom edge is at or above the page's
    // bottom edge is fully inside it.
    EXPECT_GE(BoxOf(*last).bottom, BoxOf(*page).bottom) << "the last row ends inside the page";
    EXPECT_TRUE(login->completedOverlay()->activeInHierarchy());
    Quests::WeeklyGoalsTokenView* counter = window()->tokenView();
    ASSERT_NE(counter, nullptr);
    // The counter's own number is the base for the checks below. It equals the balance at this
    // point, which the balance check after the claim confirms.
    const int shownBefore = counter->shownTokens();
    TapNode(*login->claimLabel());
    StepFrames(5);
    EXPECT_EQ(Task(0, EWeeklyGoalsTaskType::LoginDays).state(), EWeeklyGoalsTaskState::Claimed);
    EXPECT_FALSE(login->isBreathing()) << "the claim stops the breathing";
    EXPECT_FALSE(login->completedOverlay()->activeInHierarchy());
    const int loginTokens = goals().config().days[0].tasks[static_cast<size_t>(TaskIndex(0, EWeeklyGoalsTaskType::LoginDays))].tokens;
    // Service and view part ways on purpose during the flight: the balance is already full, while
    // the counter still shows the old number.
    EXPECT_EQ(goals().state()->tokens(), shownBefore + loginTokens) << "the claim pays at once";
    EXPECT_EQ(counter->shownTokens(), shownBefore) << "the counter waits for the tokens to land";
    // Frame by frame: the icons fly, the counter counts up as each lands and punches.
    std::vector<int> shown{counter->shownTokens()};
    bool punched = false, photographed = false;
    // The loop ends when the counter reaches its target, or after 120 frames if it never does; the
    // check on the last entry then reports the shortfall.
    for (int frame = 0; frame < 120 && counter->shownTokens() < shownBefore + loginTokens; ++frame) {
        StepFrames(1);
        if (counter->shownTokens() != shown.back()) shown.push_back(counter->shownTokens());
        punched = punched || counter->isAmountPunching() || counter->isIconPunching();
        // Halfway up, before the first lands.
        if (!photographed && frame >= 12 && FlyingTokens() > 1) {
            EXPECT_EQ(counter->amountText()->text(), std::to_string(counter->shownTokens()));
            Shot("weekly_goals_tokens_mid_flight_" + SizeName() + ".png");
            photographed = true;
        }
    }
    EXPECT_TRUE(photographed) << "icons were seen in the air";
    EXPECT_GT(shown.size(), 2u) << "at least one portion lands before the last";
    // A sorted list means the counter never stepped back while the icons were landing.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), shownBefore + loginTokens);
    EXPECT_TRUE(punched);
    ASSERT_TRUE(StepUntilUnlocked());
    StepFrames(60);
    EXPECT_EQ(FlyingTokens(), 0);
    EXPECT_EQ(window()->tokensText()->text(), std::to_string(goals().state()->tokens()));
    // Only the login task was ready, so claiming it leaves nothing; the single merge and the
    // single order did not finish their tasks.
    EXPECT_EQ(goals().tasksToClaim().Value(), 0);

    // A tap on a task in progress shows its tooltip.
    Quests::WeeklyGoalsTaskView* merging = TaskView(0, EWeeklyGoalsTaskType::MakeMerges);
    ASSERT_NE(merging, nullptr);
    // The tap goes to the row and not to a claim label, since a task in progress answers with its
    // tooltip.
    TapNode(merging->node());
    StepFrames(10);
    ASSERT_NE(window()->tooltipText(), nullptr);
    EXPECT_TRUE(window()->tooltipText()->node().activeInHierarchy());
    EXPECT_EQ(window()->tooltipText()->text(), "Drag an item onto an equal one to merge them.");

    // The star progress's button explains the week; its close button hides the panel.
    platform::scene::Node* howTo = window()->node().Find("Content/Panel/HowTo");
    ASSERT_NE(howTo, nullptr);
    EXPECT_FALSE(howTo->activeSelf());
    TapNode(*window()->node().Find("Content/Panel/Stars/HowToButton"));
    StepFrames(60);
    EXPECT_TRUE(howTo->activeInHierarchy());
    Shot("weekly_goals_how_to_" + SizeName() + ".png");
    TapNode(*howTo->Find("Wrapper/Close"));
    StepFrames(40);
    EXPECT_FALSE(howTo->activeSelf());

    // A locked day's tab shows its lock.
    auto* tuesday = window()->tabs()[1].get();
    ASSERT_NE(tuesday, nullptr);
    EXPECT_TRUE(tuesday->lock()->activeInHierarchy());
    TapNode(tuesday->node());
    StepFrames(40);
    EXPECT_EQ(window()->activeTabId(), 1);
    Shot("weekly_goals_window_locked_day_" + SizeName() + ".png");

    // The next UTC midnight on the game's clock unlocks Tuesday while the window shows.
    clock.Advance(std::chrono::hours(15));
    StepFrames(120);
    ASSERT_TRUE(StepUntilUnlocked());
    EXPECT_EQ(goals().state()->dayIndex(), 1);
    EXPECT_EQ(goals().state()->day(1).state(), EWeeklyGoalsDayState::Open);
    EXPECT_FALSE(tuesday->lock()->activeInHierarchy());

    // Tuesday's login counted at the day step.
    EXPECT_EQ(Task(1, EWeeklyGoalsTaskType::LoginDays).state(), EWeeklyGoalsTaskState::Completed);
    windows().CloseFor<Quests::WeeklyGoalsWindowData>();
    ASSERT_TRUE(StepUntil([this] { return IsGone<Quests::WeeklyGoalsWindowData>(); }));
    StepFrames(240);

    // Energy spent on the field finishes Monday's and Tuesday's energy tasks at once: two toasts fill their bars.
    const auto& days = goals().config().days;
    // One spend has to finish both tasks, so the larger goal is used: with goals of 100 and 200,
    // spending 200 completes the two together.
    const int energyGoal = std::max(days[0].tasks[static_cast<size_t>(TaskIndex(0, EWeeklyGoalsTaskType::SpendEnergy))].goal,
                                    days[1].tasks[static_cast<size_t>(TaskIndex(1, EWeeklyGoalsTaskType::SpendEnergy))].goal);
    auto& energy = boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->energyStorage();
    // The week's goals run on, so Tuesday's asks for two days' energy: the player has it first.
    if (energy.amountRx().Value() < energyGoal) energy.Add(energyGoal - energy.amountRx().Value(), "test");
    // The spend must succeed in full; a refused one would leave both tasks unfinished and no toast
    // to look for.
    ASSERT_TRUE(energy.TrySpend(energyGoal, "test"));
    StepFrames(50);
    std::vector<Quests::WeeklyGoalsTaskToastView*> toasts;
    for (auto* toast : engine.scenes().FindObjectsOfType<Quests::WeeklyGoalsTaskToastView>())
        if (toast->node().activeInHierarchy()) toasts.push_back(toast);
    EXPECT_EQ(toasts.size(), 2u);
    // The three are Monday's energy, Tuesday's energy and Tuesday's login; Monday's login has been
    // claimed already.
    EXPECT_EQ(goals().tasksToClaim().Value(), 3);
    Shot("weekly_goals_toasts_" + SizeName() + ".png");
    StepFrames(60 * 4);
    for (auto* toast : engine.scenes().FindObjectsOfType<Quests::WeeklyGoalsTaskToastView>())
        EXPECT_FALSE(toast->node().activeInHierarchy()) << "a toast leaves once its bar has filled";

    // Tuesday's energy claimed, and the window closed while its tokens are in the air: the flight
    // ends with the window, and the claim's tokens are there when it opens again.
    TapNode(badge->button()->node());
    ASSERT_TRUE(StepUntilUnlocked());
    EXPECT_EQ(window()->activeTabId(), 1);
    Quests::WeeklyGoalsTaskView* spending = TaskView(1, EWeeklyGoalsTaskType::SpendEnergy);
    ASSERT_NE(spending, nullptr);
    ASSERT_TRUE(spending->claimLabel()->activeInHierarchy());
    // The reward is measured as the change in the balance, which works because the claim pays at
    // once, before any icon lands.
    const int tokensBefore = goals().state()->tokens();
    TapNode(*spending->claimLabel());
    ASSERT_TRUE(StepUntil([this] { return FlyingTokens() > 0; }, 2));
    const int energyTokens = goals().state()->tokens() - tokensBefore;
    ASSERT_GT(energyTokens, 0);
    // The window's views can be destroyed while it closes, so the counter is held through a
    // reference that tests false afterwards. A raw pointer would be left dangling in the loop
    // below.
    platform::scene::Ref<Quests::WeeklyGoalsTokenView> closing(window()->tokenView());
    int lastShown = closing->shownTokens();
    windows().CloseFor<Quests::WeeklyGoalsWindowData>();
    // Stepping one frame at a time keeps the last number the counter showed before it went away.
    // With 10 tokens before and 10 paid, ending on 15 passes and ending on 20 fails.
    for (int frame = 0; frame < 600 && !IsGone<Quests::WeeklyGoalsWindowData>(); ++frame) {
        StepFrames(1);
        if (closing) lastShown = closing->shownTokens();
    }
    ASSERT_TRUE(IsGone<Quests::WeeklyGoalsWindowData>());
    EXPECT_LT(lastShown, tokensBefore + energyTokens) << "the window went before the last token landed";
    StepFrames(120);
    TapNode(badge->button()->node());
    ASSERT_TRUE(StepUntilUnlocked());
    // A reopened window has to start from the balance, so the portions that never landed are
    // included without any new flight.
    EXPECT_EQ(window()->tokenView()->shownTokens(), goals().state()->tokens());
    EXPECT_EQ(FlyingTokens(), 0);
}

// One run of the game over a data folder that outlives it, on the Monday's clock.
struct WeeklyGoalsRun : MergeScreenApp {
    // The folder belongs to the caller and must outlive the run. A second run given the same
    // folder starts from what the first one saved.
    WeeklyGoalsRun(const std::filesystem::path& folder, platform::UtcTime at) : MergeScreenApp({720, 1280}) {
        size = {720, 1280};
        InProcessApp::root = folder;
        clock.SetUtc(at);
        Orchardy::Scripts::Core::ServerTime::SetClocks(&clock, &clock);
        beforeBoot = [this] {
            std::filesystem::create_directories(InProcessApp::root / "data");
            std::ofstream(InProcessApp::root / "data" / "remote_config.json")
                << nlohmann::json{{"values", {{"sticker_collection_min_level", 30}, {"login_rewards_min_level", 30}}}}.dump();
            // Looked up when the boot begins, so a test can set it after building the run but
            // before booting it. A run that leaves it empty boots on the save as it is.
            if (editSave) editSave(engine.localPlatform()->preferences());
        };
    }
    ~WeeklyGoalsRun() {
        // The same order as in the fixture's teardown: the game stops first, then server time lets
        // go of this run's clock, which leaves it free for the next run.
        EndRun();
        Orchardy::Scripts::Core::ServerTime::SetClocks(nullptr, nullptr);
    }
    Quests::IWeeklyGoalsService& goals() { return *boot->container().Resolve<Quests::IWeeklyGoalsService>(); }
    Quests::WeeklyGoalsWindow* window() { return appscreens::OpenWindow<Quests::WeeklyGoalsWindow>(windows(), "WeeklyGoalsWindow"); }
    // Receives the stored preferences just before the game loads them, which is the one moment
    // when an edit is neither missed nor overwritten by the running game.
    std::function<void(platform::prefs::IPreferences&)> editSave;
};

// A first run that activates the week at level 8 and quits: where Monday's orders task sits, and when it quit.
struct FirstRun {
    // Stays at -1 when Monday has no orders task; the tests assert on it before using it as an
    // index.
    int orders = -1;
    platform::UtcTime quitAt;
};
FirstRun PlayFirstRun(const std::filesystem::path& folder, platform::UtcTime at) {
    FirstRun result;
    // Local to the function, so returning from it ends the run and clears the clocks before the
    // caller builds the second run.
    WeeklyGoalsRun first(folder, at);
    first.BootToMergeScreen(8);
    EXPECT_TRUE(first.goals().isActiveRx().Value());
    for (const auto& task : first.goals().config().days[0].tasks)
        if (task.type == EWeeklyGoalsTaskType::CompleteOrders) result.orders = task.index;
    // Read from the run's clock after play. The next run starts five minutes later than this, so
    // time never goes backwards between the two.
    result.quitAt = first.clock.UtcNow();
    return result;
}

// The record of the week as the player left it, edited before the next start.
void EditRecord(platform::prefs::IPreferences& prefs, const std::function<void(nlohmann::json&)>& edit) {
    // Parsing throws when there is no valid record, so an earlier run over the same folder must
    // have saved the week first.
    auto record = nlohmann::json::parse(prefs.GetString("WeeklyGoalsService"));
    edit(record);
    prefs.SetString("WeeklyGoalsService", record.dump());
    prefs.Commit();
}

// The week survives a restart; a claim that passes a milestone grants it and lets the window go.
TEST(WeeklyGoalsRestart, AClaimOverAMilestoneGrantsItAndARestartKeepsTheWeek) {
    // Declared before the runs, so it is destroyed after them and the folder is still there when
    // the second run ends.
    testsupport::TempDir folder;
    const platform::UtcTime monday(std::chrono::duration_cast<platform::UtcTime::duration>(kMonday.time_since_epoch()));
    const FirstRun first = PlayFirstRun(folder.path(), monday);
    const int orders = first.orders;
    ASSERT_GE(orders, 0);
    WeeklyGoalsRun again(folder.path(), first.quitAt + std::chrono::minutes(5));
    // A player well into Monday: the record says so at the next start.
    again.editSave = [orders](platform::prefs::IPreferences& prefs) {
        EditRecord(prefs, [orders](nlohmann::json& record) {
            // The balance is set below the first milestone so that the next claim crosses it.
            // State 1 loads as completed and not yet claimed, which makes the orders task the
            // second one to claim beside the login.
            record["tokens"] = 40;
            record["days"][0]["tasks"][orders] = {{"state", 1}, {"progress", 3}};
        });
    };
    again.BootToMergeScreen(8);
    auto& week = again.goals();
    EXPECT_EQ(week.state()->weekSinceEpoch(), 53);
    EXPECT_EQ(week.state()->tokens(), 40) << "the restart keeps the week";
    EXPECT_EQ(week.tasksToClaim().Value(), 2) << "the login and the orders task";

    // The screen's opening and the level-ups' toasts settle before the first touch.
    again.StepFrames(240);
    Quests::WeeklyGoalsWidget* badge = nullptr;
    for (auto* found : again.engine.scenes().FindObjectsOfType<Quests::WeeklyGoalsWidget>())
        if (found->node().activeInHierarchy()) badge = found;
    ASSERT_NE(badge, nullptr);
    again.TapNode(badge->button()->node());
    ASSERT_TRUE(again.StepUntil([&] { return again.IsOpen<Quests::WeeklyGoalsWindowData>() && again.window() && !again.window()->isAnimationLocked(); }));

    Quests::WeeklyGoalsTaskView* view = nullptr;
    for (const auto& ref : again.window()->tabPages()[0]->taskViews())
        if (ref && ref->taskData().index == orders) view = ref.get();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->claimLabel()->activeInHierarchy());
    again.TapNode(*view->claimLabel());
    again.StepFrames(40);
    again.Shot("weekly_goals_milestone_reward_720x1280.png");
    const int orderTokens = week.config().days[0].tasks[static_cast<size_t>(orders)].tokens;
    // Guards the test's own setup: if the task paid 10, the first milestone would have to sit at
    // 50 or lower. With other numbers in the table the claim would cross nothing and the checks
    // below would mean little.
    ASSERT_GE(40 + orderTokens, week.config().milestones[0].milestone) << "the orders task passes the first milestone";
    EXPECT_EQ(week.state()->milestone(0).state(), EWeeklyGoalsTaskState::Claimed);
    // Crossing a milestone does not use tokens up: the balance is the old 40 plus the task's pay.
    EXPECT_EQ(week.state()->tokens(), 40 + orderTokens);
    // The window stays locked while the milestone's reward is presented, so an unlocked window is
    // the sign that the granting has finished.
    ASSERT_TRUE(again.StepUntil([&] { return again.window() && !again.window()->isAnimationLocked(); }, 20))
        << "the milestone's reward was granted and the window let go";
    again.StepFrames(60);
    again.Shot("weekly_goals_milestone_claimed_720x1280.png");
}

// The claim that reaches the final milestone with two stars earns the third and the chest; a new
// week while the window shows opens it again on the new week.
TEST(WeeklyGoalsRestart, TheFinalMilestoneAtTwoStarsPaysTheChestAndANewWeekReopensTheWindow) {
    testsupport::TempDir folder;
    // Monday 09:00 plus six days and twelve hours is Sunday 21:00, late enough for a twelve-hour
    // step to reach the next week.
    const platform::UtcTime sunday(std::chrono::duration_cast<platform::UtcTime::duration>(
        (kMonday + std::chrono::hours(24 * 6 + 12)).time_since_epoch()));
    const FirstRun first = PlayFirstRun(folder.path(), sunday);
    const int orders = first.orders;
    ASSERT_GE(orders, 0);
    WeeklyGoalsRun again(folder.path(), first.quitAt + std::chrono::minutes(5));
    // Ten tokens short of the final milestone, every other milestone claimed, two stars.
    again.editSave = [orders](platform::prefs::IPreferences& prefs) {
        EditRecord(prefs, [orders](nlohmann::json& record) {
            record["tokens"] = 790;
            // Marks all milestones as claimed first and then resets the last one, so the order of
            // these two steps matters. Only the final milestone is left for the claim to earn.
            for (auto& milestone : record["milestones"]) milestone["state"] = 2;
            record["milestones"].back()["state"] = 0;
            record["starProgress"] = {{"stars", 2}, {"state", 0}};
            record["days"][0]["tasks"][orders] = {{"state", 1}, {"progress", 3}};
        });
    };
    again.BootToMergeScreen(8);
    auto& week = again.goals();
    ASSERT_EQ(week.state()->starProgress().stars(), 2);
    again.StepFrames(240);
    // Opened through the window service, so this test does not depend on the order panel's widget.
    Orchardy::Scripts::Core::DebugExtension::ForgetWithReport(again.windows().OpenFor(Quests::WeeklyGoalsWindowData{}, "test"));
    ASSERT_TRUE(again.StepUntil([&] { return again.IsOpen<Quests::WeeklyGoalsWindowData>() && again.window() && !again.window()->isAnimationLocked(); }));
    Quests::WeeklyGoalsTaskView* view = nullptr;
    for (const auto& ref : again.window()->tabPages()[0]->taskViews())
        if (ref && ref->taskData().index == orders) view = ref.get();
    ASSERT_NE(view, nullptr);
    again.StepFrames(30);
    // On Sunday the window opens on a later day, so Monday's tab has to be brought up before its
    // claim label can take a tap.
    again.TapNode(again.window()->tabs()[0]->node());
    again.StepFrames(30);
    again.TapNode(*view->claimLabel());
    again.StepFrames(5);
    // Five frames are enough for the state, because star and chest are recorded with the claim.
    // The chests on screen only present what has been earned already.
    EXPECT_EQ(week.state()->starProgress().stars(), 3);
    EXPECT_EQ(week.state()->starProgress().state(), EWeeklyGoalsTaskState::Claimed) << "the third star earns the chest";
    EXPECT_EQ(week.state()->milestone(week.state()->milestoneCount() - 1).state(), EWeeklyGoalsTaskState::Claimed);
    // The final milestone's container, then the three-star chest, open as chests: a tap in
    // the first second is ignored, a later one skips the reveal to its end, the next grants.
    const auto chestWindow = [&]() -> Quests::WeeklyGoalsRewardWindow* {
        for (auto* found : again.engine.scenes().FindObjectsOfType<Quests::WeeklyGoalsRewardWindow>())
            if (found->node().activeInHierarchy()) return found;
        return nullptr;
    };
    using ChestData = Quests::WeeklyGoalsRewardWindowData;
    // The order is part of what is tested: the final milestone's container comes first, and the
    // star chest follows once the star has landed.
    for (const bool finalMilestone : {true, false}) {
        SCOPED_TRACE(finalMilestone ? "the final milestone's chest" : "the three-star chest");
        if (!finalMilestone) {
            // Between the two chests the third star is shown full-screen, and flies to its slot after a tap.
            Quests::WeeklyGoalsStarRewardPresenter* stars = again.window()->starPresenter();
            ASSERT_NE(stars, nullptr);
            ASSERT_TRUE(again.StepUntil([&] { return stars->node().activeInHierarchy() && stars->tapLabel()->activeInHierarchy(); }, 10));
            // The last slot belongs to the third star, the one just earned.
            platform::scene::Node* slot = again.window()->starSlots().back();
            EXPECT_FALSE(slot->activeInHierarchy()) << "the slot fills when the star lands";
            again.Shot("weekly_goals_star_presenter_720x1280.png");
            again.TapNode(stars->continueButton()->node());
            // Two frames separate the stages: the presenter is already hidden, but the star is
            // still on its way, so neither the slot nor the chest may show yet.
            again.StepFrames(2);
            EXPECT_FALSE(stars->node().activeInHierarchy());
            EXPECT_FALSE(again.IsOpen<ChestData>()) << "the chest waits for the star's flight";
            ASSERT_TRUE(again.StepUntil([&] { return slot->activeInHierarchy(); }, 3)) << "the star landed in its slot";
        }
        ASSERT_TRUE(again.StepUntil([&] { return again.IsOpen<ChestData>(); }, 15));
        Quests::WeeklyGoalsRewardWindow* chest = chestWindow();
        ASSERT_NE(chest, nullptr);
        // Tells the two chests apart, so a first chest that lingered into the second pass would
        // fail here.
        EXPECT_EQ(chest->isFinalMilestoneChest(), finalMilestone);
        EXPECT_FALSE(chest->presentedRewards().empty()) << "the container's rewards come out of the chest";
        Quests::WeeklyGoalsGrantRewardsView* grant = chest->grantRewardsView();
        ASSERT_NE(grant, nullptr);
        EXPECT_EQ(grant->rewardViews().size(), chest->presentedRewards().size());
        again.TapNode(grant->continueButton()->node());
        again.StepFrames(2);
        EXPECT_TRUE(again.IsOpen<ChestData>()) << "the tap that granted the container does not skip its chest";
        ASSERT_TRUE(again.StepUntil([&] { return grant->acceptsTaps(); }, 3));
        // The reveal can reach its last phase by itself while the test waits. A tap then would
        // grant and close the chest, so the skipping tap is sent only while phases remain.
        if (grant->currentPhase() < grant->phaseCount()) {
            again.TapNode(grant->continueButton()->node());
            again.StepFrames(2);
        }
        EXPECT_EQ(grant->currentPhase(), grant->phaseCount()) << "the reveal has ended";
        EXPECT_TRUE(grant->tapLabel()->activeInHierarchy());
        again.StepFrames(30);
        again.Shot(finalMilestone ? "weekly_goals_final_milestone_720x1280.png" : "weekly_goals_star_chest_720x1280.png");
        again.TapNode(grant->continueButton()->node());
        ASSERT_TRUE(again.StepUntil([&] { return again.IsGone<ChestData>(); }, 5)) << "the next tap grants and closes";
    }
    // The lock covers both chests and the star's flight, so this wait ends only when the whole
    // chain has been presented.
    ASSERT_TRUE(again.StepUntil([&] { return again.window() && !again.window()->isAnimationLocked(); }, 30))
        << "the final milestone and the chest were granted";
    again.StepFrames(30);
    again.Shot("weekly_goals_chest_720x1280.png");
    EXPECT_TRUE(again.window()->milestoneViews().back()->checkMark()->activeInHierarchy());

    // Monday 00:00: the window closes and opens again on the new week, stars back at 0.
    again.clock.Advance(std::chrono::hours(12));
    again.StepFrames(120);
    // The window is missing for a while between closing and reopening, so it is looked up afresh
    // here and in the last check, never through a pointer kept from the old week.
    ASSERT_TRUE(again.StepUntil([&] { return again.window() != nullptr; }));
    EXPECT_EQ(week.state()->weekSinceEpoch(), 54);
    EXPECT_EQ(week.state()->tokens(), 0);
    EXPECT_EQ(week.state()->starProgress().stars(), 0) << "the chest was earned: a new cycle";
    EXPECT_EQ(again.window()->tokensText()->text(), "0");
}

INSTANTIATE_TEST_SUITE_P(Sizes, WeeklyGoalsInTheApp, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}),
                         [](const testing::TestParamInfo<platform::Vector2>& info) {
                             // Test names may hold only letters, digits and underscores. The casts
                             // to whole numbers keep out the decimal point, giving names such as
                             // "1080x1920".
                             return std::to_string(static_cast<int>(info.param.x)) + "x" + std::to_string(static_cast<int>(info.param.y));
                         });

} // namespace

namespace {

// Every kind the shipped table asks for has its counter in the running game: the merge screen's
// two (merges, orders) are played by pointer above; the project's own are bound and registered.
TEST(WeeklyGoalsRunningGame, EveryKindTheTableAsksForHasItsCounter) {
    testsupport::TempDir folder;
    const platform::UtcTime monday(std::chrono::duration_cast<platform::UtcTime::duration>(kMonday.time_since_epoch()));
    WeeklyGoalsRun run(folder.path(), monday);
    run.BootToMergeScreen(8);
    ASSERT_TRUE(run.goals().isActiveRx().Value());
    // Starts with the two kinds that the boot container is not expected to list, so the loop below
    // has to supply the others.
    std::set<EWeeklyGoalsTaskType> counted{EWeeklyGoalsTaskType::MakeMerges, EWeeklyGoalsTaskType::CompleteOrders};
    for (const auto& controller : run.boot->container().ResolveAll<Quests::IWeeklyGoalsTaskController>())
        if (controller) counted.insert(controller->type());
    auto* data = run.boot->container().Resolve<Orchardy::Scripts::Data::IStaticDataService>().get();
    // Walks all the table's weeks and not just the one running, so a kind used only in another
    // week needs a counter too.
    for (const auto& week : data->weeklyGoals().weeksConfig())
        for (const auto& day : week.days)
            for (const auto& task : day.tasks) EXPECT_EQ(counted.count(task.type), 1u) << "kind " << static_cast<int>(task.type);
    // Two kinds are put in by hand, so the registered controllers have to add 13 different ones. A
    // set hides duplicates, and a newly registered kind means raising this number.
    EXPECT_EQ(counted.size(), 15u);
}

} // namespace
