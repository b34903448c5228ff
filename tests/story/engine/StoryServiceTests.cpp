/*
 * Drives StoryService through the ways a chapter can go: promised by a save, queued, run inline,
 * resumed, failed, cancelled and cut off by disposal. StoryWorld supplies the service with a
 * queue, scenes, an input gate and a save that record what was asked of them. Chapters are added
 * first, then the save is loaded, then Run is called, and a Frame lets the queue start a chapter.
 * Base steps complete on their own while a held step stops the chapter until the test releases,
 * fails or cancels it, which gives a fixed point for checking state. What a save contains is
 * checked by loading it into a second world.
 */
#include "StoryWorld.h"

#include "story/service/StoryStepCompletedAnalyticMessage.h"
#include "story/service/StoryStepStartedAnalyticMessage.h"
#include "story/steps/MessengerStepData.h"

#include "support/LogLines.h"

#include "platform/rx/CompositeDisposable.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace storytest;
using Analytics::AnalyticMessages::Global::StoryStepCompletedAnalyticMessage;
using Analytics::AnalyticMessages::Global::StoryStepStartedAnalyticMessage;
using Core::ESaveLoadReason;
using Story::EAlterAction;
using Story::EInputType;
using Story::SceneName;
using Story::StepCondition;

namespace {

// Asks for the tower scene with no input rules, so a step using it opens both input groups.
StepCondition Tower() { return StepCondition{SceneName::TowerScene, {}}; }

// The three chapters a new save promises. The held step in the middle of the intro gives the tests
// a point at which the chapter is running; the last intro step commits.
void AddNewSaveChapters(StoryWorld& world) {
    world.Add(Chapter("intro", {Base(Tower()), Held(), Base(std::nullopt, true)}));
    world.Add(Chapter("tutorial_core_gameplay", {Base()}));
    world.Add(Chapter("tutorial_core_gameplay_2", {Base()}));
}

// Every step start and completion the story publishes while it lives.
struct StepMessages {
    // The handlers write through this pointer, so the object must stay where it was built and
    // outlive the messages it listens to. Subscriptions are declared last and thus destroyed
    // before the two lists.
    explicit StepMessages(rx::MessageBroker& broker) {
        subscriptions.Add(broker.Receive<StoryStepStartedAnalyticMessage>().Subscribe(
            [this](const StoryStepStartedAnalyticMessage& m) { started.push_back(m); }));
        subscriptions.Add(broker.Receive<StoryStepCompletedAnalyticMessage>().Subscribe(
            [this](const StoryStepCompletedAnalyticMessage& m) { completed.push_back(m); }));
    }
    std::vector<StoryStepStartedAnalyticMessage> started;
    std::vector<StoryStepCompletedAnalyticMessage> completed;
    rx::CompositeDisposable subscriptions;
};

} // namespace

TEST(StoryService, NewSaveRunsThePromisedChaptersAsStoryEventsInOrder) {
    StoryWorld world;
    AddNewSaveChapters(world);
    int ready = 0;
    // No save is loaded, so the service uses the promises of a new one. Run just queues the
    // chapters; nothing has started and ready stays at zero until the frame below.
    world.story->Run([&] { ++ready; });
    ASSERT_EQ(world.queue->eventQueue().size(), 3u);
    EXPECT_EQ(world.queue->eventQueue()[0]->tag, "intro");
    EXPECT_EQ(world.queue->eventQueue()[1]->tag, "tutorial_core_gameplay");
    EXPECT_EQ(world.queue->eventQueue()[2]->tag, "tutorial_core_gameplay_2");
    EXPECT_EQ(ready, 0);

    // Within one frame step 0 loads the tower and completes, and step 1 starts and holds, so the
    // index reads 1.
    world.Frame();
    EXPECT_EQ(world.scenes->loads, (std::vector<Core::Scenes::SceneName>{Core::Scenes::SceneName::TowerScene}));
    EXPECT_EQ(ready, 1) << "the first awaited step has prepared";
    EXPECT_EQ(world.story->state().chapterId(), "intro");
    EXPECT_EQ(world.story->state().stepIndex(), 1);
    EXPECT_TRUE(world.story->isChapterRunning());

    // One release carries the rest without another frame: the committing step ends the intro, and
    // the two chapters of one base step follow from the queue.
    StoryWorld::Running().Release();
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(world.story->promisedChapters().empty()) << "all three chapters ran";
    EXPECT_FALSE(world.story->isChapterRunning());
}

TEST(StoryService, RunWithNothingPromisedCallsReadyAtOnce) {
    StoryWorld world;
    // An empty save promises nothing, in contrast to loading none at all. With no chapter whose
    // step could call ready, Run has to call it.
    world.story->LoadSave({}, 1);
    int ready = 0;
    world.story->Run([&] { ++ready; });
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(world.story->isAnyPromisedChapter());
}

TEST(StoryService, StepsPublishTheirStartAndCompletion) {
    StoryWorld world;
    world.Add(Chapter("intro", {Base(Tower()), Base()}));
    // The fields in order: no chapter, step -1, finished, no condition, the promised chapters,
    // nothing tracked. This is the position of a story that hasn't started but owes the intro.
    world.story->LoadSave({std::nullopt, -1, true, std::nullopt, {"intro"}, {}}, 1);
    StepMessages messages(world.broker);
    auto& started = messages.started;
    auto& completed = messages.completed;
    world.story->Run();
    world.Frame();
    // Step ids are the chapter id and the step's position, so the first is "intro_0". Both steps
    // complete in the same frame, and the final field of the start message is true for the
    // chapter's first step alone.
    EXPECT_EQ(started, (std::vector<StoryStepStartedAnalyticMessage>{{"intro", "intro_0", "StepController", true},
                                                                     {"intro", "intro_1", "StepController", false}}));
    EXPECT_EQ(completed, (std::vector<StoryStepCompletedAnalyticMessage>{{"intro", "intro_0", "StepController"},
                                                                         {"intro", "intro_1", "StepController"}}));
}

TEST(StoryService, ConditionsCarryTheSceneAndInputRulesFromStepToStep) {
    StoryWorld world;
    // The held step has no condition of its own. What the gate shows while it runs must therefore
    // come from the step before it.
    world.Add(Chapter("intro", {Base(StepCondition{SceneName::TowerScene, {{EInputType::Interaction, EAlterAction::Block}}}),
                                Held()}));
    world.story->LoadSave({std::nullopt, -1, true, std::nullopt, {"intro"}, {}}, 1);
    world.story->Run();
    world.Frame();
    EXPECT_EQ(world.gate->current[EInputGroup::NonUi], EInputGroupState::Disabled) << "carried into the held step";
    EXPECT_EQ(world.gate->current[EInputGroup::Ui], EInputGroupState::Enabled) << "from the default condition";
    // Taken while step 1 is held: the save points at that unfinished step and includes the carried
    // condition, so a restart can restore the scene and input that step 1 itself doesn't mention.
    auto save = world.story->GetSave();
    ASSERT_TRUE(save->lastCondition);
    EXPECT_EQ(save->lastCondition->sceneName, SceneName::TowerScene);
    EXPECT_EQ(save->stepIndex, 1);
    EXPECT_FALSE(save->isFinished);
}

TEST(StoryService, ResumesAtTheSavedStepAfterARestart) {
    struct Case {
        const char* name;
        int stepIndex;
        bool isFinished;
        // Index of the step to go back to when the saved step can't be resumed by itself; -1 means
        // there is none.
        int replayDependency;
        int expectedHeldIndex;
    };
    // The chapter is base, held, held. An unfinished index 2 resumes at 2; with a dependency of 1
    // it goes back to the held step 1. When step 2 was finished the chapter begins at 0, whose
    // base step completes at once, so the test again finds it held at 1.
    const Case cases[] = {
        {"unfinished step resumes", 2, false, -1, 2},
        {"replay dependency runs the named step first", 2, false, 1, 1},
        {"finished step starts the chapter again", 2, true, -1, 1},
    };
    for (const Case& c : cases) {
        StoryWorld world;
        auto resumed = Held();
        resumed->replayDependencyStepIndex = c.replayDependency;
        world.Add(Chapter("intro", {Base(), Held(), resumed}));
        // No step in this chapter has a condition, so the merge screen and the closed Ui group can
        // come from this saved condition alone.
        StepCondition saved{SceneName::MergeScreenScene, {{EInputType::EventSystem, EAlterAction::Block}}};
        // The intro is both promised and tracked here and still runs: being tracked doesn't stop a
        // chapter the save still owes.
        world.story->LoadSave({"intro", c.stepIndex, c.isFinished, saved, {"intro"}, {{"intro"}}}, 1);
        world.story->Run();
        world.Frame();
        EXPECT_EQ(world.story->state().stepIndex(), c.expectedHeldIndex) << c.name;
        EXPECT_EQ(world.scenes->loads, (std::vector<Core::Scenes::SceneName>{Core::Scenes::SceneName::MergeScreenScene}))
            << c.name << ": the saved condition's scene";
        EXPECT_EQ(world.gate->current[EInputGroup::Ui], EInputGroupState::Disabled) << c.name;
    }
}

TEST(StoryService, ARecordOfAnotherChapterIsDiscarded) {
    StoryWorld world;
    world.Add(Chapter("intro", {Held()}));
    world.Add(Chapter("other", {Base(), Held()}));
    // The saved position belongs to "other", but the intro is promised first. Index 1 must not
    // leak into the intro, which has just one step and begins at 0.
    world.story->LoadSave({"other", 1, false, std::nullopt, {"intro", "other"}, {}}, 1);
    world.story->Run();
    world.Frame();
    EXPECT_EQ(world.story->state().stepIndex(), 0);
    StoryWorld::Running().Release();
    EXPECT_EQ(world.story->state().chapterId(), "other");
    EXPECT_EQ(world.story->state().stepIndex(), 1) << "started fresh: the base step ran first";
}

TEST(StoryService, ACommittingStepSavesAndTheChapterIsNotRunAgain) {
    StoryWorld world;
    world.Add(Chapter("intro", {Base(std::nullopt, true), Held()}));
    world.story->LoadSave({std::nullopt, -1, true, std::nullopt, {"intro"}, {}}, 1);
    world.story->Run();
    world.Frame();
    // The save is asked for while the chapter is still held on its second step. The promise goes
    // at that moment, not when the chapter ends.
    EXPECT_EQ(world.save->reasons, (std::vector<ESaveLoadReason>{ESaveLoadReason::GrantReward}));
    EXPECT_FALSE(world.story->isAnyPromisedChapter());
    // A copy, taken mid-chapter as if the game had stopped here; the second world starts from it.
    const auto save = *world.story->GetSave();

    StoryWorld restarted;
    restarted.Add(Chapter("intro", {Base(std::nullopt, true), Held()}));
    restarted.story->LoadSave(save, 1);
    restarted.story->Run();
    EXPECT_TRUE(restarted.queue->eventQueue().empty());
    // The chapter is no longer promised, but the save tracks it. Enqueueing it again gives a task
    // that is already done and adds no event, so what it committed can't be run twice.
    EXPECT_TRUE(restarted.story->EnqueueChapter("intro").IsCompletedSuccessfully()) << "tracked from the save";
    EXPECT_TRUE(restarted.queue->eventQueue().empty());
}

TEST(StoryService, EnqueueingRules) {
    StoryWorld world;
    world.Add(Chapter("pot_unlock", {Held()}));
    // Before Run both ways of starting a chapter log a line and return a completed task, so a
    // caller awaiting it doesn't hang.
    EXPECT_TRUE(world.story->EnqueueChapter("pot_unlock").IsCompleted());
    EXPECT_EQ(testsupport::LogLinesWith("StoryService is not running. Cannot enqueue chapter."), 1);
    EXPECT_TRUE(world.story->RunChapterInline("pot_unlock").IsCompleted());
    EXPECT_EQ(testsupport::LogLinesWith("StoryService is not running. Cannot run chapter inline."), 1);

    world.story->LoadSave({}, 1);
    world.story->Run();
    task::Task<void> first = world.story->EnqueueChapter("pot_unlock");
    // The second request joins the first: the queue holds one event, and both tasks complete when
    // that single run ends.
    task::Task<void> again = world.story->EnqueueChapter("pot_unlock");
    EXPECT_EQ(world.queue->eventQueue().size(), 1u);
    EXPECT_EQ(testsupport::LogLinesWith("Chapter pot_unlock is already enqueued. Returning existing task."), 1);
    world.queue->HandlePreInitEvents();
    world.Frame();
    StoryWorld::Running().Release();
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(again.IsCompletedSuccessfully());

    // Forgetting a chapter also asks for a save, with reason None. Without it the next request
    // would find the chapter tracked and add no event.
    world.story->ForgetChapter("pot_unlock");
    EXPECT_EQ(world.save->reasons.back(), ESaveLoadReason::None);
    (void)world.story->EnqueueChapter("pot_unlock");
    EXPECT_EQ(world.queue->eventQueue().size(), 1u) << "forgotten chapters can run again";
}

TEST(StoryService, CommitCurrentChapterOnlySavesAPromisedChapter) {
    StoryWorld world;
    world.Add(Chapter("season", {Held()}));
    world.story->LoadSave({}, 1);
    world.story->Run();
    (void)world.story->RunChapterInline("season");
    // The inline chapter is held at its step already, with no queue or frame involved. It is not
    // among the promised ones, so committing it must request no save.
    world.story->CommitCurrentChapter();
    EXPECT_TRUE(world.save->reasons.empty()) << "an inline chapter is not promised";
    // Ends the inline chapter first, so that the queued one is the current chapter for the second
    // commit.
    StoryWorld::Running().Release();

    world.Add(Chapter("queued", {Held()}));
    (void)world.story->EnqueueChapter("queued");
    world.queue->HandlePreInitEvents();
    world.Frame();
    // Enqueueing made this chapter a promised one. The commit saves and takes the promise away
    // although its step is still held.
    world.story->CommitCurrentChapter();
    EXPECT_EQ(world.save->reasons, (std::vector<ESaveLoadReason>{ESaveLoadReason::GrantReward}));
    EXPECT_FALSE(world.story->isAnyPromisedChapter());
    StoryWorld::Running().Release();
}

TEST(StoryService, AChapterThatCannotRunFailsItsEventReleasesReadyAndStaysPromised) {
    struct Case {
        const char* name;
        std::optional<Story::StoryChapterData> intro;
    };
    // The test registry has no controller for this kind, so the chapter fails when the factory is
    // asked for one, after its base step has run.
    auto messenger = std::make_shared<Story::StepControllers::Data::MessengerStepData>();
    // The three failures come at different depths: before any step exists, while a controller is
    // being made, and inside a running step. They must look the same from outside.
    const Case cases[] = {
        {"missing from StoryConfig", std::nullopt},
        {"a step kind without a controller", Chapter("intro", {Base(), messenger})},
        {"a step body that throws", Chapter("intro", {Base(), Held(true)})},
    };
    for (const Case& c : cases) {
        StoryWorld world;
        if (c.intro) world.Add(*c.intro);
        world.Add(Chapter("next", {Held()}));
        world.story->LoadSave({std::nullopt, -1, true, std::nullopt, {"intro", "next"}, {}}, 1);
        // In the first case there is no step that could prepare, so ready has to come from the
        // failure itself. It must come once, not again when the next chapter starts.
        int ready = 0;
        world.story->Run([&] {
            ++ready;
            world.queue->HandlePreInitEvents();
        });
        world.Frame();
        EXPECT_GE(testsupport::LogLinesWith("[StoryService] Chapter 'intro' failed"), 1) << c.name;
        EXPECT_EQ(ready, 1) << c.name << ": the loading screen is released";
        world.Frame();
        EXPECT_EQ(world.story->state().chapterId(), "next") << c.name << ": the queue moved on";
        // A failure doesn't use up the promise, so the intro is tried again at the next start.
        // "next" is listed as well because it is still held.
        EXPECT_EQ(world.story->promisedChapters(), (std::vector<std::string>{"intro", "next"})) << c.name;
        // Finishes the held step so that it isn't left running when the next case builds its
        // world.
        StoryWorld::Running().Release();
    }
}

namespace {
// "intro" started again from `save` picks up at its held step and finishes there.
void ExpectTheNextStartResumesAtTheHeldStep(const Story::StoryService::SaveData& save) {
    StoryWorld restarted;
    restarted.Add(Chapter("intro", {Base(), Held()}));
    restarted.story->LoadSave(save, 1);
    restarted.story->Run();
    restarted.Frame();
    EXPECT_EQ(restarted.story->state().stepIndex(), 1);
    StoryWorld::Running().Release();
    EXPECT_FALSE(restarted.story->isAnyPromisedChapter());
}
} // namespace

TEST(StoryService, AFailedStepIsWhereTheNextStartResumes) {
    StoryWorld world;
    world.Add(Chapter("intro", {Base(), Held()}));
    world.story->LoadSave({std::nullopt, -1, true, std::nullopt, {"intro"}, {}}, 1);
    world.story->Run();
    world.Frame();
    // The step breaks after it has started. The chapter stops, but its position stays at step 1
    // and unfinished, unlike a step that completed.
    StoryWorld::Running().FailLater();
    EXPECT_FALSE(world.story->isChapterRunning());
    const auto save = *world.story->GetSave();
    EXPECT_EQ(save.chapterId, "intro");
    EXPECT_EQ(save.stepIndex, 1);
    EXPECT_FALSE(save.isFinished);

    ExpectTheNextStartResumesAtTheHeldStep(save);
}

TEST(StoryService, AStepCancelledByTheQuitReportsNothingAndResumesAtTheNextStart) {
    // The recent log lines are shared between tests, so a count of zero below needs them cleared
    // first.
    platform::Log::ClearRecent();
    StoryWorld world;
    world.Add(Chapter("intro", {Base(), Held()}));
    world.story->LoadSave({std::nullopt, -1, true, std::nullopt, {"intro"}, {}}, 1);
    world.story->Run();
    world.Frame();
    // Cancellation ends the chapter like a failure does, with the position kept, but must not be
    // logged as one. The frame after it lets any late report show up before the count.
    StoryWorld::Running().CancelLater();
    world.Frame();
    EXPECT_EQ(testsupport::LogLinesWith("Chapter 'intro' failed"), 0) << "nothing is reported";
    const auto save = *world.story->GetSave();
    EXPECT_EQ(save.chapterId, "intro");
    EXPECT_EQ(save.stepIndex, 1);
    EXPECT_FALSE(save.isFinished);

    ExpectTheNextStartResumesAtTheHeldStep(save);
}

TEST(StoryService, IndependentStepsUseTheirOwnConditionAndLeaveTheChapterAlone) {
    StoryWorld world;
    world.story->LoadSave({}, 1);
    world.story->Run();
    auto step = Held();
    step->id = "reward_room";
    // The step runs outside a chapter, so its scene and input rules come from this condition and
    // not from one carried along.
    step->setCondition(StepCondition{SceneName::MainScene, {}});
    StepMessages messages(world.broker);
    auto& started = messages.started;
    auto& completed = messages.completed;
    // The second argument allows the step to switch scenes. Even so no load may be seen, since
    // MainScene is the exception.
    task::Task<void> done = world.story->RunIndependentStep(step, true);
    EXPECT_TRUE(world.scenes->loads.empty()) << "MainScene is never loaded for a step";
    // The chapter state is what gets saved, so an independent step must leave it empty.
    EXPECT_FALSE(world.story->state().chapterId());
    EXPECT_TRUE(completed.empty());
    StoryWorld::Running().Release();
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    // There is no chapter to name, so the messages carry "IndependentStep" in the chapter's place.
    EXPECT_EQ(started, (std::vector<StoryStepStartedAnalyticMessage>{{"IndependentStep", "reward_room", "HeldStepController", false}}));
    EXPECT_EQ(completed, (std::vector<StoryStepCompletedAnalyticMessage>{{"IndependentStep", "reward_room", "HeldStepController"}}));

    // A null step gives a completed task and a log line, so awaiting it is harmless to the
    // caller's flow.
    EXPECT_TRUE(world.story->RunIndependentStep(nullptr).IsCompleted());
    EXPECT_EQ(testsupport::LogLinesWith("Step data is null, cannot run external step."), 1);
}

// A chore's room change asked for while the player is on the merge screen would
// find no tower to play it, and whatever awaits the step would wait for good.
TEST(StoryService, AnIndependentStepThatMayNotSwitchScenesPlaysOnceItsSceneIsUp) {
    using Core::Scenes::ESceneState;
    StoryWorld world;
    world.story->LoadSave({}, 1);
    world.story->Run();
    world.scenes->scene.SetValue({Core::Scenes::SceneName::MergeScreenScene, ESceneState::ContainerInitialized});
    auto step = Held();
    step->id = "reward_cleanup";
    step->setCondition(StepCondition{SceneName::TowerScene, {}});
    // With false the step may not load its scene. It has to watch the current scene and start when
    // the player gets there.
    task::Task<void> done = world.story->RunIndependentStep(step, false);
    EXPECT_TRUE(HeldStepController::running.empty()) << "nothing plays on the merge screen";

    // The scene's name matches already, but its container isn't ready. Both the name and the
    // ContainerInitialized state are needed before the step may start.
    world.scenes->scene.SetValue({Core::Scenes::SceneName::TowerScene, ESceneState::Loading});
    EXPECT_TRUE(HeldStepController::running.empty()) << "nor while the tower is still loading";
    world.scenes->scene.SetValue({Core::Scenes::SceneName::TowerScene, ESceneState::ContainerInitialized});
    // The step starts inside the scene change itself, with no frame in between.
    ASSERT_EQ(HeldStepController::running.size(), 1u);
    EXPECT_TRUE(world.scenes->loads.empty()) << "the step waits for the player; it loads no scene";
    StoryWorld::Running().Release();
    EXPECT_TRUE(done.IsCompletedSuccessfully());

    // On its scene already, a step plays at once; one still waiting when the
    // service goes ends cancelled, so what it presents stays promised.
    auto here = Held();
    here->setCondition(StepCondition{SceneName::TowerScene, {}});
    task::Task<void> atOnce = world.story->RunIndependentStep(here, false);
    ASSERT_EQ(HeldStepController::running.size(), 1u);
    StoryWorld::Running().Release();
    EXPECT_TRUE(atOnce.IsCompletedSuccessfully());

    world.scenes->scene.SetValue({Core::Scenes::SceneName::MergeScreenScene, ESceneState::ContainerInitialized});
    auto away = Held();
    away->setCondition(StepCondition{SceneName::TowerScene, {}});
    task::Task<void> waiting = world.story->RunIndependentStep(away, false);
    // The step never began, so its task must end as cancelled. Ending it as completed would tell
    // the awaiting code that the step had been shown.
    world.story->Dispose();
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_TRUE(HeldStepController::running.empty());
}

TEST(StoryServiceSave, JsonFormAndLoading) {
    Story::StoryServiceSave save{"intro", 2, false,
                                 StepCondition{SceneName::TowerScene, {{EInputType::EventSystem, EAlterAction::Unblock}}},
                                 {"intro", "tutorial_season_pass"}, {{"intro", "tutorial_season_pass"}}};
    const nlohmann::json json = save;
    // The scene and the action are written as numbers, the input type as its name: TowerScene is
    // 3, Unblock is 1 and the key is "EventSystem". Saves hold these values, so renumbering the
    // enums or renaming a type changes what they mean.
    EXPECT_EQ(json["lastCondition"], nlohmann::json::parse(R"({"sceneName":3,"inputAlterationData":{"EventSystem":1}})"));
    Story::StoryServiceSave back = json.get<Story::StoryServiceSave>();
    EXPECT_EQ(back.chapterId, "intro");
    EXPECT_EQ(back.stepIndex, 2);
    ASSERT_TRUE(back.lastCondition);
    EXPECT_EQ(back.lastCondition->inputAlterationData.at(EInputType::EventSystem), EAlterAction::Unblock);

    StoryWorld world;
    world.story->LoadSave(back, 1);
    EXPECT_EQ(world.story->promisedChapters(), (std::vector<std::string>{"intro"})) << "the season pass tutorial is dropped";
    // The loaded save stood at step 2 of the intro, yet a save taken before Run shows the values
    // of a story without a position.
    const auto fresh = *world.story->GetSave();
    EXPECT_FALSE(fresh.chapterId) << "no position before a chapter has started";
    EXPECT_EQ(fresh.stepIndex, -1);
    EXPECT_TRUE(fresh.isFinished);
    EXPECT_FALSE(fresh.lastCondition);

    // Missing fields are accepted. The promised list becomes empty, while the tracked one stays
    // absent, which can be told apart from an empty list.
    const auto empty = nlohmann::json::parse("{}").get<Story::StoryServiceSave>();
    EXPECT_TRUE(empty.promisedChapters.empty());
    EXPECT_FALSE(empty.trackedChapters);
}

// At quit the scene and project containers go first; the chapters queued
// behind the one the service cancels must not start on them.
TEST(StoryService, DisposingStartsNoChapterQueuedBehindTheRunningOne) {
    StoryWorld world;
    AddNewSaveChapters(world);
    StepMessages messages(world.broker);
    world.story->Run([] {});
    world.Frame();
    ASSERT_TRUE(world.story->isChapterRunning());
    platform::Log::ClearRecent();

    // The container goes before the service, so a chapter started from here on would have to build
    // its controllers from a disposed container.
    world.container.Dispose();
    world.story->Dispose();
    // Gives the queue the chance to move on to the next chapter, which is where a wrong start
    // would show.
    world.Frame();
    EXPECT_EQ(testsupport::LogLinesWith("[E]"), 0) << "no step is made from a disposed container";
    for (const StoryStepStartedAnalyticMessage& started : messages.started)
        EXPECT_EQ(started.chapterId, std::optional<std::string>("intro")) << "only the intro had begun";
    EXPECT_FALSE(world.story->isChapterRunning());
    // The cancelled intro and the chapters behind it remain owed for the next start.
    EXPECT_TRUE(world.story->isAnyPromisedChapter());
}

// A chapter still waiting at exit held the service from its own coroutine,
// and with it the static data and most of the project container.
TEST(StoryService, DisposingEndsTheRunningChapterQuietlySoTheServiceCanGo) {
    StoryWorld world;
    AddNewSaveChapters(world);
    int ready = 0;
    world.story->Run([&] { ++ready; });
    world.Frame();
    ASSERT_TRUE(world.story->isChapterRunning());
    ASSERT_EQ(ready, 1);
    // Watches the service without owning it, so it can show whether anything else still does.
    std::weak_ptr<Story::StoryService> service = world.story;
    platform::Log::ClearRecent();

    world.story->Dispose();
    world.Frame();
    EXPECT_FALSE(world.story->isChapterRunning());
    EXPECT_TRUE(world.story->isAnyPromisedChapter()) << "it stays promised and resumes at the next start";
    // Ready was given when the intro's held step prepared; disposal must not give it a second
    // time.
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(testsupport::LogLinesWith("[E]"), 0) << "ending with the service is no failure";
    // Drops the test world's own reference. Any owner left over, such as a coroutine still waiting
    // in the chapter, would keep the weak pointer from expiring.
    world.story.reset();
    EXPECT_TRUE(service.expired()) << "nothing of the chapter holds the service any more";
}

// The queue starts the next promised chapter as soon as the running one ends,
// also when the service's own end cancelled it: that chapter must not run on
// a service whose step factory's container is going down with the game.
TEST(StoryService, AChapterTheQueueStartsAfterTheServiceHasGoneDoesNotRun) {
    StoryWorld world;
    AddNewSaveChapters(world);
    world.story->Run();
    world.Frame();
    ASSERT_EQ(world.story->state().chapterId(), "intro");
    // Counted while the intro is held, so the comparison at the end sees just the switches made
    // after disposal.
    const size_t gateCalls = world.gate->calls.size();

    world.story->Dispose();
    // Several frames, so that the queue has time to work through the chapters behind the intro.
    // The chapter id still reading "intro" shows that none of them got as far as setting its own
    // state.
    world.Frame(3);
    EXPECT_EQ(world.story->state().chapterId(), "intro") << "the next chapter was not set up";
    EXPECT_TRUE(HeldStepController::running.empty()) << "the intro's step went with the service, and no step of the next was made";
    EXPECT_EQ(world.gate->calls.size(), gateCalls) << "nor did any step switch input";
}
