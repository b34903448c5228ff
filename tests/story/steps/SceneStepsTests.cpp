/*
 * Drives story steps written as JSON through a StepsWorld and checks when they end and what they
 * asked of the fakes behind them. A test loads its steps as chapter "c", runs the story, then
 * moves it on by hand: it completes a chore, sets a scene, answers a request or steps frames.
 * Steps are known by chapter and zero-based position, so "c_1" is the second. Some effects are
 * checked straight after the call that causes them, others after a few frames, where a step has to
 * resume from an awaited task.
 */
#include "StepsWorld.h"

#include "story/steps/scene/SceneStepsData.h"

#include <gtest/gtest.h>

using namespace stepstest;
using Orchardy::Scripts::Core::Input::EInputGroup;
using Orchardy::Scripts::Core::Input::EInputGroupState;
using Orchardy::Scripts::Core::Scenes::ESceneState;
using Orchardy::Scripts::Core::Scenes::SceneName;

namespace {

// Puts a plain step after the given ones, so the chapter still has somewhere to go when the tested
// step ends. The start of that plain step shows that the story moved on.
std::string Then(const std::string& step) { return step + R"(, {"type": "BaseStep"})"; }
// Stops the chapter until the test calls Complete("hold_0"), which gives it time to change the
// fakes between two steps.
const char* const HOLD = R"({"type": "ChoreStep", "expectedDayId": "hold"})";

TEST(SceneSwitchStep, ModesLoadWaitOrOnlyStartTheLoad) {
    struct Case {
        const char* step;
        // The wait flag the load should carry: ContainerInitialized asks the scene service to wait
        // for initialisation, Loaded does not.
        bool isWaitSceneInit;
        bool endsBeforeTheLoad;
    };
    // The first case gives no mode and acts as a load that is waited for. Scenes and states may be
    // written by name or number: scene 2 is MergeScreenScene, and state 3 gives the same wait flag
    // as ContainerInitialized.
    for (const Case& c : {Case{R"({"type": "SceneSwitchStep", "sceneName": "MergeScreenScene", "sceneState": "ContainerInitialized"})", true, false},
                          Case{R"({"type": "SceneSwitchStep", "sceneName": 2, "sceneState": "Loaded", "mode": "LoadAndWait"})", false, false},
                          Case{R"({"type": "SceneSwitchStep", "sceneName": "MergeScreenScene", "sceneState": 3, "mode": "StartLoad"})", false, true}}) {
        SCOPED_TRACE(c.step);
        StepsWorld world;
        world.LoadSteps(std::string(HOLD) + ", " + Then(c.step));
        world.Run();
        // Set after Run, so the chapter's own scene has already loaded at once and the step's load
        // is the one held open.
        world.scenes->holdLoads = true;
        world.progress->Complete("hold_0");
        ASSERT_EQ(world.scenes->loads.size(), 2u) << "the chapter's own scene, then the step's";
        const Scenes::LoadCall& load = world.scenes->loads.back();
        EXPECT_EQ(load.name, SceneName::MergeScreenScene);
        EXPECT_EQ(load.isWaitSceneInit, c.isWaitSceneInit);
        EXPECT_FALSE(load.additive);
        // Frames alone must not end a load that is waited for; only StartLoad may have completed
        // c_1 and started c_2 by now.
        world.Frame(3);
        EXPECT_EQ(world.Completed("c_1"), c.endsBeforeTheLoad);
        EXPECT_EQ(world.Started("c_2"), c.endsBeforeTheLoad) << "StartLoad: the next step runs while the scene loads";
        world.scenes->FinishLoad();
        world.Frame(2);
        EXPECT_TRUE(world.Completed("c_1"));
    }
}

TEST(SceneSwitchStep, WaitEndsOnTheSceneAndStateIncludingTheCurrentOne) {
    StepsWorld world;
    world.LoadSteps(Then(R"({"type": "SceneSwitchStep", "sceneName": "TowerScene", "sceneState": "ContainerInitialized", "mode": 1},
                           {"type": "SceneSwitchStep", "sceneName": "MergeScreenScene", "sceneState": "Loaded", "mode": "Wait"})"));
    world.Run();
    EXPECT_TRUE(world.Completed("c_0")) << "the tower is current and initialised";
    // The right scene in too early a state is not enough. The Loaded value then ends the step
    // within SetValue itself, so no frame is stepped here.
    world.scenes->scene.SetValue({SceneName::MergeScreenScene, ESceneState::Loading});
    EXPECT_FALSE(world.Completed("c_1"));
    world.scenes->scene.SetValue({SceneName::MergeScreenScene, ESceneState::Loaded});
    EXPECT_TRUE(world.Completed("c_1"));
    EXPECT_EQ(world.scenes->loads.size(), 1u) << "waiting loads nothing";
}

TEST(SceneSwitchStep, AnUnknownModeIsReportedAndTheStepEnds) {
    // Created before the world, so the sink already listens while the world is built and is
    // removed after the world is gone.
    LogLines log;
    StepsWorld world;
    world.LoadSteps(Then(R"({"type": "SceneSwitchStep", "sceneName": "MergeScreenScene", "mode": 7})"));
    world.Run();
    EXPECT_TRUE(world.Completed("c_0"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "SceneSwitchStepController: Unknown mode 7"));
    EXPECT_EQ(world.scenes->loads.size(), 1u);
}

// The HUD shows again only once every hider a step added is removed.
TEST(UiVisibilityStep, HidersByNameAndEachStepEndsWhenTheHudHasAnswered) {
    StepsWorld world;
    std::vector<Orchardy::Scripts::Core::UiVisibilityRequest> requests;
    rx::Disposable listening = world.hud->onUiVisibilityRequest().Subscribe(
        [&](const Orchardy::Scripts::Core::UiVisibilityRequest& r) { requests.push_back(r); });
    // By position: c_0 and c_1 add the hiders a and b, c_2 removes a because isVisible counts as
    // true when left out, c_3 holds, and c_4 removes b.
    world.LoadSteps(Then(R"({"type": "UiVisibilityStepData", "sourceId": "a", "isVisible": false, "isInstant": true},
                           {"type": "UiVisibilityStepData", "sourceId": "b", "isVisible": false},
                           {"type": "UiVisibilityStepData", "sourceId": "a"},
                           )" + std::string(HOLD) + R"(,
                           {"type": "UiVisibilityStepData", "sourceId": "b"})"));
    world.Run();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].isVisible);
    EXPECT_TRUE(requests[0].isInstant);
    EXPECT_FALSE(world.Completed("c_0")) << "until the HUD has hidden";
    // One answer lets three steps end. Adding b and dropping a both leave the HUD hidden, so
    // neither sends a request that would need its own answer.
    requests[0].completionSource.TrySetResult();
    world.Frame(2);
    EXPECT_TRUE(world.Completed("c_2"));
    EXPECT_TRUE(world.hud->isControlled()) << "b still hides it";
    EXPECT_EQ(requests.size(), 1u);
    // Removing b takes the hiders from one to none, which sends the second request; c_4 then waits
    // for its answer.
    world.progress->Complete("hold_0");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[1].isVisible);
    EXPECT_FALSE(world.Completed("c_4"));
    requests[1].completionSource.TrySetResult();
    world.Frame(2);
    EXPECT_TRUE(world.Completed("c_4"));
    EXPECT_FALSE(world.hud->isControlled());
}

TEST(UiVisibilityStep, WithoutASourceItIsReportedAndTheHudIsLeftAlone) {
    LogLines log;
    StepsWorld world;
    world.LoadSteps(Then(R"({"type": "UiVisibilityStepData", "isVisible": false})"));
    world.Run();
    EXPECT_TRUE(world.Completed("c_0"));
    EXPECT_FALSE(world.hud->isControlled());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "UiVisibilityStepController.Execute: sourceId is null or empty"));
}

TEST(InteractionStep, SetsBothInputGroupsOverTheCondition) {
    struct Case {
        const char* fields;
        EInputGroupState ui;
        EInputGroupState nonUi;
    };
    // With nothing given both groups are enabled. In the last case the condition says Unblock
    // while the field says false, and the field wins: non-UI input ends up disabled.
    for (const Case& c : {Case{"", EInputGroupState::Enabled, EInputGroupState::Enabled},
                          Case{R"(, "isUiEnabled": false)", EInputGroupState::Disabled, EInputGroupState::Enabled},
                          Case{R"(, "isNonUiEnabled": false, "condition": {"inputAlterationData": {"Interaction": "Unblock"}})",
                               EInputGroupState::Enabled, EInputGroupState::Disabled}}) {
        SCOPED_TRACE(c.fields);
        StepsWorld world;
        // The fields are spliced in behind the type, so a non-empty one has to start with its own
        // comma.
        world.LoadSteps(std::string(R"({"type": "InteractionStep")") + c.fields + "}");
        world.Run();
        EXPECT_TRUE(world.Completed("c_0"));
        // The last step of its chapter, so what it set is what the player is left with.
        EXPECT_EQ(world.gate->current.at(EInputGroup::Ui), c.ui);
        EXPECT_EQ(world.gate->current.at(EInputGroup::NonUi), c.nonUi);
    }
}

TEST(IntroStep, PreparesWhenTheComicsOpenAndEndsWhenTheyClose) {
    StepsWorld world;
    world.LoadSteps(Then(R"({"type": "IntroStep"})"));
    world.Run();
    EXPECT_EQ(world.progress->introsShown, 1);
    world.progress->introCompleted.OnNext({});
    EXPECT_FALSE(world.Completed("c_0")) << "a close before the window opened is not this step's";
    world.progress->introOpened.TrySetResult();
    // These frames let the step resume from the opening and begin to listen for the close, so the
    // second OnNext counts where the first did not.
    world.Frame(2);
    EXPECT_FALSE(world.Completed("c_0"));
    world.progress->introCompleted.OnNext({});
    EXPECT_TRUE(world.Completed("c_0"));
}

TEST(MessengerStep, PlaysItsScenarioUntilThePresentingSceneIsDone) {
    StepsWorld world;
    world.scenarios["intro_arrival"].id = "intro_arrival";
    std::vector<Orchardy::Scripts::Story::Messenger::StoryRequest> requests;
    // Subscribed before the run: with nobody listening, the step would log a warning and end at
    // once.
    rx::Disposable presenting = world.messenger->onStoryRequested().Subscribe(
        [&](const Orchardy::Scripts::Story::Messenger::StoryRequest& r) { requests.push_back(r); });
    world.LoadSteps(Then(R"({"type": "MessengerStep", "scenarioId": "intro_arrival"})"));
    world.Run();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].scenario.id, "intro_arrival");
    world.Frame(5);
    EXPECT_FALSE(world.Completed("c_0"));
    requests[0].completionSource.TrySetResult();
    world.Frame(2);
    EXPECT_TRUE(world.Completed("c_0"));
}

TEST(MessengerStep, AnUnknownScenarioOrNoPresentingSceneEndsTheStepAtOnce) {
    LogLines log;
    StepsWorld world;
    world.scenarios["intro_arrival"].id = "intro_arrival";
    // The first scenario is not in the map; the second is, but this test does not subscribe to
    // requests. Both steps end by themselves, so c_1 completes without an answer.
    world.LoadSteps(R"({"type": "MessengerStep", "scenarioId": "nowhere"},
                       {"type": "MessengerStep", "scenarioId": "intro_arrival"},
                       {"type": "BaseStep"})");
    world.Run();
    world.Frame(2);
    EXPECT_TRUE(world.Completed("c_1"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Configs doesn't contain story with id: nowhere"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "'intro_arrival' is not shown"));
}

TEST(FeatureWindowSteps, OpenClaimAndCloseTheLoginRewardsAndOpenTheSeasonPass) {
    StepsWorld world;
    world.LoadSteps(R"({"type": "LoginRewardsOpenWindowStep"},
                       {"type": "LoginRewardsClaimTodayStep", "commitChapter": false},
                       {"type": "LoginRewardsCloseWindowStep"},
                       {"type": "SeasonPassOpenMainWindowStep", "openSource": "badge_click"},
                       {"type": "SeasonPassOpenMainWindowStep"},
                       {"type": "BaseStep"})");
    world.Run({"c", "next"});
    EXPECT_EQ(world.loginRewards->calls, (std::vector<std::string>{"open tutorial"})) << "an empty source is \"tutorial\"";
    // The fake makes a new completion source on each call, so the result has to be set after the
    // step has asked. The same goes for claimed and closed below.
    world.loginRewards->opened.TrySetResult();
    world.Frame(2);
    EXPECT_EQ(world.loginRewards->calls.back(), "claim");
    EXPECT_EQ(world.story->promisedChapters(), (std::vector<std::string>{"next"})) << "committed before the claim is shown";
    ASSERT_FALSE(world.saves->reasons.empty());
    EXPECT_FALSE(world.Completed("c_1"));
    world.loginRewards->claimed.TrySetResult();
    world.Frame(2);
    EXPECT_EQ(world.loginRewards->calls.back(), "close");
    world.loginRewards->closed.TrySetResult();
    world.Frame(2);
    // Once the window is closed, both season pass steps finish within the same two frames, as that
    // fake returns finished tasks.
    EXPECT_TRUE(world.Completed("c_4"));
    EXPECT_EQ(world.seasonPass->sources, (std::vector<std::string>{"badge_click", "tutorial"}));
}

TEST(FeatureWindowSteps, AClaimWithTodayClaimedEndsAtOnceAndStillCommits) {
    StepsWorld world;
    world.loginRewards->claimedAlready = true;
    world.loginRewards->windowOpen = false;
    world.LoadSteps(Then(R"({"type": "LoginRewardsCloseWindowStep"})"));
    world.Run();
    EXPECT_TRUE(world.Completed("c_0")) << "a closed window ends the closing step at once";
    world.loginRewards->windowOpen = true;
    // Replaces chapter "c" in the shared chapters. NewStory then puts a service without the first
    // one's progress in its place.
    world.LoadSteps(Then(R"({"type": "LoginRewardsClaimTodayStep"})"));
    world.NewStory();
    world.Run({"c"});
    EXPECT_TRUE(world.Completed("c_0"));
    EXPECT_TRUE(world.story->promisedChapters().empty());
}

// Nothing would present the claim, so it is left for the window to offer later.
TEST(FeatureWindowSteps, WithoutAnOpenWindowTheClaimIsNotMadeButTheChapterIsCommitted) {
    LogLines log;
    StepsWorld world;
    world.loginRewards->windowOpen = false;
    world.LoadSteps(Then(R"({"type": "LoginRewardsClaimTodayStep"})"));
    world.Run({"c", "next"});
    EXPECT_TRUE(world.Completed("c_0"));
    // The missing window keeps the claim from being asked for at all, yet the step ends and only
    // "next" remains promised.
    EXPECT_TRUE(world.loginRewards->calls.empty());
    EXPECT_EQ(world.story->promisedChapters(), (std::vector<std::string>{"next"}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "today is not claimed"));
}

} // namespace
