#include "progress/level/ProgressWorld.h"
#include "support/TempDir.h"
#include "ui/widgets/WidgetWorld.h"

#include "progress/windows/LevelCompleteWindow.h"
#include "progress/windows/LevelProgressWindow.h"
#include "progress/windows/LevelWindowComponents.h"

#include "core/states/IPromisedRewardGrant.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts;
using Progress::LevelCompleteWindow;
using Progress::LevelCompleteWindowData;
using Progress::LevelProgressWindow;
using Progress::LevelProgressWindowData;

class FakeProgress final : public Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    const rx::IReadOnlyReactiveProperty<int>& playerLevelXpProgressRx() const override { return xp; }
    rx::ReactiveProperty<int> level{1};
    rx::ReactiveProperty<int> xp{0};
};

class RecordingPromisedGrant final : public Core::States::IPromisedRewardGrant {
public:
    bool isAnyPromisedReward() const override { return true; }
    task::Task<void> GrantPromisedRewardsIfExist(bool withSummaryView, std::optional<std::string> sourceId,
                                                 bool withEnqueue, int orderOverride) override {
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

struct LevelWorld : widgettest::WidgetWorld {
    std::shared_ptr<progresstest::FakeStaticData> data = std::make_shared<progresstest::FakeStaticData>();
    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
    std::shared_ptr<RecordingPromisedGrant> grants = std::make_shared<RecordingPromisedGrant>();

    LevelWorld() { Progress::RegisterLevelWindowComponents(components); }

    template <class TWindow>
    TWindow* SpawnWindow(const std::string& name) {
        const auto file = testsupport::SourceDir() / "assets" / "progress" / (name + ".json");
        const auto loaded = templates.LoadFile(name, file);
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        if (!loaded.ok()) return nullptr;
        return templates.Instantiate(*loaded.value, scene)->GetComponent<TWindow>();
    }
    LevelProgressWindow* ProgressWindow() {
        auto* window = SpawnWindow<LevelProgressWindow>("LevelProgressWindow");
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
        d.levelConfig = data->levelConfig().levels().at(static_cast<size_t>(level));
        return d;
    }
};

std::vector<bool> SlotsShown(const Progress::LevelRewardSlots& slots) {
    std::vector<bool> shown;
    for (const auto& slot : slots.slots()) shown.push_back(slot->parent()->activeSelf());
    return shown;
}

std::string CountOf(const Progress::LevelRewardSlots& slots, size_t i) {
    return slots.slots()[i]->Find("Count")->GetComponent<platform::ui::Text>()->text();
}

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
    EXPECT_EQ(CountOf(window->rewardViews(), 0), "x10");
}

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

TEST(LevelCompleteWindow, ClaimPaysEveryPromiseOnceAfterTheWindow) {
    LevelWorld w;
    LevelCompleteWindow* window = w.CompleteWindow();
    ASSERT_NE(window, nullptr);
    window->Setup(w.Reached(3));
    widgettest::Click(*window->claimButton());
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
    w.StepSeconds(1.45f + 0.25f);
    EXPECT_NEAR(group->alpha, 1, 1e-3) << "faded in with the pop";
    EXPECT_GT(number->localScale().x, 1.2f) << "popped past its size";
    w.StepSeconds(0.7f);
    const float settled = number->localScale().x;
    EXPECT_NEAR(settled, 1.0f, 0.05f);
    w.StepSeconds(0.9f);
    EXPECT_LT(number->localScale().x, 0.9f) << "breathing down towards 0.8";
}

} // namespace
