/*
 * Steps a familiar quest window through time and checks what its stage views, path image, tooltips
 * and close button show. ScriptedQuest and RecordingGrants replace the quest and reward services,
 * and FamiliarWindowWorld binds them, loads the window template and performs the opening. A test
 * edits the world's stages first, then calls Open, then steps time and reads the views. With a
 * stage change requested, the window grants promised rewards and waits on a task that the test
 * holds, so the moments before and after the quest moves on can be checked apart.
 */
#include "data/localization/LocalizationComponents.h"
#include "quests/familiar/FamiliarQuestSaveData.h"
#include "quests/familiar/views/FamiliarQuestStageView.h"
#include "quests/familiar/views/FamiliarQuestWindow.h"
#include "rewards/service/IGrantRewardService.h"
#include "support/FieldRewardCells.h"
#include "support/LogLines.h"
#include "ui/reward_views/CommonRewardViewComponents.h"
#include "ui/widgets/WidgetWorld.h"
#include "ui/windows/WindowComponents.h"

#include "platform/core/Log.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Orchardy::Scripts;
using Quests::FamiliarQuestStageView;
using Quests::FamiliarQuestWindow;
using Quests::FamiliarQuestWindowData;

// The quest as the window sees it: the stage change is the test's to finish or fail.
class ScriptedQuest final : public Quests::IFamiliarQuestService {
public:
    const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsActive() const override { return active; }
    const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsReadyToCollect() const override { return ready; }
    const rx::IReadOnlyReactiveProperty<Quests::FamiliarStateData>& familiarStateData() const override { return state; }
    // Null here and index 0 below hold whatever stage a test opens; the stage under test reaches
    // the window through the data that Open passes to Setup.
    const Quests::FamiliarQuestStageData* currentStageData() const override { return nullptr; }
    int currentStageIndex() const override { return 0; }
    rx::Observable<rx::Unit> onStageChangedRx() const override { return changed.AsObservable(); }
    void ActivateFamiliarQuest() override {}
    task::Task<void> OpenFamiliarQuestWindow(bool) override { return task::CompletedTask(); }
    void CollectItemFromField(platform::Rect) override {}
    void BindMergeScreen(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState>, std::shared_ptr<MergeField::MergeFieldService>,
                         std::shared_ptr<MergeField::IFieldItemStorage>, std::shared_ptr<MergeField::FieldItemActions>) override {}
    void UnbindMergeScreen() override {}
    // Counts the call and returns the task of `change`, which stays pending until a test sets a
    // result or an exception on it.
    task::Task<void> CompleteStageChangeSequence() override {
        ++stageChanges;
        return change.task();
    }
    bool IsFamiliarQuestItem(const std::string&) const override { return false; }

    rx::ReactiveProperty<bool> active{true}, ready{false};
    rx::ReactiveProperty<Quests::FamiliarStateData> state;
    rx::Subject<rx::Unit> changed;
    task::CompletionSource<void> change;
    int stageChanges = 0;
};

// Keeps the arguments of promised-reward grants only. GrantRewards leaves no trace, so an empty
// `calls` says nothing about direct grants.
class RecordingGrants final : public Rewards::IGrantRewardService {
public:
    void RegisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    void UnregisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    Rewards::IGrantRewardAnchor* GetAnchorForReward(Rewards::ERewardType) const override { return nullptr; }
    void PromiseRewards(const std::vector<Rewards::PendingRewardData>&) override {}
    task::Task<void> GrantRewards(const std::vector<Rewards::PendingRewardData>&, bool, std::optional<std::string>, bool) override {
        return task::CompletedTask();
    }
    // A missing source is stored as an empty string, so the two cannot be told apart in `calls`.
    // The returned task is already complete, which keeps the window's sequence from waiting on the
    // grant.
    task::Task<void> GrantPromisedRewardsIfExist(bool withSummaryView, std::optional<std::string> sourceId, bool withEnqueue,
                                                 int orderOverride) override {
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

// One window with its own services and stage list. `stages` is a vector held by value, so flags or
// ids changed in one test do not reach the next.
struct FamiliarWindowWorld : widgettest::WidgetWorld {
    std::shared_ptr<ScriptedQuest> quest = std::make_shared<ScriptedQuest>();
    std::shared_ptr<RecordingGrants> grants = std::make_shared<RecordingGrants>();
    testsupport::FieldRewardCells cells;
    testsupport::ItemPictures sprites;
    std::vector<Quests::FamiliarQuestStageData> stages = Quests::FamiliarQuestConfig::GetConfig();
    // Holds the task of the window's open steps while the test steps time. It starts out completed
    // so the member is valid before Open has run.
    task::Task<void> opening = task::CompletedTask();

    FamiliarWindowWorld() {
        // The components are registered before Open loads the template, so the types it names are
        // known by then.
        Core::RegisterWindowComponents(components);
        Core::RegisterLocalizationComponents(components);
        EXPECT_TRUE(Core::RegisterCommonRewardViewComponents(components));
        EXPECT_TRUE(Quests::RegisterFamiliarQuestComponents(components));
        // The lambda binds both fakes under their interfaces, so the objects injected into the
        // window are the same ones the test reads and controls.
        cells.InjectInto(templates, loop, [&](di::Container& c) {
            c.BindInstance<Quests::IFamiliarQuestService>(quest);
            c.BindInstance<Rewards::IGrantRewardService>(grants);
        });
        ui.SetSprites(&sprites);
        // Comes last so that lines logged during the setup above are not counted by a test that
        // looks for a message.
        platform::Log::ClearRecent();
    }
    // The window as the window service opens it: set up, then its open steps once it shows.
    FamiliarQuestWindow* Open(int stageIndex, bool animate) {
        const auto loaded = templates.LoadFile("FamiliarQuestWindow", testsupport::SourceDir() / "assets/quests/familiar/FamiliarQuestWindow.json");
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        // A fatal assertion cannot be used in a function that returns a value, so a failed load is
        // reported above and null returned; callers stop on it with ASSERT_NE.
        if (!loaded.ok()) return nullptr;
        auto* window = templates.Instantiate(*loaded.value, scene)->GetComponent<FamiliarQuestWindow>();
        // Setup receives a pointer to `stages`, not a copy, so the flags have to be set before
        // Open is called.
        window->Setup(FamiliarQuestWindowData(stageIndex, &stages, animate));
        Step(1);
        // The task is stored, not waited for: the open steps go on as the test calls StepSeconds.
        opening = window->OnSetupDone();
        return window;
    }
    // A tooltip still growing or shrinking, at scale 0.5 for example, counts as not shown. A test
    // that needs it fully gone compares the scale with 0.01 itself.
    static bool TooltipShown(const FamiliarQuestStageView& view) { return view.tooltip()->localScale().x > 0.9f; }
};

enum class Look { Locked, InProgress, Completed, Collected };

// The order of the checks matters: a check mark wins over everything else, then the question mark.
// The tooltip button only separates the two looks that have neither mark, being interactable while
// the stage is in progress.
Look LookOf(const FamiliarQuestStageView& view) {
    if (view.isCheckMarkShown()) return Look::Collected;
    if (view.isQuestionMarkShown()) return Look::Locked;
    return view.tooltipButton()->interactable() ? Look::InProgress : Look::Completed;
}

TEST(FamiliarQuestWindow, EachStageTakesItsLookFromTheCurrentStageAndItsProgress) {
    // Flags are set only on the stage at `index`. In the cases with index 1, view 0 is still
    // expected to be Collected, so lying before the current stage is enough for that look.
    struct Case {
        int index;
        bool completed, collected;
        std::vector<Look> looks;
    } cases[] = {
        {0, false, false, {Look::InProgress, Look::Locked, Look::Locked, Look::Locked}},
        {1, false, false, {Look::Collected, Look::InProgress, Look::Locked, Look::Locked}},
        {1, true, false, {Look::Collected, Look::Completed, Look::Locked, Look::Locked}},
        {2, true, true, {Look::Collected, Look::Collected, Look::Collected, Look::Locked}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.index << " completed " << c.completed << " collected " << c.collected);
        // A new world for each case keeps the flags and the window of the previous one out.
        FamiliarWindowWorld w;
        w.stages[static_cast<size_t>(c.index)].isCompleted = c.completed;
        w.stages[static_cast<size_t>(c.index)].isCollected = c.collected;
        FamiliarQuestWindow* window = w.Open(c.index, false);
        ASSERT_NE(window, nullptr);
        // Stops the case on a different count, since the loop below indexes the views by the size
        // of `looks`.
        ASSERT_EQ(window->stageViews().size(), c.looks.size());
        for (size_t i = 0; i < c.looks.size(); ++i) EXPECT_EQ(LookOf(*window->stageViews()[i]), c.looks[i]) << "view " << i;
        EXPECT_FALSE(window->closeButtonForTests()->interactable()) << "locked until the path has played";
        EXPECT_EQ(window->pathImage()->fillAmount(), 0.f);
    }
}

// Opened on the second stage without a change: the path fills, the close button unlocks and
// the running stage's tooltip names its box, then goes after four seconds.
TEST(FamiliarQuestWindow, ThePathUnlocksTheCloseButtonAndTheRunningStagesTooltipShowsThenGoes) {
    FamiliarWindowWorld w;
    w.stages[0].isCompleted = w.stages[0].isCollected = true;
    FamiliarQuestWindow* window = w.Open(1, false);
    ASSERT_NE(window, nullptr);
    // The steps add up: 0.4 s falls while the path is filling, 1.4 s after it has filled and the
    // tooltip has come up, and 5.9 s after the tooltip's four seconds have run out.
    w.StepSeconds(0.4f);
    EXPECT_GT(window->pathImage()->fillAmount(), 0.f);
    EXPECT_LT(window->pathImage()->fillAmount(), 1.f);
    EXPECT_FALSE(window->closeButtonForTests()->interactable());
    w.StepSeconds(1.f);
    EXPECT_TRUE(window->closeButtonForTests()->interactable());
    EXPECT_TRUE(FamiliarWindowWorld::TooltipShown(*window->stageViews()[1]));
    for (size_t i : {0u, 2u, 3u}) EXPECT_FALSE(FamiliarWindowWorld::TooltipShown(*window->stageViews()[i])) << i;
    for (const auto& view : window->stageViews()) EXPECT_FLOAT_EQ(view->node().localScale().x, 1.f) << "every stop popped up";
    w.StepSeconds(4.5f);
    EXPECT_LT(window->stageViews()[1]->tooltip()->localScale().x, 0.01f);
    EXPECT_TRUE(w.grants->calls.empty()) << "nothing is granted without a stage change";
    EXPECT_EQ(w.quest->stageChanges, 0);
}

// After the last stage's item: the stage is checked off, the promised rewards are granted
// with the summary, there is nothing to reveal, and the close button waits for the quest.
TEST(FamiliarQuestWindow, TheLastStagesChangeGrantsTheRewardsRevealsNothingAndUnlocksOnceTheQuestMovesOn) {
    FamiliarWindowWorld w;
    for (int i = 0; i < 3; ++i) w.stages[static_cast<size_t>(i)].isCompleted = w.stages[static_cast<size_t>(i)].isCollected = true;
    // Completed but not collected: the last stage is the one whose change the window is asked to
    // play.
    w.stages[3].isCompleted = true;
    FamiliarQuestWindow* window = w.Open(3, true);
    ASSERT_NE(window, nullptr);
    w.StepSeconds(3.f);
    EXPECT_TRUE(window->stageViews()[3]->isCheckMarkShown());
    // Fatal on purpose, because the lines below read `calls[0]`.
    ASSERT_EQ(w.grants->calls.size(), 1u);
    EXPECT_TRUE(w.grants->calls[0].summary);
    EXPECT_EQ(w.grants->calls[0].source, "familiar_quest");
    EXPECT_FALSE(w.grants->calls[0].enqueue);
    EXPECT_EQ(w.grants->calls[0].order, -1);
    EXPECT_EQ(w.quest->stageChanges, 1);
    EXPECT_FALSE(window->closeButtonForTests()->interactable()) << "the quest has not moved on yet";
    // Up to here the change task was pending, and three seconds of stepping did not unlock the
    // button. Finishing the task is what lets the window go on.
    w.quest->change.TrySetResult();
    w.StepSeconds(1.f);
    EXPECT_TRUE(window->closeButtonForTests()->interactable());
    EXPECT_TRUE(window->isCompletionDone());
    for (const auto& view : window->stageViews()) EXPECT_FALSE(FamiliarWindowWorld::TooltipShown(*view));
}

// Same path as a normal change from the first stage to the second, except that the quest's task
// ends in an exception, so unlocking must not depend on success.
TEST(FamiliarQuestWindow, AStageChangeThatFailsStillFreesTheCloseButton) {
    FamiliarWindowWorld w;
    w.stages[0].isCompleted = true;
    FamiliarQuestWindow* window = w.Open(0, true);
    ASSERT_NE(window, nullptr);
    w.StepSeconds(5.f);
    // Confirms that the window has already asked for the change, so the exception set below meets
    // a sequence that is waiting for it.
    ASSERT_EQ(w.quest->stageChanges, 1);
    EXPECT_TRUE(window->stageViews()[1]->isTaskImageShown()) << "the next stage was revealed first";
    w.quest->change.TrySetException(std::make_exception_ptr(std::runtime_error("the scenario failed")));
    w.StepSeconds(1.f);
    EXPECT_TRUE(window->closeButtonForTests()->interactable()) << "the player is not locked in the window";
}

TEST(FamiliarQuestWindow, AStageWhoseBoxHasNoFieldItemLogsItAndStillShows) {
    FamiliarWindowWorld w;
    // Changed before Open, and on a stage that is not the current one, so the lookup is seen to
    // happen for a locked stage too.
    w.stages[1].generatorId = "NoSuchBox";
    FamiliarQuestWindow* window = w.Open(0, false);
    ASSERT_NE(window, nullptr);
    // Exactly one line is expected, because one stage has the unknown id and the world cleared the
    // log before opening.
    EXPECT_EQ(testsupport::LogLinesWith("Exception for Familiar tooltip. GeneratorId: NoSuchBox Exception:"), 1);
    EXPECT_EQ(LookOf(*window->stageViews()[1]), Look::Locked);
    EXPECT_TRUE(window->stageViews()[1]->isRewardHolderShown());
}

} // namespace
