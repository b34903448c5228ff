/*
 * Runs the chores window on fake services and checks what it shows, the segments it makes and how
 * completing a chore proceeds. ChoresWorld loads the window template, calls Setup and steps one
 * frame; a test then clicks, steps time and reads the fakes. Completion is followed in order: load
 * the tower if another scene is current, pay the requirement, complete the chore, close the
 * window. State the window reads at opening, such as whether the chore is fulfilled, must be set
 * on the fakes before Open.
 */
#include "progress/windows/ChoresWindowWorld.h"
#include "support/LogLines.h"
#include "ui/widgets/WidgetWorld.h"

#include "progress/windows/ChoreSegmentRewardTooltipView.h"
#include "progress/windows/ChoreSegmentView.h"
#include "progress/windows/LevelWindowComponents.h"

#include "ui/reward_views/CommonRewardViewComponents.h"
#include "ui/reward_views/RewardView.h"

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/windows/WindowComponents.h"

#include <gtest/gtest.h>

namespace chorestest {
namespace {

using Progress::ChoresWindow;
using Progress::EChoreSate;

// A widget world with the window's services bound. The tests reach the fakes through services,
// both to prepare state and to read back what the window did.
struct ChoresWorld : widgettest::WidgetWorld {
    ChoresServices services;
    testsupport::ItemPictures sprites;

    ChoresWorld() {
        Progress::RegisterLevelWindowComponents(components);
        Orchardy::Scripts::Core::RegisterWindowComponents(components);
        EXPECT_TRUE(Core::RegisterCommonRewardViewComponents(components));
        // Component types are registered above, before this loads the segment and tooltip
        // templates that use them.
        services.InjectInto(templates, loop);
        for (const char* name : {"icon_gold_currency", "icon_prem_currency", "icon_heart_currency", "Sprites/chore_wren"})
            sprites.AddBlank(name);
        ui.SetSprites(&sprites);
        // Comes last, so that lines logged while the world was built do not count in a test.
        platform::Log::ClearRecent();
    }
    // Gives null after recording a failure when the template does not load, so callers check the
    // result first. OnShowed is not called here; a test that needs the previews visible calls it
    // itself.
    ChoresWindow* Open(const ChoresWindowData& data) {
        const auto file = testsupport::SourceDir() / "assets" / "progress" / "ChoresWindow.json";
        const auto loaded = templates.LoadFile("ChoresWindow", file);
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        if (!loaded.ok()) return nullptr;
        auto* window = templates.Instantiate(*loaded.value, scene)->GetComponent<ChoresWindow>();
        window->Setup(data);
        Step(1);
        return window;
    }
    // A coin chore of 500 with the player holding `coins`.
    ChoresWindow* OpenCoinChore(int coins, bool fulfilled) {
        auto requirement = std::make_shared<FakeRequirement>(coins, 500);
        // The fake progress and the window share one requirement, so CompleteChore can note how
        // often it had been paid by then.
        services.progress->requirement = requirement;
        // Independent of the coins: a test may open a fulfilled chore and take the coins away
        // afterwards.
        services.progress->fulfilled.SetValue(fulfilled);
        return Open(Day(0, {Chore(EChoreType::CollectCoins, 500)}, requirement));
    }
};

TEST(ChoresWindow, TheButtonTextAndStateFollowTheChoreAsTheWindowOpens) {
    struct Case {
        const char* name;
        EChoreType type;
        int progress, goal;
        bool fulfilled;
        const char* text;
        float imageAlpha;
    };
    // A ready coin chore shows only its price, 1500, not the 2000 held; a ready flask chore shows
    // no number. A short one shows progress and goal in faded text: B3 is 179 of 255, about 0.7,
    // the same as the button image's alpha.
    const Case cases[] = {
        {"coins ready", EChoreType::CollectCoins, 2000, 1500, true, "Complete  <size=85%><sprite name=\"coin\"></size> 1500", 1.0f},
        {"coins short", EChoreType::CollectCoins, 1499, 2000, false, "<size=85%><sprite name=\"coin\"></size> <alpha=#B3>1499/2000", 0.7f},
        {"flask ready", EChoreType::FeedFlask, 3, 3, true, "Complete", 1.0f},
        {"flask short", EChoreType::FeedFlask, 1, 3, false, "<size=85%><sprite name=\"flask_1st\"></size> <alpha=#B3>1/3", 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChoresWorld w;
        w.services.progress->fulfilled.SetValue(c.fulfilled);
        ChoresWindow* window = w.Open(Day(0, {Chore(c.type, c.goal)}, std::make_shared<FakeRequirement>(c.progress, c.goal)));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->completeButtonText()->text(), c.text);
        EXPECT_EQ(window->completeButton()->interactable(), c.fulfilled);
        EXPECT_FLOAT_EQ(window->completeButtonImage()->color().a, c.imageAlpha);

        // Read once: a later change of the chore's state does not reach the button.
        w.services.progress->fulfilled.SetValue(!c.fulfilled);
        // Two frames would give a subscription time to act, so an unchanged button shows that
        // there is none.
        w.Step(2);
        EXPECT_EQ(window->completeButton()->interactable(), c.fulfilled);
    }
}

TEST(ChoresWindow, ShowsTheDayTheGiverTheTitleAndTheShownRewards) {
    ChoresWorld w;
    // Four rewards, two shown. The messenger is never shown, and the cleanup is dropped because
    // the renovation before it already stands for the tower.
    const std::vector<PendingRewardData> rewards = {{"R1_floor", 1, ERewardType::Renovation},
                                                    {"story_a", 1, ERewardType::StoryMessenger},
                                                    {"R1_floor", 1, ERewardType::Cleanup},
                                                    PendingRewardData::Coin(40)};
    ChoresWindow* window = w.Open(Day(0, {Chore(EChoreType::CollectCoins, 500, rewards)}, std::make_shared<FakeRequirement>(0, 500)));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->dayCounter()->text(), "3");
    EXPECT_EQ(window->description()->text(), "Sweep the hall");
    ASSERT_NE(window->descriptionImage()->sprite(), nullptr);
    EXPECT_EQ(window->descriptionImage()->sprite()->name, "Sprites/chore_wren");

    const auto& views = window->rewardViews().views();
    // The window has three reward views whatever the chore gives. Spare ones are hidden through
    // their parent node, which is why the parents are checked below.
    ASSERT_EQ(views.size(), 3u);
    EXPECT_TRUE(views[0]->node().parent()->activeSelf());
    EXPECT_TRUE(views[1]->node().parent()->activeSelf());
    EXPECT_FALSE(views[2]->node().parent()->activeSelf()) << "the messenger and the second tower reward are dropped";
    // The coins move up from the fourth reward to the second view, so dropped rewards leave no
    // gap.
    EXPECT_EQ(views[1]->amountText()->text(), "40");
    EXPECT_EQ(testsupport::LogLinesWith("Not enough reward views for current chore"), 0);
}

TEST(ChoresWindow, AnUnknownGiverOrTooManyRewardsAreReportedAndTheWindowWorksOn) {
    ChoresWorld w;
    // All four are of a kind that is shown, one more than the three views can hold.
    const std::vector<PendingRewardData> rewards = {PendingRewardData::Coin(1), PendingRewardData::Gem(2),
                                                    PendingRewardData::Energy(3), PendingRewardData::Coin(4)};
    w.services.progress->fulfilled.SetValue(true);
    ChoresWindow* window =
        w.Open(Day(0, {Chore(EChoreType::CollectCoins, 500, rewards, "moss")}, std::make_shared<FakeRequirement>(600, 500)));
    ASSERT_NE(window, nullptr);
    // The test characters know only wren, so moss cannot be found.
    EXPECT_EQ(testsupport::LogLinesWith("Character config with id: moss not found"), 1);
    EXPECT_EQ(window->descriptionImage()->spriteName(), "Sprites/chore_villager") << "the template's picture stays";
    EXPECT_EQ(testsupport::LogLinesWith("Not enough reward views for current chore"), 1);
    EXPECT_TRUE(window->completeButton()->interactable());
}

TEST(ChoresWindow, SegmentsAreMadeLastFirstWithPreviewsOverOpenChoresOnly) {
    ChoresWorld w;
    // With index 1 current, chore 0 is completed, chore 1 in progress and chores 2 and 3 open.
    // Chore 2 gives only experience and a room, neither of which is previewed, so it has no
    // tooltip. Chore 3 skips its experience and previews the 6 energy.
    const std::vector<ChoreData> chores = {
        Chore(EChoreType::CollectCoins, 100, {PendingRewardData::Coin(5)}),
        Chore(EChoreType::CollectCoins, 200, {PendingRewardData::Gem(1)}),
        Chore(EChoreType::FeedFlask, 2, {{"xp", 10, ERewardType::Xp}, {"Room_2", 1, ERewardType::RoomUnlock}}),
        Chore(EChoreType::CollectCoins, 300, {{"xp", 10, ERewardType::Xp}, PendingRewardData::Energy(6)}),
    };
    ChoresWindow* window = w.Open(Day(1, chores, std::make_shared<FakeRequirement>(0, 200)));
    ASSERT_NE(window, nullptr);
    const auto& pairs = window->choreSegmentViews();
    ASSERT_EQ(pairs.size(), 4u);

    struct Expected {
        EChoreSate state;
        const char* templateName;
        std::optional<ERewardType> preview;  // none: no tooltip
    };
    // In the order made: chore 3 first.
    const Expected expected[] = {
        {EChoreSate::Open, "LastChoreSegment", ERewardType::EnergyCurrency},
        {EChoreSate::Open, "ChoreSegment", std::nullopt},
        {EChoreSate::InProgress, "ChoreSegment", std::nullopt},
        {EChoreSate::Completed, "ChoreSegment", std::nullopt},
    };
    // Position i holds chore 3 - i: the last chore, made first, is the only one to use the
    // LastChoreSegment template.
    for (size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(i);
        auto* segment = pairs[i].segment.get();
        ASSERT_NE(segment, nullptr);
        EXPECT_EQ(segment->state(), expected[i].state);
        EXPECT_EQ(segment->node().name(), expected[i].templateName);
        EXPECT_EQ(segment->fillImage()->node().activeSelf(), expected[i].state != EChoreSate::Open);
        auto* tooltip = pairs[i].tooltip.get();
        // Checks both ways: a tooltip must exist where a preview is expected and must be absent
        // elsewhere.
        ASSERT_EQ(tooltip != nullptr, expected[i].preview.has_value());
        if (tooltip) {
            ASSERT_NE(tooltip->reward(), nullptr);
            EXPECT_EQ(tooltip->reward()->type, *expected[i].preview);
            EXPECT_EQ(tooltip->rewardView()->amountText()->text(), "6");
            EXPECT_FLOAT_EQ(tooltip->canvasGroup()->alpha, 0) << "hidden until the window has appeared";
        }
    }
    // The current chore's fill breathes between 0.3 and 0.7.
    platform::ui::Image* current = pairs[2].segment->fillImage();
    // The starting values lie at the far ends of the alpha range, so the first frame replaces
    // them.
    float lowest = 1, highest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        w.Step(1);
        lowest = std::min(lowest, current->color().a);
        highest = std::max(highest, current->color().a);
    }
    // Sampling by frame can miss the exact turning points, hence the margin of 0.02.
    EXPECT_NEAR(lowest, 0.3f, 0.02f);
    EXPECT_NEAR(highest, 0.7f, 0.02f);

    window->OnShowed();
    // Half a second must be enough for the fade and the scaling to end, since both are checked at
    // their final values.
    w.StepSeconds(0.5f);
    auto* tooltip = pairs[0].tooltip.get();
    EXPECT_FLOAT_EQ(tooltip->canvasGroup()->alpha, 1);
    EXPECT_NEAR(tooltip->node().localScale().x, 1.0f, 1e-3f);
    // The tooltip must sit on the anchor of its own segment, not just somewhere over the bar.
    const auto anchor = pairs[0].segment->tooltipAnchor()->position();
    EXPECT_NEAR(tooltip->node().position().x, anchor.x, 1e-3f);
    EXPECT_NEAR(tooltip->node().position().y, anchor.y, 1e-3f);
}

TEST(ChoresWindow, CompletingFromTheMergeScreenLoadsTheTowerThenPaysAndCompletesInOneStep) {
    ChoresWorld w;
    // 700 coins against a goal of 500, so the payment can succeed once and leaves 200.
    ChoresWindow* window = w.OpenCoinChore(700, true);
    ASSERT_NE(window, nullptr);
    (void)w.services.windows->OpenFor(ChoresWindowData{}, "unknown");
    widgettest::Click(*window->completeButton());
    w.Step(1);
    EXPECT_FALSE(window->completeButton()->interactable());

    // The fake scenes start in the merge screen, which is why completing has to load the tower
    // first.
    ASSERT_EQ(w.services.scenes->loads.size(), 1u);
    EXPECT_EQ(w.services.scenes->loads[0].scene, SceneName::TowerScene);
    EXPECT_TRUE(w.services.scenes->loads[0].waitInit);
    EXPECT_FALSE(w.services.scenes->loads[0].additive);
    auto& requirement = *w.services.progress->requirement;
    EXPECT_EQ(requirement.paid, 0) << "nothing is paid while the tower loads, so a save then holds no spend";
    EXPECT_TRUE(w.services.progress->completions.empty());

    // Makes the tower the current scene and then completes the load, letting the waiting
    // completion go on.
    w.services.scenes->FinishLoad();
    w.StepSeconds(1.0f);
    EXPECT_EQ(requirement.paid, 1);
    // Each entry is the number of payments made when the chore was completed. A single 1 means one
    // completion after the payment; a 0 would mean it came before.
    EXPECT_EQ(w.services.progress->completions, std::vector<int>{1}) << "completed right after the payment";
    // This can only tell something because OpenFor opened a chores window above; the window from
    // Open is made straight from its template, without the service.
    EXPECT_FALSE(w.services.windows->IsOpen<ChoresWindowData>());

    widgettest::Click(*window->completeButton());
    w.StepSeconds(1.0f);
    // Attempts are counted rather than payments: the 200 coins left would refuse a second payment
    // anyway, so paid would stay 1 even if the click got through.
    EXPECT_EQ(requirement.passAttempts, 1) << "one completion per opening";
}

TEST(ChoresWindow, ACompletionThatCannotGoOnPaysNothing) {
    struct Case {
        const char* name;
        SceneName scene;
        bool alreadyCompleted;
        int coinsAtPayment;
        int loads, paid, completions;
        const char* log;
    };
    // The first row is the one that does go on, paying and completing without a load because the
    // tower is already current. In the last, the coins fall to 100 after opening, so the payment
    // is refused and the chore is not completed.
    const Case cases[] = {
        {"in the tower the window closes at once", SceneName::TowerScene, false, 700, 0, 1, 1, nullptr},
        {"a chore completed already", SceneName::TowerScene, true, 700, 0, 0, 0, "Attempt co complete a completed Chore. "},
        {"coins spent elsewhere before the payment", SceneName::TowerScene, false, 100, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChoresWorld w;
        w.services.scenes->current.SetValue({c.scene, Core::Scenes::ESceneState::None});
        // The key joins the day's id and the chore's index: day_3 and 0.
        if (c.alreadyCompleted) w.services.progress->completedKeys.insert("day_3_0");
        ChoresWindow* window = w.OpenCoinChore(700, true);
        ASSERT_NE(window, nullptr);
        (void)w.services.windows->OpenFor(ChoresWindowData{}, "unknown");
        // Changed after opening and before the click, so the window opened with 700 coins and an
        // enabled button in every row.
        w.services.progress->requirement->SetProgress(c.coinsAtPayment);
        widgettest::Click(*window->completeButton());
        w.StepSeconds(1.0f);
        EXPECT_EQ(static_cast<int>(w.services.scenes->loads.size()), c.loads);
        EXPECT_EQ(w.services.progress->requirement->paid, c.paid);
        EXPECT_EQ(static_cast<int>(w.services.progress->completions.size()), c.completions);
        if (c.log) {
            EXPECT_EQ(testsupport::LogLinesWith(c.log), 1);
        }
        // The click uses up the button even when nothing was paid.
        EXPECT_FALSE(window->completeButton()->interactable());
    }
}

} // namespace
} // namespace chorestest
