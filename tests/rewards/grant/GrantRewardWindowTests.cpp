/*
 * Runs a real GrantRewardWindow frame by frame and checks what it shows, what it pays and when the
 * waiting grant goes on. A WindowRig builds the frame loop, the interface and the window; most
 * tests start a grant on the flow's service, show the window with parts.Open, then step time or
 * press skip. With a summary, payment starts when its bar runs out or at the skip, whichever comes
 * first; without one it starts on showing. Paid records are confirmed back to the flow, and the
 * grant completes when the window ends. Two tests hand the window their own data instead, and the
 * last one reads title configs without a window.
 */
#include "GrantWindowWorld.h"

#include "platform/core/FrameLoop.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/presentation/OnGrantRewardViewHolder.h"
#include "rewards/presentation/RewardView.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

namespace {

using namespace granttest;
using Rewards::GrantRewardWindow;
using Rewards::GrantRewardWindowData;

constexpr float kFrame = 1.0f / 60.0f;

PendingRewardData R(ERewardType type, std::string id, int count = 1) { return PendingRewardData(type, std::move(id), count); }

// The window over the flow, in a headless phone-sized interface, with counters
// for experience and gems at the top of the screen.
struct WindowRig {
    // Declared first because the scheduler, tweens, scenes and interface below take it; members
    // are destroyed in reverse order, so the loop outlives them all.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::ui::UiSystem ui{loop};
    platform::scene::ComponentRegistry components;
    platform::scene::TemplateRegistry registry{components};
    platform::scene::Scene& scene = scenes.CreateScene("Test");
    platform::scene::Node* canvas = scene.CreateNode("Canvas");
    GrantWindowParts parts;
    GrantRewardWindow* window = nullptr;

    // The loop and the interface are made current and the components registered before
    // parts.Install and Spawn, which build the window from those registries.
    WindowRig() {
        platform::FrameLoop::SetCurrent(&loop);
        ui.MakeCurrent();
        ui.SetScreenSize({1080, 1920});
        platform::ui::RegisterUiComponents(components);
        parts.Install(loop, components, registry);
        window = parts.Spawn(*canvas);
    }
    // The window goes first: its end tells the flow, which must still be there.
    ~WindowRig() { platform::scene::Object::DestroyImmediate(canvas); }
    // Gives the flying rewards counters to head for: three near the top at y 900 and the one for
    // items at the bottom. A test that leaves this out still pays to the end, without these
    // counters on screen.
    void AddCounters() {
        platform::scene::Node* hud = scene.CreateNode("Hud");
        parts.AddCounter(*hud, ERewardType::Xp, {-400, 900, 0});
        parts.AddCounter(*hud, ERewardType::CoinCurrency, {0, 900, 0});
        parts.AddCounter(*hud, ERewardType::GemCurrency, {400, 900, 0});
        parts.AddCounter(*hud, ERewardType::General, {0, -900, 0});
    }
    Rewards::Grant::SummaryView& summary() { return *window->summaryView(); }
    // Adding 0.5 before the cast rounds to the nearest frame, so 4.9 s gives 294 frames even if
    // the float product lands slightly below 294.
    void StepSeconds(float s) { loop.Step(static_cast<int>(s * 60 + 0.5f), kFrame); }
    // Calls the button's handler directly, with no hit test, so it also works as a late tap when
    // the summary is already hidden.
    void PressSkip() {
        platform::ui::PointerEventData click;
        summary().node().Find("Panel/Skip")->GetComponent<platform::ui::Button>()->OnPointerClick(click);
    }
    bool IsOpen() const { return parts.flow.windows->open.Contains(Core::WindowKey<GrantRewardWindowData>()); }
    // Refers to the flow's live list, which shrinks as records are confirmed, so each check sees
    // the state at that moment.
    const std::vector<PendingRewardData>& promised() const { return parts.flow.service.promisedRewards(); }
    std::string Text(const std::string& path) { return window->node().Find(path)->GetComponent<platform::ui::Text>()->text(); }
};

TEST(GrantRewardWindow, TheSummaryLinesUpAMixedPromiseListInOrderAndPayingTakesSlotsByKind) {
    WindowRig rig;
    ASSERT_NE(rig.window, nullptr);
    rig.AddCounters();
    const std::vector<PendingRewardData> rewards{PendingRewardData::Coin(100), R(ERewardType::Xp, "xp", 20),
                                                 R(ERewardType::General, "Leaf1", 2), R(ERewardType::RoomUnlock, "attic"),
                                                 PendingRewardData::Gem(5), R(ERewardType::Pot, "skin_blue")};
    auto grant = rig.parts.flow.service.GrantRewards(rewards, true, std::nullopt, false);
    rig.parts.Open(*rig.window);

    // 860 wide lines hold four 200 cells with their 15 gap; the summary keeps the promised order.
    const auto& cells = rig.summary().rewardViews();
    ASSERT_EQ(cells.size(), 6u);
    ASSERT_EQ(rig.summary().lines().size(), 2u);
    // Four cells and three gaps take 4 * 200 + 3 * 15 = 845, which fits in 860; a fifth would need
    // 1060, so six records split into four and two.
    EXPECT_EQ(rig.summary().lines()[0]->childCount(), 4u);
    EXPECT_EQ(rig.summary().lines()[1]->childCount(), 2u);
    // The tower room has no amount to show and leaves its text empty, while the pot, also a single
    // one, shows "1".
    const std::vector<std::string> amounts{"100", "20", "2", "", "5", "1"};
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(cells[i]->defaultRewardView()->amountText()->text(), amounts[i]) << "cell " << i;

    rig.PressSkip();
    // Experience first, then currencies, then items, then pots; every record counts, the tower one too.
    platform::scene::Node* layer = rig.window->animationLayer();
    // The expected places are written in the layer's own coordinates, but position() is compared
    // in world space, so they are transformed first.
    auto slot = [layer](float x, float y) {
        const platform::Vector2 world = layer->TransformPoint({x, y});
        return platform::Vector3{world.x, world.y, 0};
    };
    EXPECT_EQ(layer->Find("GrantedReward_Leaf1")->position(), slot(300, 100)) << "fourth slot: the item after xp, coins and gems";
    // Slots are 200 apart and each row is centred: four sit at -300, -100, 100 and 300, two at
    // -100 and 100. The pot lands at -100 because the tower record is counted as the sixth; with
    // five records the short row would hold one, centred at 0.
    EXPECT_EQ(layer->Find("GrantedReward_skin_blue")->position(), slot(-100, -100)) << "fifth slot, first of the short row";
    EXPECT_EQ(rig.window->payment()->currentLayout().rows, 2);
    // The paid list keeps the promised order, even though the slots were taken by kind.
    EXPECT_EQ(rig.window->paidRewards(), rewards);

    // Six seconds leave time for the flights to land, the window to close and the flow to run the
    // attic step.
    rig.StepSeconds(6);
    ASSERT_TRUE(grant.IsCompletedSuccessfully());
    EXPECT_EQ(rig.parts.flow.story->steps.size(), 1u) << "the tower room is left to its own step after the window";
    EXPECT_TRUE(rig.promised().empty());
}

TEST(GrantRewardWindow, TheSourceChoosesTheTitleAndTheIconOnlyWithTheSummary) {
    struct Case {
        std::optional<std::string> source;
        bool withSummary;
        bool titleShown;
        std::string title;
    };
    // A missing source and an unknown one both fall back to the default title. The last case has a
    // known source but no summary, and then the title is hidden altogether.
    const Case cases[] = {
        {std::nullopt, true, true, "Your rewards"},
        {"no_such_feature", true, true, "Your rewards"},
        {"daily_task", true, true, "Daily task done!"},
        {"level_up", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.value_or("none"));
        WindowRig rig;
        // The two callbacks may be null here because the test stops after Setup and pays nothing.
        GrantRewardWindowData data([] { return std::vector{PendingRewardData::Gem(1)}; }, c.withSummary, nullptr, nullptr,
                                   c.source);
        rig.window->Setup(data);
        auto* title = rig.window->node().Find("Summary/Panel/Title");
        EXPECT_EQ(title->activeSelf(), c.titleShown);
        if (c.titleShown) {
            EXPECT_EQ(rig.Text("Summary/Panel/Title"), c.title);
        }
        EXPECT_FALSE(rig.window->node().Find("Summary/Panel/SourceIcon")->activeSelf())
            << "no entry here draws an icon the interface has";
    }
}

TEST(GrantRewardWindow, TheBarRunningOutPaysOnceThenTheWindowClosesAndTheFlowGoesOn) {
    WindowRig rig;
    rig.AddCounters();
    auto& gems = rig.parts.currencies->gemsStorage();
    // The storage keeps two numbers: promisedAmount rises as soon as paying starts, while amount
    // is checked once the flights are over. They start out equal.
    const int gemsBefore = gems.amount();
    auto grant = rig.parts.flow.service.GrantRewards(
        {PendingRewardData::Gem(3), R(ERewardType::Xp, "xp", 5), R(ERewardType::General, "Leaf1")}, true, "level_up", false);
    rig.parts.Open(*rig.window);
    ASSERT_TRUE(rig.IsOpen());

    // The bar lasts about five seconds: at 4.9 nothing has been paid, and by 5.1 the payment has
    // begun.
    rig.StepSeconds(4.9f);
    EXPECT_EQ(gems.promisedAmount(), gemsBefore) << "nothing is paid while the bar runs";
    EXPECT_EQ(rig.promised().size(), 3u);
    rig.StepSeconds(0.2f);
    EXPECT_EQ(gems.promisedAmount(), gemsBefore + 3) << "the bar ran out: paying started";
    EXPECT_FALSE(rig.summary().node().activeSelf()) << "the summary hides when paying starts";
    rig.PressSkip();  // a late tap on the hidden button must not pay again

    rig.StepSeconds(0.5f);
    EXPECT_TRUE(rig.IsOpen()) << "the flights are still under way";
    EXPECT_FALSE(grant.IsCompleted());
    rig.StepSeconds(5.0f);
    EXPECT_FALSE(rig.IsOpen()) << "the window closed itself";
    ASSERT_TRUE(grant.IsCompletedSuccessfully()) << "the flow heard that all was paid";
    EXPECT_TRUE(rig.promised().empty());
    EXPECT_EQ(gems.amount(), gemsBefore + 3);
    EXPECT_EQ(gems.promisedAmount(), gemsBefore + 3) << "paid once";
    // Each kind of reward ends in its own place: gems in the currency storage, experience in the
    // progress, the item in the pending list. Exact values, not minimums, so a second payment
    // would show up in any of them.
    EXPECT_EQ(rig.parts.progress->incremented, 5);
    EXPECT_EQ(rig.parts.pending->added, std::vector{R(ERewardType::General, "Leaf1")});
}

TEST(GrantRewardWindow, ASkipDuringTheRevealsStopsThemAndPaysAtOnceAndOnlyOnce) {
    WindowRig rig;
    auto grant = rig.parts.flow.service.GrantRewards(
        {R(ERewardType::General, "Leaf1"), R(ERewardType::MortarTool, "m"), R(ERewardType::CoinCraze, "cc", 15)}, true,
        std::nullopt, false);
    rig.parts.Open(*rig.window);
    // The second reveal would come at 0.3 s, so skipping at 0.2 s leaves exactly one cell out.
    rig.StepSeconds(0.2f);  // reveals every 0.15 s: one is out
    rig.PressSkip();
    EXPECT_FALSE(rig.summary().node().activeSelf()) << "the tap hides the summary at once";
    // Checked without stepping the loop, so the payment must begin inside the tap itself and not
    // on a later frame.
    EXPECT_EQ(rig.parts.inventory->mortar.Value(), EToolLockState::ReadyToUnlock) << "paying started at the tap";
    // Runs well past the five seconds the bar would have needed, so a bar that was left running
    // would have paid again by now.
    rig.StepSeconds(6);
    int revealed = 0;
    // activeSelf is the cell's own flag, so the hidden summary above it does not turn a revealed
    // cell back into an unrevealed one.
    for (auto* cell : rig.summary().rewardViews()) revealed += cell->defaultRewardView()->node().activeSelf();
    EXPECT_EQ(revealed, 1) << "no reveal after the skip";
    EXPECT_EQ(rig.parts.craze->minutes, std::vector{15}) << "the end of the bar does not pay a second time";
    EXPECT_EQ(rig.parts.pending->added.size(), 1u);
    EXPECT_TRUE(grant.IsCompletedSuccessfully());
    EXPECT_FALSE(rig.IsOpen());
}

// The flow's list shrinks with every confirmation and may grow while the
// window pays: the window reads it once for the summary and once to pay.
TEST(GrantRewardWindow, PaysFromOneSnapshotAndNeverWalksTheLivePromisedList) {
    WindowRig rig;
    std::vector<PendingRewardData> live{R(ERewardType::General, "Leaf1"), R(ERewardType::MortarTool, "m"),
                                        R(ERewardType::FlaskTool, "f")};
    // The data gets callbacks over local variables in place of the flow, which lets the test count
    // each read of the list and see the order of confirmations.
    int reads = 0, allGranted = 0;
    std::vector<PendingRewardData> confirmed;
    GrantRewardWindowData data(
        [&] {
            ++reads;
            return live;
        },
        true, [&] { ++allGranted; },
        [&](const PendingRewardData& r) {
            // Erasing here changes the list in the middle of the payment; a window walking that
            // same vector would be left with invalid iterators.
            confirmed.push_back(r);
            live.erase(std::find(live.begin(), live.end(), r));
        },
        std::nullopt);
    rig.window->Setup(data);
    rig.window->OnShowed();
    EXPECT_EQ(reads, 1) << "the summary lists a copy";
    rig.PressSkip();
    EXPECT_EQ(reads, 2) << "paying takes its own copy when it starts";
    // Paying has already taken its copy, so Leaf2 must be neither paid nor confirmed in this
    // round.
    live.push_back(R(ERewardType::General, "Leaf2"));  // promised while the window pays
    rig.StepSeconds(3);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(allGranted, 1);
    // Confirmations do not follow the promised order: both tools come before Leaf1, although Leaf1
    // was first in the list.
    EXPECT_EQ(confirmed, (std::vector{R(ERewardType::MortarTool, "m"), R(ERewardType::FlaskTool, "f"),
                                      R(ERewardType::General, "Leaf1")}));
    EXPECT_EQ(live, std::vector{R(ERewardType::General, "Leaf2")}) << "a record promised later waits for the next grant";
    EXPECT_EQ(rig.parts.pending->added, std::vector{R(ERewardType::General, "Leaf1")});
}

// The presentation queue waits for the flow, and the flow waits for this
// window: a failure while showing must still close it and let the flow on.
TEST(GrantRewardWindow, AFailingShowIsReportedClosesTheWindowAndLeavesTheUnpaidRewardsPromised) {
    WindowRig rig;
    // Makes the inventory fake fail when the mortar is paid. As the grant has no summary, that
    // happens while the window is being shown.
    rig.parts.inventory->brokenMortar = true;
    const int reported = testsupport::LogLinesWith("mortar state is broken");
    auto grant = rig.parts.flow.service.GrantRewards({R(ERewardType::MortarTool, "m"), R(ERewardType::FlaskTool, "f")},
                                                     false, std::nullopt, false);
    rig.parts.Open(*rig.window);
    rig.StepSeconds(0.1f);
    EXPECT_GE(testsupport::LogLinesWith("mortar state is broken") - reported, 1);
    EXPECT_FALSE(rig.IsOpen()) << "the failure must not leave the window open";
    ASSERT_TRUE(grant.IsCompletedSuccessfully()) << "the flow goes on";
    // The flask is still promised too: the failure on the mortar ends the whole payment, not just
    // that record.
    EXPECT_EQ(rig.promised().size(), 2u) << "nothing was confirmed, so both stay promised for the next grant";
}

TEST(GrantRewardWindow, AWindowTakenDownDuringTheSummaryStillLetsTheFlowGoOn) {
    WindowRig rig;
    auto grant = rig.parts.flow.service.GrantRewards({PendingRewardData::Gem(2)}, true, std::nullopt, false);
    rig.parts.Open(*rig.window);
    rig.StepSeconds(1);
    // Destroys the window one second into the summary, before any payment. rig.window must not be
    // used after this, so the checks below go through rig.parts.
    platform::scene::Object::DestroyImmediate(&rig.window->node());
    EXPECT_TRUE(grant.IsCompletedSuccessfully());
    EXPECT_EQ(rig.promised(), std::vector{PendingRewardData::Gem(2)}) << "unpaid, so still promised";
    // Equal amounts show that no gems were left announced but undelivered.
    EXPECT_EQ(rig.parts.currencies->gemsStorage().promisedAmount(), rig.parts.currencies->gemsStorage().amount());
}

TEST(GrantRewardDecorConfigs, ReadsEntriesAndNamesTheOnesThatDoNotRead) {
    std::string problems;
    // Two good entries and two bad ones in one object: a number as title and a plain string in
    // place of an entry. The bad ones must not stop the others from loading.
    const auto configs = Rewards::GrantRewardDecorConfigs::FromJson(
        nlohmann::json::parse(R"({"level_up": {"icon": "icon_level_up", "title": "Level up!"},
                                  "daily_task": {"title": "Done"}, "broken": {"title": 4}, "odd": "x"})"),
        &problems);
    ASSERT_NE(configs.Find("level_up"), nullptr);
    EXPECT_EQ(configs.Find("level_up")->icon, "icon_level_up");
    // A missing icon is allowed and reads as an empty string, whereas a title of the wrong type
    // drops its whole entry.
    EXPECT_EQ(configs.Find("daily_task")->icon, "");
    EXPECT_EQ(configs.Find("broken"), nullptr);
    EXPECT_EQ(configs.Find("odd"), nullptr);
    // Both bad keys have to appear, so reading goes on after the first problem and collects them
    // all in one text.
    EXPECT_NE(problems.find("broken"), std::string::npos);
    EXPECT_NE(problems.find("odd"), std::string::npos);
}

} // namespace
