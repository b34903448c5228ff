/*
 * Checks the level progress and level complete windows without drawing them, by reading texts,
 * slots, sprites and scales from their nodes. LevelWorld loads a window from its JSON asset and
 * injects fakes through Construct; a test then calls Setup with the window's data and steps time
 * where an animation matters. The fakes are shared with the test, which sets the player's level
 * and points through one and reads the recorded claims from the other. A test has to set level and
 * points before Setup if the window is to open with them.
 */
#include "progress/level/ProgressWorld.h"
#include "support/FieldRewardCells.h"
#include "support/TempDir.h"
#include "ui/widgets/WidgetWorld.h"

#include "progress/windows/LevelCompleteWindow.h"
#include "progress/windows/LevelProgressWindow.h"
#include "progress/windows/LevelWindowComponents.h"

#include "core/states/IPromisedRewardGrant.h"
#include "ui/reward_views/CommonRewardViewComponents.h"
#include "ui/reward_views/RewardView.h"
#include "ui/skeleton/EffectViews.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/windows/WindowComponents.h"

#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts;
using Progress::LevelCompleteWindow;
using Progress::LevelCompleteWindowData;
using Progress::LevelProgressWindow;
using Progress::LevelProgressWindowData;

// Player level and points as plain reactive properties. The interface exposes them read-only,
// while tests write to the public fields directly.
class FakeProgress final : public Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    const rx::IReadOnlyReactiveProperty<int>& playerLevelXpProgressRx() const override { return xp; }
    rx::ReactiveProperty<int> level{1};
    rx::ReactiveProperty<int> xp{0};
};

// Stands in for the payment of promised rewards: it pays nothing, keeps the arguments of each call
// in order, and returns a finished task so that a caller has nothing to wait for.
class RecordingPromisedGrant final : public Core::States::IPromisedRewardGrant {
public:
    bool isAnyPromisedReward() const override { return true; }
    task::Task<void> GrantPromisedRewardsIfExist(bool withSummaryView, std::optional<std::string> sourceId,
                                                 bool withEnqueue, int orderOverride) override {
        // A missing source id is stored as an empty string, so the record cannot tell the two
        // apart.
        calls.push_back({withSummaryView, sourceId.value_or(""), withEnqueue, orderOverride});
        return task::CompletedTask();
    }
    struct Call {
        bool summary;
        std::string source;
        bool enqueue;
        int order;
    };
    std::vector<Call> calls;
};

// A widget world with what both level windows need. It keeps its own shared pointers to the fakes,
// so they outlive a window and collect the calls of several windows in a row.
struct LevelWorld : widgettest::WidgetWorld {
    std::shared_ptr<progresstest::FakeStaticData> data = std::make_shared<progresstest::FakeStaticData>();
    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
    std::shared_ptr<RecordingPromisedGrant> grants = std::make_shared<RecordingPromisedGrant>();

    testsupport::FieldRewardCells cells;
    testsupport::ItemPictures sprites;

    LevelWorld() {
        Progress::RegisterLevelWindowComponents(components);
        Orchardy::Scripts::Core::RegisterWindowComponents(components);
        EXPECT_TRUE(Core::RegisterCommonRewardViewComponents(components));
        UI::RegisterEffectViews(components, testsupport::SourceDir() / "assets");
        cells.InjectInto(templates, loop);
        // Blank sprites are enough, since the tests compare sprite names and sizes, not pixels.
        for (const char* name : {"icon_gold_currency", "icon_prem_currency", "icon_heart_currency", "items/BreadItem12"})
            sprites.AddBlank(name);
        ui.SetSprites(&sprites);
    }

    template <class TWindow>
    TWindow* SpawnWindow(const std::string& name) {
        const auto file = testsupport::SourceDir() / "assets" / "progress" / (name + ".json");
        const auto loaded = templates.LoadFile(name, file);
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        // The failure is already reported above; returning null lets the test stop at its own
        // ASSERT_NE instead of dereferencing a missing template.
        if (!loaded.ok()) return nullptr;
        return templates.Instantiate(*loaded.value, scene)->GetComponent<TWindow>();
    }
    LevelProgressWindow* ProgressWindow() {
        auto* window = SpawnWindow<LevelProgressWindow>("LevelProgressWindow");
        // Construct supplies the services and has to come before the Setup call that each test
        // makes itself.
        if (window) window->Construct(progress, data);
        return window;
    }
    LevelCompleteWindow* CompleteWindow() {
        auto* window = SpawnWindow<LevelCompleteWindow>("LevelCompleteWindow");
        if (window) window->Construct(grants);
        return window;
    }
    LevelCompleteWindowData Reached(int level) const {
        LevelCompleteWindowData d;
        // The list is indexed by level, so Reached(2) takes entry 2. An index past the last row
        // throws from at().
        d.newLevelConfig = data->levelConfig().levels().at(static_cast<size_t>(level));
        return d;
    }
};

// Tells for each slot whether it is switched on. The flag is read from the parent of the view's
// node, because the slot around the reward view is what gets hidden.
std::vector<bool> SlotsShown(const Progress::LevelRewardSlots& slots) {
    std::vector<bool> shown;
    for (const auto& view : slots.views()) shown.push_back(view->node().parent()->activeSelf());
    return shown;
}

std::string CountOf(const Progress::LevelRewardSlots& slots, size_t i) {
    return slots.views()[i]->amountText()->text();
}

// Level 2 with 30 points is shown as progress towards level 3, whose row supplies the reward. The
// 1.2 s give the bar time to reach its value before it is read.
TEST(LevelProgressWindow, ShowsTheNextLevelItsBarAndItsRewards) {
    LevelWorld w;
    w.progress->level.SetValue(2);
    w.progress->xp.SetValue(30);
    LevelProgressWindow* window = w.ProgressWindow();
    ASSERT_NE(window, nullptr);
    window->Setup(LevelProgressWindowData{});
    w.StepSeconds(1.2f);

    EXPECT_EQ(window->levelText()->text(), "3");
    EXPECT_FLOAT_EQ(window->progressBar()->GetShownValue(), 30);
    EXPECT_EQ(window->progressBar()->progressText()->text(), "30/50");
    EXPECT_EQ(SlotsShown(window->rewardViews()), (std::vector<bool>{true, false}));
    EXPECT_EQ(CountOf(window->rewardViews(), 0), "10") << "a currency shows its plain amount";
}

// Level 5 is the last row and 9 lies beyond the table. Both must end in the same full display, so
// a level past the table must not be used as an index.
TEST(LevelProgressWindow, AtTheHighestLevelShowsItFullWithoutRewards) {
    for (int level : {5, 9}) {
        LevelWorld w;
        w.progress->level.SetValue(level);
        w.progress->xp.SetValue(400);
        LevelProgressWindow* window = w.ProgressWindow();
        ASSERT_NE(window, nullptr);
        window->Setup(LevelProgressWindowData{});
        w.StepSeconds(1.2f);

        EXPECT_EQ(window->levelText()->text(), "5") << "the last row's level, at player level " << level;
        EXPECT_EQ(window->progressBar()->progressText()->text(), "MAX");
        EXPECT_EQ(SlotsShown(window->rewardViews()), (std::vector<bool>{false, false}));
    }
}

TEST(LevelCompleteWindow, ShowsTheLevelReachedAndItsRewards) {
    // Level 2 has one reward and fills the first of two slots; level 4 has none and leaves both
    // hidden.
    struct Case {
        int level;
        std::vector<bool> shown;
    } cases[] = {{2, {true, false}}, {4, {false, false}}};
    for (const Case& c : cases) {
        LevelWorld w;
        LevelCompleteWindow* window = w.CompleteWindow();
        ASSERT_NE(window, nullptr);
        window->Setup(w.Reached(c.level));
        EXPECT_EQ(window->levelText()->text(), std::to_string(c.level));
        EXPECT_EQ(SlotsShown(window->rewardViews()), c.shown) << c.level;
    }
}

// The cells are the common reward view: a currency's plain amount, an
// item's "x" amount, fitted picture and, at the top of its chain, the star.
TEST(LevelCompleteWindow, CellsShowCurrenciesAndItemsAsTheCommonRewardView) {
    LevelWorld w;
    LevelCompleteWindow* window = w.CompleteWindow();
    ASSERT_NE(window, nullptr);
    LevelCompleteWindowData reached = w.Reached(4);
    // Level 4 brings no rewards of its own, so the cells show exactly these two.
    reached.newLevelConfig.rewards = {Rewards::PendingRewardData::Energy(10),
                                      {"BreadItem12", 1, Rewards::ERewardType::General}};
    window->Setup(reached);

    const auto& views = window->rewardViews().views();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(SlotsShown(window->rewardViews()), (std::vector<bool>{true, true}));
    EXPECT_EQ(views[0]->amountText()->text(), "10");
    EXPECT_EQ(views[0]->rewardSprite()->sprite()->name, "icon_heart_currency");
    EXPECT_FALSE(views[0]->maxTierIcon()->node().activeSelf());
    EXPECT_EQ(views[1]->amountText()->text(), "x1");
    EXPECT_EQ(views[1]->rewardSprite()->sprite()->name, "items/BreadItem12");
    EXPECT_TRUE(views[1]->maxTierIcon()->node().activeSelf()) << "the bread chain's top";
    // 128 / 106 is about 1.208: the picture is scaled up so that its drawing, not its full frame,
    // fills the cell.
    EXPECT_NEAR(views[1]->rewardSprite()->node().localScale().x, 128.0f / 106.0f, 1e-3) << "fitted to its drawing";
}

TEST(LevelCompleteWindow, ClaimPaysEveryPromiseOnceAfterTheWindow) {
    LevelWorld w;
    LevelCompleteWindow* window = w.CompleteWindow();
    ASSERT_NE(window, nullptr);
    window->Setup(w.Reached(3));
    widgettest::Click(*window->claimButton());
    // The second click must not pay again, which is why one recorded call is expected below.
    widgettest::Click(*window->claimButton());
    ASSERT_EQ(w.grants->calls.size(), 1u);
    EXPECT_FALSE(w.grants->calls[0].summary);
    EXPECT_EQ(w.grants->calls[0].source, "level_up");
    EXPECT_TRUE(w.grants->calls[0].enqueue);
    EXPECT_EQ(w.grants->calls[0].order, -1);
}

// Several levels gained in a row open one window per level, each after the
// last closed: each shows its own level and claims once.
TEST(LevelCompleteWindow, SeveralLevelsInARowEachShowAndClaimTheirOwn) {
    LevelWorld w;
    for (int level : {2, 3, 4}) {
        LevelCompleteWindow* window = w.CompleteWindow();
        ASSERT_NE(window, nullptr);
        window->Setup(w.Reached(level));
        w.StepSeconds(0.5f);
        EXPECT_EQ(window->levelText()->text(), std::to_string(level));
        widgettest::Click(*window->claimButton());
        platform::scene::Object::Destroy(&window->node());
        // One step lets the destroyed window leave the scene before the next one is spawned.
        w.Step(1);
    }
    EXPECT_EQ(w.grants->calls.size(), 3u);
}

TEST(LevelCompleteWindow, TheNumberBouncesInThenBreathes) {
    LevelWorld w;
    LevelCompleteWindow* window = w.CompleteWindow();
    ASSERT_NE(window, nullptr);
    platform::scene::Node* number = window->node().Find("Content/Panel/Bounce/Level");
    auto* group = number->GetComponent<platform::ui::CanvasGroup>();
    window->Setup(w.Reached(2));
    w.Step(1);
    EXPECT_FLOAT_EQ(group->alpha, 0) << "hidden during the first 1416 ms";
    // About 1.7 s in, some 284 ms after the 1416 ms pause: the fade is complete while the scale is
    // still above its final size.
    w.StepSeconds(1.45f + 0.25f);
    EXPECT_NEAR(group->alpha, 1, 1e-3) << "faded in with the pop";
    EXPECT_GT(number->localScale().x, 1.2f) << "popped past its size";
    // At about 2.4 s the scale has settled near 1; 0.9 s later it must be shrinking again, which
    // shows that the idle loop took over.
    w.StepSeconds(0.7f);
    const float settled = number->localScale().x;
    EXPECT_NEAR(settled, 1.0f, 0.05f);
    w.StepSeconds(0.9f);
    EXPECT_LT(number->localScale().x, 0.9f) << "breathing down towards 0.8";
}

} // namespace
