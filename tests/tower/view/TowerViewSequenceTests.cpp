/*
 * Follows the tower view's longer flows, namely unlocking, story scenes, the intro, style changes
 * and cleanups, step by step through simulated time. A flow starts from a service call or a
 * published story, takes the display, the window canvas and the input for itself, and gives them
 * back at its end. The tests read this from the recorded blocker calls, the canvas, the display
 * and the log. The later tests cut a flow short, by destroying the view or by making a step fail,
 * and expect everything to be given back without the callback running.
 */
#include "tower/view/TowerViewWorld.h"

#include "tower/clusters/TowerStyleSubmittedAnalyticMessage.h"
#include "tower/walls/TowerRoomLockedView.h"

#include "platform/rx/MessageBroker.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

namespace {

using namespace towerviewtest;
using platform::Vector2;

// Taken from the view itself, so the tests compare blocker calls with the very source string the
// unlock flow uses.
constexpr const char* kUnlock = TowerView::kUnlockSource;

// Comes loaded and set up. Request() starts the unlock and UntilAwaitingTap() then runs it up to
// the wall. The callback captures this object, so the world must stay alive while the flow can
// still call back.
struct UnlockWorld : TowerViewWorld {
    int called = 0;
    bool lockedInCallback = false;

    UnlockWorld() { LoadAndSetUp(); }
    // A failed ASSERT leaves only this function; the calling test carries on from the next line.
    void Request() {
        ASSERT_EQ(service->TryUnlockNewRoom({"Room_2",
                                             [this] {
                                                 ++called;
                                                 // The lock is read at the moment of the call. Once
                                                 // the flow has ended the record shows only the final
                                                 // state, and the order of the two steps could no
                                                 // longer be told.
                                                 lockedInCallback = RoomRecord("Room_2").isLocked;
                                             }}),
                  EUnlockRoomResult::Success);
    }
    // Camera on the room, wall ready, cracked and waiting for its tap.
    // The crack plays for a while before the wall listens.
    void UntilAwaitingTap() { Seconds(0.5 + 1.2 + 2); }
    Vector2 Wall() { return rooms["Room_2"]->GetCameraAnchorPosition(); }
    // Searches from the newest call back and skips other input groups, so a later block on another
    // group does not hide the last one on the interface. Gives a value-initialised tuple if there
    // was none.
    std::tuple<EInputGroup, EInputGroupState, std::string> LastUi() const {
        for (auto it = blocker->calls.rbegin(); it != blocker->calls.rend(); ++it)
            if (std::get<0>(*it) == EInputGroup::Ui) return *it;
        return {};
    }
};

TEST(TowerViewUnlockTest, OnlyATapOnTheCrackedWallUnlocksAndTheCallbackRunsBeforeTheLockClears) {
    UnlockWorld world;
    world.Request();
    // A single frame is enough: the flow takes the display, the canvas and the input before the
    // camera has had time to travel.
    world.screen.loop.Step(1);
    EXPECT_FALSE(world.display.shown);
    EXPECT_FALSE(world.windowCanvas->blocksRaycasts);
    EXPECT_EQ(world.LastUi(), std::make_tuple(EInputGroup::Ui, EInputGroupState::Disabled, std::string(kUnlock)));
    EXPECT_FALSE(world.interaction->enabled());

    world.UntilAwaitingTap();
    ASSERT_TRUE(world.interaction->enabled()) << "the tap must reach the wall";
    // Kept for an exact comparison after the gestures below, where even a slight drift of the
    // camera would fail the test.
    const Vector2 at = world.CameraAt();
    const float size = world.CameraSize();
    EXPECT_NEAR(at.y, world.RoomCentre("Room_2").y, 0.01f);

    // A drag, a pinch and a hold do nothing while the wall waits.
    auto& b = world.backend;
    const Vector2 start = world.ToScreen({0, 8});
    b.FingerDown(1, start).NextFrame();
    // Eight moves of 20 pixels each, 160 in all, along one axis.
    for (int i = 1; i <= 8; ++i) b.FingerMove(1, {start.x, start.y - 20.0f * i}).NextFrame();
    b.FingerUp(1).NextFrame();
    b.FingerDown(1, world.ToScreen({-1, 8.5f})).NextFrame().FingerDown(2, world.ToScreen({1, 8.5f})).NextFrame();
    // The fingers part from x = -1 and 1 to x = -2.8 and 2.8 at the same height, so their distance
    // grows from 2 to 5.6 world units, a clear pinch.
    for (int i = 1; i <= 6; ++i)
        b.FingerMove(1, world.ToScreen({-1.0f - 0.3f * i, 8.5f})).FingerMove(2, world.ToScreen({1.0f + 0.3f * i, 8.5f})).NextFrame();
    b.FingerUp(2).NextFrame().FingerUp(1).NextFrame();
    RoomClusterView* bed = world.Cluster("Room_2", "R2_bed");
    // The hold is placed on a piece inside the waiting room itself, where a style panel or a hold
    // bar would be the natural answer.
    world.HoldAt({bed->node().position().x, bed->node().position().y}, 26 + 80);
    world.RunScript();
    // Leaves time for a delayed reaction to show before the state is compared.
    world.Seconds(0.5);
    EXPECT_EQ(world.CameraAt(), at);
    EXPECT_EQ(world.CameraSize(), size);
    EXPECT_FALSE(world.panel->node().activeSelf());
    EXPECT_FALSE(world.bar->isRunning());
    EXPECT_EQ(world.called, 0);
    EXPECT_TRUE(world.RoomRecord("Room_2").isLocked);

    world.TapAt(world.Wall());
    world.RunScript();
    // Stepping stops as soon as the callback has been counted. The checks that follow therefore
    // show that the lock, the display and the input are restored by that point and not some time
    // later.
    ASSERT_TRUE(world.StepUntil([&] { return world.called > 0; }));
    EXPECT_EQ(world.called, 1);
    EXPECT_TRUE(world.lockedInCallback) << "the story step hears first, then the lock clears";
    EXPECT_FALSE(world.RoomRecord("Room_2").isLocked);
    EXPECT_EQ(world.LastUi(), std::make_tuple(EInputGroup::Ui, EInputGroupState::Enabled, std::string(kUnlock)));
    EXPECT_TRUE(world.display.shown);
    EXPECT_TRUE(world.windowCanvas->blocksRaycasts);
    EXPECT_TRUE(world.interaction->enabled());
    // The blocks on single actions are separate from enabled(), so input that is on again could
    // still refuse one of them.
    for (EActionType action : {EActionType::Drag, EActionType::Pinch, EActionType::Hold, EActionType::Select})
        EXPECT_FALSE(world.interaction->IsBlocked(action));
    world.Seconds(1);
    EXPECT_NEAR(world.CameraAt().y, world.RoomCentre("Room_2").y, 0.01f) << "the camera stays on the room";
}

// A scenario's scene, its messages and its second scene; the display comes
// back and the request completes whatever the scenario holds.
struct StoryCase {
    // Serves both as the scenario's id and as the end of the test's name, so it is limited to
    // letters, digits and underscores.
    const char* name;
    const char* location;
    int messages;
    // Empty for a story without a second scene.
    const char* postLocation;
    const char* logged; // empty: nothing is logged
};

class TowerViewStory : public ::testing::TestWithParam<StoryCase> {};

TEST_P(TowerViewStory, PlaysTheScenesShowsTheMessagesAndCompletes) {
    const StoryCase& c = GetParam();
    TowerViewWorld world;
    // Adds a room that exists in the save but has no view in the scene. The Room_Ghost case thus
    // gets past the search for the record and stops at the search for the view, which logs a
    // different message from Room_Nowhere.
    world.Load([](TowerStateData& saved) {
        (*saved.towerRooms)["Room_Ghost"] = {"Room_Ghost", "RG", std::map<std::string, TowerClusterStateData>{}, false};
    });
    world.SetUp();
    StoryMessengerScenario scenario{c.name, c.location, {{"bramble", "", false}}, {}, c.postLocation, {{"hazel", "", false}}};
    // The messages are blank, since only their number decides whether the messenger window opens.
    for (int i = 0; i < c.messages; ++i) scenario.messages.push_back({});
    StoryRequest request = world.messenger->Publish(scenario);
    world.screen.loop.Step(1);
    EXPECT_FALSE(world.display.shown);
    EXPECT_FALSE(world.interaction->enabled()) << "no input while the scene is set";

    // Enough for the first scene to play out. With no messages the whole story is over by now,
    // otherwise it stands at the open window.
    world.Seconds(3);
    if (c.messages > 0) {
        ASSERT_EQ(world.windows->shownScenarios, std::vector<std::string>{c.name});
        EXPECT_TRUE(world.interaction->enabled()) << "the player reads with input on";
        EXPECT_FALSE(request.completionSource.task().IsCompleted()) << "waits for the window to close";
        // Nothing else moves the story on from here. The 3 s after it cover the second scene, if
        // there is one.
        world.windows->CloseMessenger();
        world.Seconds(3);
    } else {
        EXPECT_TRUE(world.windows->shownScenarios.empty());
    }
    EXPECT_TRUE(request.completionSource.task().IsCompletedSuccessfully());
    EXPECT_TRUE(world.display.shown);
    EXPECT_TRUE(world.interaction->enabled());
    const std::string post = *c.postLocation ? TowerView::kStoryPostSource : "";
    // Counts the calls made under the second scene's source. MessagesAndPost is the one case that
    // has such a scene and expects two calls.
    int postBlocks = 0;
    for (const auto& [group, state, source] : world.blocker->calls) postBlocks += source == post;
    EXPECT_EQ(postBlocks, *c.postLocation ? 2 : 0) << "blocked and unblocked around the second scene";
    EXPECT_EQ(world.blocker->ui(), EInputGroupState::Enabled);
    // The three cases whose location cannot be used each log their reason once, yet above they
    // still showed their message and completed.
    if (*c.logged) {
        EXPECT_EQ(world.Logged(c.logged), 1);
    }
    // The other locations have no view in which the participant could stand. In MessagesAndPost
    // the second scene plays elsewhere with another character, so bramble is still expected here.
    if (std::string(c.location) == "Room_1") {
        const ITowerCharacterView* bramble = world.characters->FindCharacter("bramble");
        ASSERT_TRUE(bramble);
        EXPECT_TRUE(world.rooms["Room_1"]->FindCurrentCharacterSpot(*bramble)) << "the participant stands in the room";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TowerViewStory,
    ::testing::Values(StoryCase{"NoMessagesNoPost", "Room_1", 0, "", ""},
                      StoryCase{"MessagesAndPost", "Room_1", 2, "Room_3", ""},
                      StoryCase{"NoLocation", "", 1, "", "Scenario locationId is null or empty."},
                      StoryCase{"NoRoom", "Room_Nowhere", 1, "", "There is no room with id: Room_Nowhere"},
                      StoryCase{"NoRoomView", "Room_Ghost", 1, "", "There is no roomView with id: Room_Ghost"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TowerViewIntroTest, FliesOverTheTowerWithItsSoundsAndEndsOnTheFirstRoom) {
    TowerViewWorld world;
    world.LoadAndSetUp();
    task::Task<void> intro = world.towerView->PlayTowerIntro();
    // -3 + 24.25 = 21.25, read before any frame has been stepped: the first framing happens inside
    // the call itself.
    EXPECT_NEAR(world.CameraAt().y, -3 + 48.5f / 2.0f, 0.01f) << "the whole tower at once";
    ASSERT_TRUE(world.towerView->_finalRoomVfx);
    EXPECT_TRUE(world.towerView->_finalRoomVfx->node().activeSelf());
    EXPECT_TRUE(world.towerView->_finalRoomVfx->isPlaying());

    // The clock after each wait stands at 1.45, 1.55, 3.05, 7.05 and 8.15 s. The star sound is
    // thus pinned to a tenth of a second, the other sounds to wider windows, and the task ends
    // between the last two marks.
    world.Seconds(1.45);
    EXPECT_EQ(world.Played("MagicWindowStarClip"), 0);
    world.Seconds(0.1);
    EXPECT_EQ(world.Played("MagicWindowStarClip"), 1) << "1.5 s after the first framing";
    world.Seconds(1.5);
    EXPECT_EQ(world.Played("MagicWindowWhooshClip"), 1) << "after the 3 s flight";
    EXPECT_EQ(world.Played("TowerSwipeWhooshClip"), 0);
    world.Seconds(4);
    EXPECT_EQ(world.Played("TowerSwipeWhooshClip"), 1);
    EXPECT_FALSE(intro.IsCompleted());
    world.Seconds(1.1);
    ASSERT_TRUE(intro.IsCompletedSuccessfully());
    EXPECT_NEAR(world.CameraAt().x, world.RoomCentre("Room_1").x, 0.01f);
    EXPECT_NEAR(world.CameraAt().y, world.RoomCentre("Room_1").y, 0.01f) << "unclamped, on the first room";
    // The view is 8 units wide. At an aspect of 0.5625 it is 14.22 high, and the orthographic size
    // is half of that, 7.11.
    EXPECT_NEAR(world.CameraSize(), 8 / 0.5625f / 2, 1e-3);
}

TEST(TowerViewIntroTest, NoStarSoundOnceTheTowerIsLeft) {
    TowerViewWorld world;
    world.LoadAndSetUp();
    (void)world.towerView->PlayTowerIntro();
    world.Seconds(1);
    // Destroyed at 1 s, before the star sound is due at 1.5 s. The check at 2 s is past that
    // moment, so a sound still pending would have been heard.
    platform::scene::Object::Destroy(&world.towerView->node());
    world.Seconds(1);
    EXPECT_EQ(world.Played("MagicWindowStarClip"), 0);
}

// A flow cut short gives the tower back: input group, window canvas and,
// while the view lives, the display and the tower's input. No callback.
struct InterruptCase {
    const char* name;
    const char* flow;  // "unlock", "style", "cleanup"
    bool unload;       // else the display fails to come back
};

class TowerViewInterrupted : public ::testing::TestWithParam<InterruptCase> {};

TEST_P(TowerViewInterrupted, GivesTheTowerBackWithoutCallingBack) {
    const InterruptCase& c = GetParam();
    UnlockWorld world;
    const std::string flow = c.flow;
    // Counts the style and cleanup callbacks. The unlock callback has its own counter in the
    // world, which is why the check below adds the two.
    int called = 0;
    if (flow == "unlock") {
        // Stops at the wall waiting for its tap, the longest pause in the flow. The waits in the
        // other two branches are timed to land inside their flows as well.
        world.Request();
        world.UntilAwaitingTap();
    } else if (flow == "style") {
        world.service->RequestChangeStyle({"Room_1", "R1_hearth", [&] { ++called; }});
        world.Seconds(0.7);
    } else {
        world.service->RequestCleanup({"Room_1", {"R1_clutter"}, [&] { ++called; }});
        world.Seconds(1);
    }
    // Guards the test itself: if the flow had not begun or was already over, the checks at the end
    // would pass without an interruption.
    ASSERT_FALSE(world.windowCanvas->blocksRaycasts) << "mid-way";

    if (c.unload) {
        platform::scene::Object::Destroy(&world.towerView->node());
        world.Seconds(0.4);
    } else {
        // Switched on only now, so the failure hits the show at the end of the flow and not an
        // earlier step.
        world.display.failShow = true;
        // The unlock does not go on by itself. Without the tap it would never reach the point
        // where the display is shown again.
        if (flow == "unlock") {
            world.TapAt(world.Wall());
            world.RunScript();
        }
        // Stops at the first attempt to show the display, the one that fails. The 0.4 s after it
        // leave time for the second attempt made during recovery.
        ASSERT_TRUE(world.StepUntil([&] { return world.display.shows > 0; }));
        world.Seconds(0.4);
    }

    EXPECT_EQ(called + world.called, 0);
    // Holds for different reasons: a style change or a cleanup does not touch Room_2, while in
    // UnlockFailed the tap was taken but the display failed before the callback and the clearing
    // of the lock.
    EXPECT_TRUE(world.RoomRecord("Room_2").isLocked);
    EXPECT_TRUE(world.windowCanvas->blocksRaycasts);
    EXPECT_FLOAT_EQ(world.windowCanvas->alpha, 1);
    if (flow == "unlock") {
        EXPECT_EQ(world.LastUi(), std::make_tuple(EInputGroup::Ui, EInputGroupState::Enabled, std::string(kUnlock)));
    }
    EXPECT_EQ(world.blocker->ui(), EInputGroupState::Enabled);
    // With the view destroyed only the canvas, the input group and the log are left to check; the
    // display and the tower's own input are expected back only while the view lives.
    if (c.unload) {
        EXPECT_EQ(world.Logged("interrupted; the tower's display and input are back"), 1);
        return;
    }
    EXPECT_EQ(world.Logged("failed; the tower's display and input are back"), 1);
    EXPECT_TRUE(world.display.shown) << "shown again after the failed show";
    EXPECT_EQ(world.display.shows, 2);
    EXPECT_TRUE(world.interaction->enabled());
    for (EActionType action : {EActionType::Drag, EActionType::Pinch, EActionType::Hold, EActionType::Select})
        EXPECT_FALSE(world.interaction->IsBlocked(action));
}

INSTANTIATE_TEST_SUITE_P(Cases, TowerViewInterrupted,
                         ::testing::Values(InterruptCase{"UnlockUnloaded", "unlock", true},
                                           InterruptCase{"UnlockFailed", "unlock", false},
                                           InterruptCase{"StyleUnloaded", "style", true},
                                           InterruptCase{"StyleFailed", "style", false},
                                           InterruptCase{"CleanupUnloaded", "cleanup", true},
                                           InterruptCase{"CleanupFailed", "cleanup", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TowerViewInterruptedStoryTest, AStoryCutShortUnblocksItsInputAndStillCompletes) {
    for (bool unload : {true, false}) {
        SCOPED_TRACE(unload ? "unloaded" : "display failed");
        TowerViewWorld world;
        world.LoadAndSetUp();
        // The two ways of breaking off differ in time: a failing hide stops the story at its
        // start, while the unloaded one runs for 0.6 s first.
        world.display.failHide = !unload;
        StoryRequest request = world.messenger->Publish({"cut", "Room_1", {{"bramble", "", false}}, {{}}, "", {}});
        world.Seconds(0.6);
        if (unload) {
            // Checked for the unloaded story only, since the other may already have failed and
            // released its input by this time.
            ASSERT_EQ(world.blocker->ui(), EInputGroupState::Disabled) << "mid-way";
            platform::scene::Object::Destroy(&world.towerView->node());
        }
        world.Seconds(1);
        // Success is reported even for a story cut short, so that whoever awaits the request is
        // not left hanging or handed an error.
        EXPECT_TRUE(request.completionSource.task().IsCompletedSuccessfully()) << "the story goes on";
        EXPECT_EQ(world.blocker->ui(), EInputGroupState::Enabled);
        EXPECT_TRUE(world.windows->shownScenarios.empty()) << "no messages after the scene failed";
        if (!unload) {
            EXPECT_TRUE(world.display.shown);
        }
    }
}

// A choice hands the flow to the panel; leaving the tower or a failed
// submission then must still give the window canvas (and, while the view
// lives, the display) back.
TEST(TowerViewInterruptedChoiceTest, LeavingTheTowerOrAFailedSubmissionGivesTheTowerBack) {
    for (bool unload : {true, false}) {
        SCOPED_TRACE(unload ? "tower left" : "submission failed");
        TowerViewWorld world;
        world.LoadAndSetUp();
        int called = 0;
        world.RequestChoice("R1_floor", [&] { ++called; });
        // The open panel and the blocked canvas show that the choice has begun and now waits for
        // the player, with no timed step left to end it.
        ASSERT_TRUE(world.panel->node().activeSelf());
        ASSERT_FALSE(world.windowCanvas->blocksRaycasts);
        if (unload) {
            platform::scene::Object::Destroy(&world.towerView->node());
        } else {
            // A style is picked first so that there is something to submit, and the layout then
            // puts the submit button's corners where the next tap will look for them.
            world.Tap(world.panel->styleToggle(0)->node());
            world.Layout();
            // Whoever hears of the submission throws.
            rx::Disposable broken = world.broker->Receive<TowerStyleSubmittedAnalyticMessage>().Subscribe(
                [](const TowerStyleSubmittedAnalyticMessage&) { throw std::runtime_error("listener broke"); });
            // The tap is processed before the call returns, so the throwing listener is met inside
            // the submission and can be removed straight after.
            world.Tap(world.panel->submitButton()->node());
            broken.Dispose();
        }
        world.Seconds(0.5);
        EXPECT_EQ(called, 0);
        EXPECT_TRUE(world.windowCanvas->blocksRaycasts);
        EXPECT_FLOAT_EQ(world.windowCanvas->alpha, 1);
        // The display and the marker are checked only if the view still exists. The canvas checks
        // above apply to both ways out.
        if (!unload) {
            EXPECT_TRUE(world.display.shown);
            EXPECT_FALSE(world.marker->isActive());
        }
    }
}

} // namespace
