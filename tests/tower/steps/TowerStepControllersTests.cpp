/*
 * Runs the tower's story steps the way the story does: a step record picks a controller from the
 * registry, the controller is set up with the record and executed, and the test counts completions
 * and collects failure messages. Styling, cleanup and unlock steps are checked through the
 * requests they leave with a recording service, whose callbacks the test fires by hand. Intro and
 * camera steps work on the tower world itself, so those tests step its loop and look at the view
 * or the camera. Completions add up over the steps of one StepsRun, so later checks in a test
 * expect the running total.
 */
#include "tower/steps/TowerCameraFocusStepController.h"
#include "tower/steps/TowerCleanupStepController.h"
#include "tower/steps/TowerIntroStepController.h"
#include "tower/steps/TowerRoomUnlockStepController.h"
#include "tower/steps/TowerStepControllers.h"
#include "tower/steps/TowerStylingStepController.h"

#include "tower/model/ITowerService.h"
#include "tower/model/TowerStateData.h"
#include "tower/view/ITowerSceneView.h"
#include "tower/world/TowerWorld.h"

#include "core/input/IInteractionBlockerService.h"
#include "story/controllers/StepControllerRegistry.h"

#include "support/LogLines.h"

#include "platform/di/Container.h"
#include "platform/scene/Component.h"
#include "platform/task/CompletionSource.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Orchardy::Scripts;
using Story::StepControllers::StepControllerRegistry;
namespace StepData = Story::StepControllers::Data;

// Reports input as enabled and ignores changes, so no step is held up by blocked interaction.
class OpenGate final : public Core::Input::IInteractionBlockerService {
public:
    void SetInputGroupState(Core::Input::EInputGroup, Core::Input::EInputGroupState, std::string) override {}
    Core::Input::EInputGroupState nonUiCachedState() const override { return Core::Input::EInputGroupState::Enabled; }
};

// The tower service as the steps see it: requests recorded, unlock answered as set.
class RecordingTower final : public Tower::ITowerService {
public:
    // The three observables must exist for the interface, but nothing here emits on them: the
    // tests look at what a step asked for, not at who would react to it.
    rx::Observable<Tower::StyleChangeRequestData> onStyleChangeRequested() const override { return styleRequests.AsObservable(); }
    rx::Observable<Tower::RoomUnlockRequestData> onRoomUnlockRequested() const override { return unlockRequests.AsObservable(); }
    rx::Observable<Tower::StyleCleanupRequestData> onCleanupRequested() const override { return cleanupRequests.AsObservable(); }
    const rx::IReadOnlyReactiveProperty<std::shared_ptr<Tower::TowerStateData>>& towerStateData() const override { return state; }
    void RequestChangeStyle(Tower::StyleChangeRequestData request) override { style = std::move(request); }
    // The request is stored whatever the answer will be, so a refused unlock can be inspected as
    // well. Storing it also keeps its onComplete, which the test calls later to play the part of
    // the finished unlock.
    Tower::EUnlockRoomResult TryUnlockNewRoom(Tower::RoomUnlockRequestData request) override {
        unlock = std::move(request);
        return unlockResult;
    }
    void ChangeCharactersLocations(const std::string&, Tower::LocationType, const std::set<std::string>&) override {}
    void RequestCleanup(Tower::StyleCleanupRequestData request) override { cleanup = std::move(request); }

    Tower::EUnlockRoomResult unlockResult = Tower::EUnlockRoomResult::Success;
    // Empty until a step makes the request, which lets a test tell a missing request from one with
    // blank ids.
    std::optional<Tower::StyleChangeRequestData> style;
    std::optional<Tower::RoomUnlockRequestData> unlock;
    std::optional<Tower::StyleCleanupRequestData> cleanup;
    rx::Subject<Tower::StyleChangeRequestData> styleRequests;
    rx::Subject<Tower::RoomUnlockRequestData> unlockRequests;
    rx::Subject<Tower::StyleCleanupRequestData> cleanupRequests;
    rx::ReactiveProperty<std::shared_ptr<Tower::TowerStateData>> state;
};

// The tower's view as the intro step finds it in the scene: its intro ends when the test says.
class IntroView final : public platform::scene::Component, public Tower::ITowerSceneView {
public:
    void Setup() override {}
    task::Task<void> PlayTowerIntro() override {
        ++intros;
        return intro.task();
    }
    int intros = 0;
    // Holds the intro open. The task from PlayTowerIntro stays pending until the test sets a
    // result or an exception here.
    task::CompletionSource<void> intro;
};

// The shipped tower world on a phone screen, with the story's controllers made as the game makes them.
struct StepsRun {
    // Declared ahead of the container and so destroyed after it, which matters because the
    // container points at the scene manager inside this world.
    towerworld::TowerWorld tower{540, 960};
    std::shared_ptr<RecordingTower> service = std::make_shared<RecordingTower>();
    di::Container container;
    StepControllerRegistry registry = StepControllerRegistry::WithKnownKinds();
    int completions = 0;
    std::vector<std::string> failures;

    StepsRun() {
        tower.SetupCamera();
        container.BindInstance<Core::Input::IInteractionBlockerService>(std::make_shared<OpenGate>());
        container.BindInstance<Tower::ITowerService>(service);
        // The scene manager belongs to the world, so the shared pointer gets a deleter that does
        // nothing. The default one would delete an object that was not allocated on its own.
        container.BindInstance(std::shared_ptr<platform::scene::SceneManager>(&tower.screen.scenes, [](auto*) {}));
        container.Start(tower.screen.loop);
        // The tower's controllers join the registry's known kinds before a record is looked up;
        // Run depends on that.
        Tower::RegisterTowerStepControllers(registry);
    }

    // The controller the story would pick for the record, run to its end or its hold.
    std::shared_ptr<Story::StepControllers::IStepController> Run(std::shared_ptr<StepData::StepData> data) {
        // The id set here turns up in the failure and log texts the tests compare, such as
        // "TowerIntroStep chapter_0". The caller's own pointer to the record stays valid after
        // Run, since only this copy is moved on.
        data->id = "chapter_0";
        const StepControllerRegistry::Entry* entry = registry.Find(*data);
        EXPECT_TRUE(entry) << data->fullName();
        if (!entry) return nullptr;
        // The entry builds the controller from the container, so the bindings made in the
        // constructor have to be there first. Callers keep the returned pointer to the end of
        // their scope, so the controller is still alive when a stored callback fires.
        auto controller = entry->create(container);
        controller->Setup(std::move(data));
        controller->RunExecution([this] { ++completions; }, {}, {}, [this](std::exception_ptr error) {
            // An exception_ptr cannot be read directly, so it is thrown again to get at its
            // message.
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                failures.push_back(e.what());
            }
        });
        return controller;
    }
    platform::Vector3 camera() const { return tower.camera->node().position(); }
};

TEST(TowerSteps, EachKindHasItsControllerAndTheTowerRequestsCarryTheStepsIdsAndCallback) {
    StepsRun run;
    auto styling = std::make_shared<StepData::TowerStylingStepData>();
    styling->roomId = "Room_1";
    styling->clusterId = "R1_floor";
    auto stylingController = run.Run(styling);
    EXPECT_EQ(stylingController->typeName(), Tower::TowerStylingStepController::NAME);
    ASSERT_TRUE(run.service->style);
    EXPECT_EQ(run.service->style->roomId, "Room_1");
    EXPECT_EQ(run.service->style->clusterId, "R1_floor");
    EXPECT_EQ(run.completions, 0) << "the style flow has not called back";
    // The service does nothing on its own, so the step stays open until this call. It must then
    // count exactly one completion.
    run.service->style->onComplete();
    EXPECT_EQ(run.completions, 1);

    auto cleanup = std::make_shared<StepData::TowerCleanupStepData>();
    cleanup->roomId = "Room_1";
    // A single id set beside the list must not reach the request: only the two entries of
    // clusterIds are expected there.
    cleanup->clusterId = "unused";
    cleanup->clusterIds = {"R1_clutter", "R1_floor"};
    auto cleanupController = run.Run(cleanup);
    EXPECT_EQ(cleanupController->typeName(), Tower::TowerCleanupStepController::NAME);
    ASSERT_TRUE(run.service->cleanup);
    EXPECT_EQ(run.service->cleanup->roomId, "Room_1");
    EXPECT_EQ(run.service->cleanup->clusterIds, cleanup->clusterIds);
    // Still the styling step's completion; the cleanup adds its own only once its callback runs.
    EXPECT_EQ(run.completions, 1);
    run.service->cleanup->onComplete();
    EXPECT_EQ(run.completions, 2);
}

TEST(TowerSteps, ARoomStepEndsWhenTheUnlockCallsBackAtOnceWhenOpenAndFailsForAnUnknownRoom) {
    // One row per answer of the service, with the completions expected right after the run and
    // again after the callback and a few frames.
    struct Case {
        Tower::EUnlockRoomResult result;
        int completionsAtOnce;
        int completionsAfterCallback;
        bool fails;
    };
    // Success goes from 0 to 1 because the step waits for the unlock to be played. AlreadyUnlocked
    // is at 1 straight away and must stay there, as there is nothing to wait for. RoomNotFound
    // never completes and reports an error instead.
    const Case cases[] = {
        {Tower::EUnlockRoomResult::Success, 0, 1, false},
        {Tower::EUnlockRoomResult::AlreadyUnlocked, 1, 1, false},
        {Tower::EUnlockRoomResult::RoomNotFound, 0, 0, true},
    };
    for (const Case& c : cases) {
        // A new run for each row, so counters and failures start from zero.
        StepsRun run;
        run.service->unlockResult = c.result;
        auto room = std::make_shared<StepData::TowerRoomUnlockStepData>();
        room->roomId = "Room_2";
        auto controller = run.Run(room);
        ASSERT_TRUE(run.service->unlock);
        EXPECT_EQ(run.service->unlock->roomId, "Room_2");
        EXPECT_EQ(run.completions, c.completionsAtOnce) << static_cast<int>(c.result);
        // Only a successful unlock calls back; the other two answers have to settle without it.
        if (c.result == Tower::EUnlockRoomResult::Success) run.service->unlock->onComplete();
        // A few frames let a late failure arrive and would also expose a second completion.
        run.tower.screen.loop.Step(5);
        EXPECT_EQ(run.completions, c.completionsAfterCallback) << static_cast<int>(c.result);
        if (c.fails) {
            ASSERT_EQ(run.failures.size(), 1u);
            EXPECT_EQ(run.failures[0], "TowerRoomUnlockStep chapter_0: the tower has no room 'Room_2'");
        } else {
            EXPECT_TRUE(run.failures.empty()) << static_cast<int>(c.result);
        }
    }
}

TEST(TowerSteps, TheIntroStepEndsWithTheTowersIntroAndFailsWhereNoTowerViewStands) {
    {
        StepsRun run;
        // The world's own view stands in for the one the test drives.
        platform::scene::Object::DestroyImmediate(&run.tower.towerView->node());
        auto* view = run.tower.world->AddComponent<IntroView>();
        auto controller = run.Run(std::make_shared<StepData::TowerIntroStepData>());
        EXPECT_EQ(view->intros, 1);
        run.tower.screen.loop.Step(3);
        EXPECT_EQ(run.completions, 0) << "the intro is still playing";
        view->intro.TrySetResult();
        // The result is set outside the loop, and one frame lets the waiting step resume.
        run.tower.screen.loop.Step(1);
        EXPECT_EQ(run.completions, 1);
    }
    {
        StepsRun run;
        // Here nothing replaces the destroyed view, so the step must fail with a message rather
        // than wait for an intro that cannot start.
        platform::scene::Object::DestroyImmediate(&run.tower.towerView->node());
        auto controller = run.Run(std::make_shared<StepData::TowerIntroStepData>());
        run.tower.screen.loop.Step(3);
        EXPECT_EQ(run.completions, 0);
        ASSERT_EQ(run.failures.size(), 1u);
        EXPECT_EQ(run.failures[0], "TowerIntroStep chapter_0: no tower view in the loaded scenes; the intro cannot play");
    }
    {
        StepsRun run;
        platform::scene::Object::DestroyImmediate(&run.tower.towerView->node());
        auto* view = run.tower.world->AddComponent<IntroView>();
        auto controller = run.Run(std::make_shared<StepData::TowerIntroStepData>());
        // The step is already waiting when the intro breaks. The error has to travel through the
        // task to the failure callback with its message unchanged, and must not count as a
        // completion.
        view->intro.TrySetException(std::make_exception_ptr(std::runtime_error("intro broke")));
        run.tower.screen.loop.Step(1);
        EXPECT_EQ(run.completions, 0);
        EXPECT_EQ(run.failures, (std::vector<std::string>{"intro broke"})) << "a broken intro fails the step too";
    }
}

TEST(TowerSteps, ACameraStepMovesOntoItsTargetJumpsWhenImmediateAndTakesHalfASecondByDefault) {
    StepsRun run;
    auto jump = std::make_shared<StepData::TowerCameraFocusStepData>();
    jump->targetName = "Room_3";
    jump->isImmediately = true;
    auto jumping = run.Run(jump);
    run.tower.screen.loop.Step(1);
    EXPECT_EQ(run.completions, 1);
    const platform::Vector3 jumped = run.camera();
    // The camera is held within the tower's borders and may not reach the height of Room_3 itself,
    // so the check only asks that it is above Room_2.
    EXPECT_GT(jumped.y, run.tower.rooms["Room_2"]->node().position().y) << "up at the top room, within the borders";

    auto move = std::make_shared<StepData::TowerCameraFocusStepData>();
    move->targetName = "Room_1";
    auto moving = run.Run(move);
    int frames = 0;
    // The jump already counted one completion, so the move is over at two. The cap of 120 frames
    // is two seconds, four times the expected length.
    while (run.completions < 2 && frames < 120) {
        run.tower.screen.loop.Step(1);
        ++frames;
    }
    EXPECT_EQ(run.completions, 2);
    // At 60 frames a second half a second is 30 frames; a difference of up to two frames is
    // accepted.
    EXPECT_NEAR(frames / 60.0f, 0.5f, 2.0f / 60.0f) << "the default half second";
    EXPECT_LT(run.camera().y, jumped.y);
}

TEST(TowerSteps, ACameraStepWithoutItsTargetOrCameraIsReportedAndEndsWithoutAMove) {
    StepsRun run;
    const platform::Vector3 before = run.camera();
    // Matching log lines are counted before and after, so lines left by earlier steps do not
    // matter.
    const int missingTarget = testsupport::LogLinesWith("TowerCameraFocusStep: target 'Attic' not found. stepId=chapter_0");
    auto lost = std::make_shared<StepData::TowerCameraFocusStepData>();
    lost->targetName = "Attic";
    auto controller = run.Run(lost);
    EXPECT_EQ(run.completions, 1) << "at once";
    EXPECT_EQ(testsupport::LogLinesWith("TowerCameraFocusStep: target 'Attic' not found. stepId=chapter_0"), missingTarget + 1);
    // 40 frames are about 0.67 s, longer than the default half-second move, so a move started by
    // mistake would have shown by now.
    run.tower.screen.loop.Step(40);
    EXPECT_EQ(run.camera().x, before.x);
    EXPECT_EQ(run.camera().y, before.y);

    const int missingCamera =
        testsupport::LogLinesWith("TowerCameraFocusStep: TowerCameraController not found in scene. stepId=chapter_0");
    platform::scene::Object::DestroyImmediate(&run.tower.controller->node());
    run.tower.screen.loop.Step(1);
    auto orphan = std::make_shared<StepData::TowerCameraFocusStepData>();
    // Room_1 does exist, so the missing camera controller is the only reason left for the report.
    // The step still completes, and the story can go on.
    orphan->targetName = "Room_1";
    auto orphaned = run.Run(orphan);
    EXPECT_EQ(run.completions, 2);
    EXPECT_EQ(testsupport::LogLinesWith("TowerCameraFocusStep: TowerCameraController not found in scene. stepId=chapter_0"),
              missingCamera + 1);
}

} // namespace
