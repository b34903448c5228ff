/*
 * Runs the transition screen through its cycle: it wakes hidden, CoverScreen shows it with both
 * masks off, and an opening grows one mask until the screen hides itself again. The tests follow
 * this directly, through the scene transition service, with default settings, and on the shipped
 * template. Openings return tasks, so the tests step frames and look at both the mask's scale and
 * the task's state.
 */
#include "WidgetWorld.h"

#include "ui/widgets/TransitionScreen.h"
#include "platform/math/Rect.h"
#include "platform/ui/RectTransform.h"
#include "support/TempDir.h"

#include <fstream>

#include "core/scenes/SceneTransitionService.h"

namespace {

using namespace widgettest;
using Orchardy::Scripts::Core::TransitionScreen;

// The two maximum sizes differ, so growing a mask to the other one's size would be noticed. A
// linear ease over 0.5 s lasts 30 frames, which makes halfway values easy to predict.
class TransitionScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = world.Spawn(nlohmann::json::parse(R"({
          "name": "Transition",
          "components": [
            {"type": "RectTransform"},
            {"type": "TransitionScreen", "toMergeScreenStencil": "MergeMask", "toTowerScreenStencil": "TowerMask",
             "toMergeScreenStencilMaxSize": 12, "toTowerScreenStencilMaxSize": 8, "duration": 0.5, "ease": "Linear"}
          ],
          "children": [
            {"name": "MergeMask", "components": [{"type": "RectTransform"}]},
            {"name": "TowerMask", "components": [{"type": "RectTransform"}]}
          ]})"));
        ASSERT_NE(root, nullptr);
        screen = root->GetComponent<TransitionScreen>();
        merge = root->Find("MergeMask");
        tower = root->Find("TowerMask");
    }

    WidgetWorld world;
    platform::scene::Node* root = nullptr;
    platform::scene::Node* merge = nullptr;
    platform::scene::Node* tower = nullptr;
    TransitionScreen* screen = nullptr;
};

TEST_F(TransitionScreenTest, StartsHiddenAndCoversWithBothMasksClosed) {
    // Nothing in the template switches these nodes off, so the hidden state comes from the
    // component as it wakes.
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(merge->activeSelf());
    EXPECT_FALSE(tower->activeSelf());

    screen->CoverScreen();
    EXPECT_TRUE(root->activeInHierarchy());
    EXPECT_FALSE(merge->activeSelf());
    EXPECT_FALSE(tower->activeSelf());
}

TEST_F(TransitionScreenTest, OpeningGrowsItsOwnMaskThenHidesTheScreen) {
    struct Case {
        const char* name;
        // A pointer to the member function lets one loop body check both openings.
        task::Task<void> (TransitionScreen::*play)();
        bool merge;
        float maxSize;
    };
    const Case cases[] = {{"merge", &TransitionScreen::PlayToMergeScreenOpening, true, 12},
                          {"tower", &TransitionScreen::PlayToTowerScreenOpening, false, 8}};
    // Both cases use the same screen. The second therefore also shows that a screen which has
    // hidden itself can be covered again and that the earlier mask does not stay on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::scene::Node* mask = c.merge ? merge : tower;
        platform::scene::Node* other = c.merge ? tower : merge;
        screen->CoverScreen();
        auto opening = (screen->*c.play)();
        EXPECT_TRUE(mask->activeSelf());
        EXPECT_FALSE(other->activeSelf());
        // No frame has been stepped yet, so the play call itself must switch the mask on and set
        // its scale to zero. Otherwise a mask left at full size by an earlier opening could show
        // for a frame.
        EXPECT_EQ(mask->localScale().x, 0.0f) << "the mask starts closed";

        // 15 frames are 0.25 s, half the duration: the merge mask stands at 6 of 12, the tower
        // mask at 4 of 8.
        world.Step(15);
        EXPECT_NEAR(mask->localScale().x, c.maxSize / 2, 0.01f) << "halfway on a linear ease";
        EXPECT_TRUE(root->activeSelf());
        EXPECT_FALSE(opening.IsCompleted());

        world.Step(15);
        EXPECT_TRUE(opening.IsCompletedSuccessfully());
        EXPECT_FLOAT_EQ(mask->localScale().y, c.maxSize);
        EXPECT_FALSE(root->activeSelf()) << "the screen hides once open";
    }
}

TEST_F(TransitionScreenTest, DestroyedMidOpeningEndsTheWaitCanceled) {
    screen->CoverScreen();
    auto opening = screen->PlayToMergeScreenOpening();
    world.Step(5);
    platform::scene::Object::Destroy(root);
    // Frames keep running after the destroy so that the cancellation can reach the waiting task.
    // The node pointers must not be used from here on.
    world.Step(2);
    EXPECT_TRUE(opening.IsCanceled());
}

// The scene transition service sees the widget only through its face; the
// node keeps owning it, so the service gets a pointer that deletes nothing.
TEST_F(TransitionScreenTest, SceneTransitionServiceCoversAndOpensThroughTheWidget) {
    using Orchardy::Scripts::Core::Scenes::ITransitionScreen;
    using Orchardy::Scripts::Core::Scenes::SceneName;
    using Orchardy::Scripts::Core::Scenes::SceneTransitionService;
    // The aliasing constructor with an empty owner yields a non-null pointer with no reference
    // count behind it. It cannot keep the widget alive, so the service must not outlive the world;
    // here the service is a local and the world belongs to the fixture.
    SceneTransitionService service(std::shared_ptr<ITransitionScreen>(std::shared_ptr<void>(), screen));

    service.CoverScreen(SceneName::MainScene);
    EXPECT_FALSE(root->activeSelf()) << "scenes without a transition are not covered";

    service.CoverScreen(SceneName::TowerScene);
    EXPECT_TRUE(root->activeSelf());
    auto opening = service.PlayOpeningTransition(SceneName::TowerScene);
    EXPECT_TRUE(tower->activeSelf());
    EXPECT_FALSE(merge->activeSelf());
    world.Step(15);
    EXPECT_FALSE(opening.IsCompleted()) << "the service waits for the mask";
    world.Step(15);
    EXPECT_TRUE(opening.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(tower->localScale().x, 8);
    EXPECT_FALSE(root->activeSelf());

    service.CoverScreen(SceneName::MergeScreenScene);
    auto toMerge = service.PlayOpeningTransition(SceneName::MergeScreenScene);
    // All 30 frames in one call are enough, because the loop still advances them one at a time at
    // 1/60 s.
    world.Step(30);
    EXPECT_TRUE(toMerge.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(merge->localScale().x, 12);
    EXPECT_FALSE(root->activeSelf());
}

// Only the merge mask is configured, with no size, duration or ease, so this test fixes the
// defaults. With in-quad, half the time gives 0.5 * 0.5 = 0.25 of the final scale; the values
// match a final scale of 1 over half a second.
TEST(TransitionScreenDefaults, MissingMaskHidesAtOnceAndTheDefaultEaseIsInQuad) {
    WidgetWorld world;
    auto* root = world.Spawn(nlohmann::json::parse(R"({
      "name": "Transition",
      "components": [{"type": "RectTransform"}, {"type": "TransitionScreen", "toMergeScreenStencil": "MergeMask"}],
      "children": [{"name": "MergeMask", "components": [{"type": "RectTransform"}]}]})"));
    ASSERT_NE(root, nullptr);
    auto* screen = root->GetComponent<TransitionScreen>();

    screen->CoverScreen();
    // Without a mask there is nothing to grow, so the task is already complete and the screen
    // hidden before any frame runs. A caller awaiting it does not hang.
    auto tower = screen->PlayToTowerScreenOpening();
    EXPECT_TRUE(tower.IsCompletedSuccessfully());
    EXPECT_FALSE(root->activeSelf());

    screen->CoverScreen();
    auto merge = screen->PlayToMergeScreenOpening();
    world.Step(15);
    EXPECT_NEAR(root->Find("MergeMask")->localScale().x, 0.25f, 0.01f) << "in-quad: a quarter at half time";
    world.Step(15);
    EXPECT_TRUE(merge.IsCompletedSuccessfully());
}

} // namespace

// The shipped screen over a 1080 x 1920 canvas: its four panels cover all of
// it until a mask opens, then leave exactly the mask's square uncovered.
TEST(ShippedTransitionScreen, PanelsCoverAllThenFrameTheGrowingHole) {
    WidgetWorld world;
    std::ifstream file(testsupport::SourceDir() / "assets" / "ui" / "common" / "TransitionScreen.json");
    platform::scene::Node* root = world.Spawn(nlohmann::json::parse(file));
    ASSERT_NE(root, nullptr);
    auto* screen = root->GetComponent<TransitionScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->toMergeScreenStencil() && screen->toTowerScreenStencil()) << "both masks are in the template";
    // Corner 0 is the bottom left and corner 2 the top right, so together they give the minimum
    // and maximum of an unrotated rect.
    const auto rectOf = [root](const char* name) {
        platform::Vector3 corners[4];
        root->Find(name)->GetComponent<platform::ui::RectTransform>()->GetWorldCorners(corners);
        return platform::Rect::MinMax({corners[0].x, corners[0].y}, {corners[2].x, corners[2].y});
    };
    // The areas are simply added, so overlapping panels would count twice and push the sum above
    // the screen's area.
    const auto covered = [&] {
        float area = 0;
        for (const char* panel : {"Left", "Right", "Bottom", "Top"}) area += rectOf(panel).width * rectOf(panel).height;
        return area;
    };
    screen->CoverScreen();
    // One frame lets the panels take their places before their corners are read.
    world.Step(1);
    const platform::Rect screenRect = rectOf("Left");
    EXPECT_NEAR(screenRect.width * screenRect.height, 1080.0f * 1920.0f, 1.0f) << "one panel covers the whole screen";

    auto opening = screen->PlayToMergeScreenOpening();
    world.Step(20);
    const platform::Rect hole = rectOf("MergeMask");
    // Stops the test here if the hole is still tiny, since the area and edge checks below would
    // then say little about the framing.
    ASSERT_GT(hole.width, 100.0f) << "the mask has grown";
    EXPECT_NEAR(covered() + hole.width * hole.height, 1080.0f * 1920.0f, 4.0f) << "panels cover all but the hole";
    // The area sum alone could come out right with panels in the wrong places. These four checks
    // tie each panel's inner edge to the matching side of the hole.
    EXPECT_NEAR(rectOf("Left").max().x, hole.x, 0.5f);
    EXPECT_NEAR(rectOf("Right").x, hole.max().x, 0.5f);
    EXPECT_NEAR(rectOf("Top").y, hole.max().y, 0.5f);
    EXPECT_NEAR(rectOf("Bottom").max().y, hole.y, 0.5f);

    world.StepSeconds(1);
    EXPECT_TRUE(opening.IsCompletedSuccessfully());
    EXPECT_FALSE(root->activeSelf()) << "open and gone";
}
