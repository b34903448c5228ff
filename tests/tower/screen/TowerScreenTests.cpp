/*
 * Drives the tower screen's show and hide on a real frame loop, both through the visibility
 * blocker and by direct calls from the tower's side. ScreenRun spawns the screen from JSON, hands
 * it its services and views, initializes it and runs one frame; the tests then start a task, step
 * frames and compare the four groups with their initial and offset positions. Instant requests
 * must be finished without a frame, while animated ones need the loop to be stepped before their
 * task can complete.
 */
#include "tower/screen/TowerScreen.h"

#include "tower/characters/CharacterChoreView.h"
#include "tower/view/ITowerSceneView.h"

#include "ui/windows/UiVisibilityBlockerService.h"

#include "support/ScreenshotWorld.h"

#include "platform/scene/Node.h"
#include "platform/task/CompletedTasks.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts;
using Tower::TowerScreen;
using Group = TowerScreen::Group;

constexpr Group kGroups[] = {Group::Header, Group::Footer, Group::Left, Group::Right};

// Stands in for the tower's scene and counts Setup calls, so a test can see that the screen sets
// the tower up exactly once.
class CountingTowerView final : public Tower::ITowerSceneView {
public:
    void Setup() override { ++setups; }
    task::Task<void> PlayTowerIntro() override { return task::CompletedTask(); }
    int setups = 0;
};

// The screen's four groups on a canvas, each placed away from the origin so
// an offset reads as one, and the chore bubble beside them.
const char* kScreen = R"({"name": "TowerScreen", "components": [
    {"type": "RectTransform"}, {"type": "Canvas"},
    {"type": "TowerScreen", "headerCanvasGroup": "Header", "footerCanvasGroup": "Footer",
     "leftCanvasGroup": "Left", "rightCanvasGroup": "Right"}],
  "children": [
    {"name": "Header", "components": [{"type": "RectTransform", "anchoredPosition": [0, -80]}, {"type": "CanvasGroup"}]},
    {"name": "Footer", "components": [{"type": "RectTransform", "anchoredPosition": [0, 90]}, {"type": "CanvasGroup"}]},
    {"name": "Left", "components": [{"type": "RectTransform", "anchoredPosition": [40, 0]}, {"type": "CanvasGroup"}]},
    {"name": "Right", "components": [{"type": "RectTransform", "anchoredPosition": [-40, 0]}, {"type": "CanvasGroup"}]}]})";

struct ScreenRun {
    testsupport::ScreenshotWorld world{540, 960};
    std::shared_ptr<Core::UiVisibilityBlockerService> blocker = std::make_shared<Core::UiVisibilityBlockerService>();
    CountingTowerView towerView;
    TowerScreen* screen = nullptr;
    Tower::CharacterChoreView* bubble = nullptr;

    ScreenRun() {
        // The screen's JSON names the TowerScreen component by type, so the type has to be
        // registered before the node is spawned.
        Tower::RegisterTowerScreenComponents(*world.components);
        platform::scene::Node* node = world.Spawn("TowerScreen", kScreen);
        screen = node ? node->GetComponent<TowerScreen>() : nullptr;
        EXPECT_TRUE(screen);
        platform::scene::Node& bubbleNode = *world.scene.CreateNode("Bubble");
        bubble = bubbleNode.AddComponent<Tower::CharacterChoreView>();
        // The blocker and the scene views go in before Initialize, and the frame after it lets the
        // screen settle before a test reads positions.
        screen->Constructor(blocker);
        screen->SetSceneViews(&towerView, bubble);
        screen->Initialize();
        world.loop.Step(1);
    }

    // Reads where a group is now, which during a slide lies between the screen's initialPosition
    // and offsetPosition for it.
    platform::Vector2 At(Group group) const {
        return screen->canvasGroup(group)->node().GetComponent<platform::ui::RectTransform>()->anchoredPosition();
    }
    void Frames(int frames) { world.loop.Step(frames); }
    // Frames of the fixed step until `done`, at most `limit`; the count taken.
    int FramesUntil(const task::Task<void>& task, int limit = 200) {
        int frames = 0;
        // The limit keeps a task that never ends from hanging the test. Reaching it looks like a
        // normal count, so callers check IsCompleted themselves. A task that is already complete
        // gives 0.
        while (!task.IsCompleted() && frames < limit) {
            world.loop.Step(1);
            ++frames;
        }
        return frames;
    }
    // The loop's step is in seconds, and the timing checks compare milliseconds.
    float msPerFrame() const { return static_cast<float>(platform::FrameLoop::kDefaultStep * 1000.0); }
};

void ExpectNear(platform::Vector2 actual, platform::Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST(TowerScreen, SetsUpTheTowerAndOffsetsEachGroupAHundredUnitsItsOwnWay) {
    ScreenRun run;
    EXPECT_EQ(run.towerView.setups, 1);
    // The offsets follow from the positions in the JSON: the header's -80 + 100 = 20, the footer's
    // 90 - 100 = -10, the left group's 40 - 100 = -60 and the right group's -40 + 100 = 60.
    ExpectNear(run.screen->offsetPosition(Group::Header), {0, 20}, "header goes up");
    ExpectNear(run.screen->offsetPosition(Group::Footer), {0, -10}, "footer goes down");
    ExpectNear(run.screen->offsetPosition(Group::Left), {-60, 0}, "left goes left");
    ExpectNear(run.screen->offsetPosition(Group::Right), {60, 0}, "right goes right");
}

TEST(TowerScreen, InstantVisibilityRequestsPlaceTheGroupsAndCompleteAtOnce) {
    ScreenRun run;
    // The second argument asks for an instant change. No frame is stepped between this call and
    // the checks, so position, alpha and interactability must already be final when it returns.
    task::Task<void> hide = run.blocker->AddUiHider("test", true);
    EXPECT_TRUE(hide.IsCompleted()) << "an instant hide answers in the same frame";
    for (Group group : kGroups) {
        ExpectNear(run.At(group), run.screen->offsetPosition(group), "off screen");
        EXPECT_EQ(run.screen->canvasGroup(group)->alpha, 0.0f);
        EXPECT_FALSE(run.screen->canvasGroup(group)->interactable);
    }
    EXPECT_FALSE(run.bubble->node().activeSelf()) << "the bubble goes with the display";

    // The hider is removed under the key it was added with. It was the only one, so the display
    // comes back.
    task::Task<void> show = run.blocker->RemoveUiHider("test", true);
    EXPECT_TRUE(show.IsCompleted());
    for (Group group : kGroups) {
        ExpectNear(run.At(group), run.screen->initialPosition(group), "back in place");
        EXPECT_EQ(run.screen->canvasGroup(group)->alpha, 1.0f);
        EXPECT_TRUE(run.screen->canvasGroup(group)->interactable);
    }
    EXPECT_TRUE(run.bubble->node().activeSelf());
}

TEST(TowerScreen, WhileTheBlockerControlsTheDisplayTheTowerViewsCallsDoNothing) {
    ScreenRun run;
    task::Task<void> hide = run.blocker->AddUiHider("window", true);
    ASSERT_TRUE(hide.IsCompleted());
    // The direct call must still return a completed task, or a caller awaiting it would be stuck
    // for as long as the blocker holds the display.
    task::Task<void> show = run.screen->ShowUi(task::CancellationToken::None());
    EXPECT_TRUE(show.IsCompleted());
    // Stepping on gives a slide that was started by mistake time to show itself in the positions.
    run.Frames(40);
    for (Group group : kGroups) {
        ExpectNear(run.At(group), run.screen->offsetPosition(group), "the blocker's hide stands");
        EXPECT_EQ(run.screen->canvasGroup(group)->alpha, 0.0f);
    }
}

TEST(TowerScreen, AnAnimatedHideEndsAfterThreeHundredMillisecondsAndAShowWithTheRightGroupsSlide) {
    ScreenRun run;
    const float frameMs = run.msPerFrame();
    task::Task<void> hide = run.screen->HideUi(task::CancellationToken::None());
    // Groups stop taking input before the first frame of the slide, so a tap cannot land on a
    // button that is on its way out. A show does the reverse and gives input back only at its end.
    for (Group group : kGroups) EXPECT_FALSE(run.screen->canvasGroup(group)->interactable) << "at once";
    const int hideFrames = run.FramesUntil(hide);
    ASSERT_TRUE(hide.IsCompleted());
    // Frames are whole, so the measured time may miss 300 ms by up to one frame; the extra
    // millisecond covers rounding.
    EXPECT_NEAR(hideFrames * frameMs, 300.0f, frameMs + 1);
    for (Group group : kGroups) {
        ExpectNear(run.At(group), run.screen->offsetPosition(group), "slid out");
        EXPECT_NEAR(run.screen->canvasGroup(group)->alpha, 0.0f, 1e-4f);
    }

    task::Task<void> show = run.screen->ShowUi(task::CancellationToken::None());
    run.Frames(2);
    EXPECT_FALSE(run.screen->canvasGroup(Group::Header)->interactable) << "not before the slide ends";
    const int showFrames = run.FramesUntil(show);
    ASSERT_TRUE(show.IsCompleted());
    // Two frames had already run before the counting began, so they are added back.
    EXPECT_NEAR((showFrames + 2) * frameMs, 300.0f, frameMs + 1);
    for (Group group : kGroups) {
        ExpectNear(run.At(group), run.screen->initialPosition(group), "slid back");
        EXPECT_EQ(run.screen->canvasGroup(group)->alpha, 1.0f);
        EXPECT_TRUE(run.screen->canvasGroup(group)->interactable);
    }
}

TEST(TowerScreen, AShowDuringAHideSlidesTheGroupsBackFromWhereTheyAre) {
    ScreenRun run;
    task::Task<void> hide = run.screen->HideUi(task::CancellationToken::None());
    run.Frames(6);
    const platform::Vector2 midway = run.At(Group::Left);
    // Without this check a hide that had not moved at all would pass the test, since the group
    // would already be where the show takes it.
    ASSERT_GT(std::abs(midway.x - run.screen->initialPosition(Group::Left).x), 0.01f) << "the hide is under way";
    task::Task<void> show = run.screen->ShowUi(task::CancellationToken::None());
    run.Frames(1);
    const platform::Vector2 next = run.At(Group::Left);
    // The whole path is 100 units long. A show that restarted from the far end would move the
    // group by a large part of that in a single frame.
    EXPECT_LT(std::abs(next.x - midway.x), 30.0f) << "no jump to either end";
    run.FramesUntil(show);
    // The interrupted hide has to finish too, although its slide was cut short, or whoever awaits
    // it would never go on. If it is already complete this steps no frame.
    run.FramesUntil(hide);
    ASSERT_TRUE(show.IsCompleted() && hide.IsCompleted());
    for (Group group : kGroups) {
        ExpectNear(run.At(group), run.screen->initialPosition(group), "the hide's slide was killed");
        EXPECT_EQ(run.screen->canvasGroup(group)->alpha, 1.0f);
        EXPECT_TRUE(run.screen->canvasGroup(group)->interactable);
    }
}

TEST(TowerScreen, AnAnimatedRequestInterruptedByTheNextStillCompletes) {
    ScreenRun run;
    // Without the instant argument the request is animated, so it is still running when the second
    // one arrives three frames later.
    task::Task<void> hide = run.blocker->AddUiHider("a");
    run.Frames(3);
    task::Task<void> show = run.blocker->RemoveUiHider("a");
    // Both tasks are driven to their end and must complete without an error: being overtaken is
    // not a failure for the caller.
    run.FramesUntil(show);
    run.FramesUntil(hide);
    EXPECT_TRUE(hide.IsCompleted() && !hide.IsFaulted());
    EXPECT_TRUE(show.IsCompleted() && !show.IsFaulted());
}

} // namespace
