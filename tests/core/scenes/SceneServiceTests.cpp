/*
 * Pins down the order in which the scene service announces, loads and unloads scenes, and what
 * happens when loads and unloads overlap. Tests start a load or unload, step the loop until its
 * task ends or the frame budget is spent, then compare the journal and the current state. A
 * waiting load stays at Loaded until its scene's ready message arrives, and a waiting single load
 * also covers the screen and plays an opening. Loads begun from inside a state callback, and
 * scenes that stay silent, create the overlaps at a known moment.
 */
#include "SceneFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace scenestest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(SceneServiceTest, StartsOnTheBaseSceneWithNoState) {
    SceneServiceFixture f;
    EXPECT_EQ(f.service.currentScene().Value(), (SceneContext{SceneName::BaseScene, ESceneState::None}));
}

TEST(SceneServiceTest, FirstSingleLoadAnnouncesTheBaseSceneGoingThenLoadsOneFrameLater) {
    SceneServiceFixture f;
    // The second argument makes the load wait for the scene's ready message; the third makes it
    // additive, keeping the scenes already loaded.
    auto load = f.service.Load(SceneName::MainScene, false, false);

    // The old scene goes at once; nothing of the new one before the next frame.
    EXPECT_THAT(f.TakeJournal(), ElementsAre("(BaseScene, Unloading)", "SceneUnloadMessage { sceneName = BaseScene }"));
    f.StepUntilDone(load);

    ASSERT_TRUE(load.IsCompletedSuccessfully());
    // A load that does not wait writes ContainerInitialized ahead of the scene's own ready
    // message. In a waiting load the two come the other way round.
    EXPECT_THAT(f.TakeJournal(),
                ElementsAre("ScenePreloadMessage { sceneName = MainScene, isAdditive = False }", "(MainScene, Loading)",
                            "(MainScene, Loaded)", "(MainScene, ContainerInitialized)",
                            "SceneInitializedMessage { sceneName = MainScene }"));
    ASSERT_NE(f.manager.activeScene(), nullptr);
    EXPECT_EQ(f.manager.activeScene()->name(), "MainScene");
}

TEST(SceneServiceTest, WaitingTowerLoadCoversWaitsForTheReadyMessageAndTheOpening) {
    SceneServiceFixture f;
    f.StepUntilDone(f.service.Load(SceneName::MainScene, false, false));
    // Drops the entries of the preparing load, so the later check covers the tower load alone.
    f.TakeJournal();
    f.screen->holdOpenings = true;

    auto load = f.service.Load(SceneName::TowerScene, true, false);
    // Spends the full 20 frames, because the held opening keeps the task open. By then the ready
    // message has been sent, yet the state is still Loaded: ContainerInitialized is written only
    // after the opening.
    f.StepUntilDone(load);
    EXPECT_FALSE(load.IsCompleted()) << "the opening is still playing";
    EXPECT_EQ(f.service.currentScene().Value().state, ESceneState::Loaded);

    f.screen->ReleaseOpening();
    // No frame is stepped after the release, so finishing the opening must complete the load
    // directly.
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_THAT(f.TakeJournal(),
                ElementsAre("cover", "(MainScene, Unloading)", "SceneUnloadMessage { sceneName = MainScene }",
                            "ScenePreloadMessage { sceneName = TowerScene, isAdditive = False }", "(TowerScene, Loading)",
                            "(TowerScene, Loaded)", "SceneInitializedMessage { sceneName = TowerScene }", "open tower",
                            "(TowerScene, ContainerInitialized)"));
    // The single load replaced MainScene, leaving TowerScene alone.
    EXPECT_EQ(f.manager.sceneCount(), 1u);
}

TEST(SceneServiceTest, AdditiveLoadKeepsTheLoadedScenesAndAnnouncesNoUnload) {
    SceneServiceFixture f;
    f.StepUntilDone(f.service.Load(SceneName::MergeScreenScene, true, false));
    f.TakeJournal();

    // This load waits for the ready message like a single one, but being additive it brings
    // neither a cover nor an opening.
    auto load = f.service.Load(SceneName::MiniMergeScene, true, true);
    f.StepUntilDone(load);

    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_THAT(f.TakeJournal(),
                ElementsAre("ScenePreloadMessage { sceneName = MiniMergeScene, isAdditive = True }",
                            "(MiniMergeScene, Loading)", "(MiniMergeScene, Loaded)",
                            "SceneInitializedMessage { sceneName = MiniMergeScene }",
                            "(MiniMergeScene, ContainerInitialized)"));
    // Scenes are listed in the order they were loaded, so the added one comes second.
    ASSERT_EQ(f.manager.sceneCount(), 2u);
    EXPECT_EQ(f.manager.GetSceneAt(0)->name(), "MergeScreenScene");
    EXPECT_EQ(f.manager.GetSceneAt(1)->name(), "MiniMergeScene");
}

TEST(SceneServiceTest, UnloadAnnouncesThenRemovesTheScene) {
    SceneServiceFixture f;
    f.StepUntilDone(f.service.Load(SceneName::MergeScreenScene, false, false));
    f.StepUntilDone(f.service.Load(SceneName::MiniMergeScene, false, true));
    f.TakeJournal();

    auto unload = f.service.Unload(SceneName::MiniMergeScene);
    // Both announcements are out before any frame runs, so listeners hear of the unload before the
    // task has completed.
    EXPECT_THAT(f.journal, ElementsAre("(MiniMergeScene, Unloading)", "SceneUnloadMessage { sceneName = MiniMergeScene }"));
    f.StepUntilDone(unload);

    ASSERT_TRUE(unload.IsCompletedSuccessfully());
    // The current scene remains the unloaded one; it does not fall back to MergeScreenScene,
    // although that is still loaded.
    EXPECT_EQ(f.service.currentScene().Value(), (SceneContext{SceneName::MiniMergeScene, ESceneState::Unloaded}));
    EXPECT_EQ(f.manager.GetSceneByName("MiniMergeScene"), nullptr);
    EXPECT_NE(f.manager.GetSceneByName("MergeScreenScene"), nullptr);
}

TEST(SceneServiceTest, LoadOfTheCurrentSceneNameEndsAtOnceWhateverItsState) {
    SceneServiceFixture f;
    // Optional because the inner task only comes into being inside the state callback; it also
    // serves as the flag that stops a second inner load.
    std::optional<task::Task<void>> whileLoading;
    rx::Disposable watch = f.service.currentScene().AsObservable().Subscribe([&](const SceneContext& c) {
        if (c.state == ESceneState::Loading && !whileLoading) whileLoading = f.service.Load(SceneName::MainScene, true, false);
    });
    auto first = f.service.Load(SceneName::MainScene, false, false);
    f.StepUntilDone(first);
    ASSERT_TRUE(whileLoading.has_value());
    // The inner load asked to wait for the ready message but is complete all the same: MainScene
    // was already the current name, even though it was only Loading.
    EXPECT_TRUE(whileLoading->IsCompletedSuccessfully());
    EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "(MainScene, Loading)"), 1) << "nothing loaded twice";

    f.StepUntilDone(f.service.Unload(SceneName::MainScene));
    f.TakeJournal();
    // Unload leaves MainScene as the current name with the state Unloaded. A load of that name
    // therefore ends at once, writes nothing to the journal and leaves the state as it is.
    auto afterUnload = f.service.Load(SceneName::MainScene, false, false);
    EXPECT_TRUE(afterUnload.IsCompletedSuccessfully()) << "after it was unloaded";
    EXPECT_THAT(f.journal, IsEmpty());
    EXPECT_EQ(f.service.currentScene().Value(), (SceneContext{SceneName::MainScene, ESceneState::Unloaded}));
}

TEST(SceneServiceTest, ReadyMessageOfAnotherSceneDoesNotEndTheWait) {
    SceneServiceFixture f;
    // Must be set before the load, since the installer runs while the scene is being built.
    f.NeverReady(SceneName::TowerScene);
    auto load = f.service.Load(SceneName::TowerScene, true, false);
    f.StepUntilDone(load);
    ASSERT_EQ(f.service.currentScene().Value().state, ESceneState::Loaded);

    // The wait compares the scene in the message, so a ready message for MergeScreenScene leaves
    // the tower load open.
    f.broker.Publish(SceneInitializedMessage(SceneName::MergeScreenScene));
    EXPECT_FALSE(load.IsCompleted());

    f.broker.Publish(SceneInitializedMessage(SceneName::TowerScene));
    // The load completes within Publish, without another frame, because the fake screen's opening
    // finishes at once when it is not held.
    EXPECT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(f.service.currentScene().Value().state, ESceneState::ContainerInitialized);
}

// A load whose ready-wait is cancelled by a newer single load ends there:
// no opening for its scene and no state written over the newer scene's.
TEST(SceneServiceTest, LoadOvertakenWhileWaitingForItsSceneEndsWithoutTouchingTheNewerState) {
    SceneServiceFixture f;
    f.NeverReady(SceneName::TowerScene);
    auto tower = f.service.Load(SceneName::TowerScene, true, false);
    f.StepUntilDone(tower);
    ASSERT_EQ(f.service.currentScene().Value(), (SceneContext{SceneName::TowerScene, ESceneState::Loaded}));
    f.TakeJournal();

    auto merge = f.service.Load(SceneName::MergeScreenScene, true, false);
    // Checked before any step: starting the newer load is itself enough to end the older one's
    // wait, and the older task ends as a success, not as cancelled or faulted.
    EXPECT_TRUE(tower.IsCompletedSuccessfully()) << "the overtaken load ends quietly";
    f.StepUntilDone(merge);

    ASSERT_TRUE(merge.IsCompletedSuccessfully());
    // The exact list also proves what is absent: there is no "open tower" and no (TowerScene,
    // ContainerInitialized).
    EXPECT_THAT(f.TakeJournal(),
                ElementsAre("cover", "(TowerScene, Unloading)", "SceneUnloadMessage { sceneName = TowerScene }",
                            "ScenePreloadMessage { sceneName = MergeScreenScene, isAdditive = False }",
                            "(MergeScreenScene, Loading)", "(MergeScreenScene, Loaded)",
                            "SceneInitializedMessage { sceneName = MergeScreenScene }", "open merge",
                            "(MergeScreenScene, ContainerInitialized)"));
    // A late ready message of the old scene changes nothing either.
    f.broker.Publish(SceneInitializedMessage(SceneName::TowerScene));
    EXPECT_EQ(f.service.currentScene().Value(),
              (SceneContext{SceneName::MergeScreenScene, ESceneState::ContainerInitialized}));
}

// A newer load starts while the engine still builds the older one's scene;
// when the engine finishes, the older load must not report its scene
// Loaded: it is already going.
TEST(SceneServiceTest, LoadOvertakenBeforeTheEngineFinishedWritesNoMoreState) {
    SceneServiceFixture f;
    std::optional<task::Task<void>> tower;
    // Starting the tower load from the callback for (MainScene, Loading) places it between the
    // request for MainScene and the end of its build. The check on tower keeps it to one such
    // load.
    rx::Disposable watch = f.service.currentScene().AsObservable().Subscribe([&](const SceneContext& c) {
        if (c == SceneContext{SceneName::MainScene, ESceneState::Loading} && !tower)
            tower = f.service.Load(SceneName::TowerScene, false, false);
    });
    auto main = f.service.Load(SceneName::MainScene, false, false);
    f.StepUntilDone(main);
    // The callback ran during the main load, so the task must exist before it is dereferenced.
    ASSERT_TRUE(tower.has_value());
    f.StepUntilDone(*tower);

    ASSERT_TRUE(main.IsCompletedSuccessfully());
    ASSERT_TRUE(tower->IsCompletedSuccessfully());
    std::vector<std::string> journal = f.TakeJournal();
    auto unloading = std::find(journal.begin(), journal.end(), "(MainScene, Unloading)");
    // Also guards the loop below, since std::next may not be applied to the end iterator.
    ASSERT_NE(unloading, journal.end());
    for (auto it = std::next(unloading); it != journal.end(); ++it)
        EXPECT_EQ(it->find("(MainScene"), std::string::npos) << *it;
    EXPECT_EQ(f.service.currentScene().Value(), (SceneContext{SceneName::TowerScene, ESceneState::ContainerInitialized}));
    EXPECT_EQ(f.manager.activeScene()->name(), "TowerScene");
}

// Unloading another scene (the additive board) while a load runs lets that
// load finish; unloading the very scene a load waits for ends its wait.
TEST(SceneServiceTest, UnloadEndsOnlyAWaitForItsOwnScene) {
    struct Case {
        const char* name;
        SceneName unloaded;
        bool loadStillFinishes;
    };
    // Unloading MiniMergeScene leaves the tower load waiting, and the ready message then finishes
    // it. Unloading TowerScene ends the wait, and the same message comes too late to matter.
    const Case cases[] = {{"another scene", SceneName::MiniMergeScene, true},
                          {"the waited scene", SceneName::TowerScene, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneServiceFixture f;
        // Keeps the tower load waiting until the test publishes the ready message itself, so the
        // unload is sure to fall within the wait.
        f.NeverReady(SceneName::TowerScene);
        auto board = f.service.Load(SceneName::MiniMergeScene, false, true);
        f.StepUntilDone(board);
        auto tower = f.service.Load(SceneName::TowerScene, true, false);
        f.StepUntilDone(tower);
        ASSERT_EQ(f.service.currentScene().Value(), (SceneContext{SceneName::TowerScene, ESceneState::Loaded}));

        auto unload = f.service.Unload(c.unloaded);
        f.StepUntilDone(unload);
        // For "another scene" loadStillFinishes is true, so the task must still be open here; for
        // "the waited scene" it is false and the task must have ended.
        EXPECT_EQ(tower.IsCompleted(), !c.loadStillFinishes) << "an unrelated unload leaves the wait running";
        f.broker.Publish(SceneInitializedMessage(SceneName::TowerScene));
        f.StepUntilDone(tower);
        // The task succeeds in both cases, so success alone does not show that the scene became
        // ready; the state checked below tells them apart.
        ASSERT_TRUE(tower.IsCompletedSuccessfully());
        const SceneContext finished{SceneName::TowerScene, ESceneState::ContainerInitialized};
        // In the first case the message moves the state on to (TowerScene, ContainerInitialized).
        // In the second the ended load must not write that state.
        EXPECT_EQ(f.service.currentScene().Value() == finished, c.loadStillFinishes);
    }
}

TEST(SceneServiceTest, FailedEngineLoadFailsTheTaskAndKeepsTheLastState) {
    SceneServiceFixture f;
    // The exception is thrown while the scene is being built, so it reaches the service through
    // the engine's load and not from the Load call itself.
    f.registry.SetInstaller(SceneName::TowerScene,
                            [](SceneInstallContext&) { throw std::runtime_error("broken tower"); });
    auto load = f.service.Load(SceneName::TowerScene, true, false);
    f.StepUntilDone(load);

    ASSERT_TRUE(load.IsFaulted());
    // The installer's exception keeps its type on the way to the task, and Result throws it again.
    EXPECT_THROW(load.Result(), std::runtime_error);
    // The state is not rolled back after a failure: it stays at Loading for TowerScene, the last
    // one written before the build broke.
    EXPECT_EQ(f.service.currentScene().Value(), (SceneContext{SceneName::TowerScene, ESceneState::Loading}));
}

} // namespace
