/*
 * Drives the loading window through filling, running to full and fading out, and checks the bar,
 * the text and the canvas group as frames pass. Each animation is a tween; wrapping it with AsTask
 * lets a test tell whether it ran to its end or was killed. The bar's state is the x of the fill
 * rectangle's right anchor, so tests read progress from there. The last test uses a bare template
 * to show which parts the window can do without.
 */
#include "ViewWorld.h"

#include "core/extensions/TweenExtensions.h"
#include "ui/loading/LoadingData.h"
#include "ui/loading/LoadingWindowView.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

using namespace loadingtest;
using Orchardy::Scripts::Core::LoadingData;
using Orchardy::Scripts::Core::LoadingWindowView;
using Orchardy::Scripts::Core::TweenExtensions;

class LoadingWindowTest : public ::testing::Test {
protected:
    // Stops early if the template lacks the bar or the text line, because the helpers below
    // dereference both without asking.
    void SetUp() override {
        root = world.Spawn("loading/LoadingWindow");
        ASSERT_NE(root, nullptr);
        window = root->GetComponent<LoadingWindowView>();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->fillRect(), nullptr);
        ASSERT_NE(window->progressInfo(), nullptr);
    }

    // The share of the bar that is filled, from 0 to 1, since the fill stretches from the left
    // edge to this anchor.
    float filled() const { return window->fillRect()->anchorMax().x; }
    std::string text() const { return window->progressInfo()->text(); }

    ViewWorld world;
    platform::scene::Node* root = nullptr;
    LoadingWindowView* window = nullptr;
};

TEST_F(LoadingWindowTest, WakesEmptyAtZeroPercentKeepingTheBarHeight) {
    EXPECT_EQ(filled(), 0.0f);
    EXPECT_EQ(window->fillRect()->anchorMax().y, 1.0f);
    EXPECT_EQ(text(), "0%");
}

TEST_F(LoadingWindowTest, FillMovesTheBarOverItsDurationAndShowsTheInfoAtOnce) {
    auto tween = window->Fill(LoadingData(0.6f, "Loading the orchard"), 1.0f);
    auto done = TweenExtensions::AsTask(tween);
    EXPECT_EQ(text(), "Loading the orchard");

    // 30 steps end inside the one-second tween and 61 in all go past it. The text, by contrast, is
    // set by the call itself and was checked before any step.
    world.Step(30);
    EXPECT_GT(filled(), 0.0f);
    EXPECT_LT(filled(), 0.6f);
    EXPECT_FALSE(done.IsCompleted());

    world.Step(31);
    EXPECT_FLOAT_EQ(filled(), 0.6f);
    EXPECT_EQ(window->fillRect()->anchorMax().y, 1.0f) << "only the x of the anchor moves";
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_EQ(text(), "Loading the orchard") << "the text stays until the next call";
}

TEST_F(LoadingWindowTest, ANewFillReplacesTheRunningOneFromWhereTheBarStands) {
    auto first = TweenExtensions::AsTask(window->Fill(LoadingData(1.0f, "Downloading"), 1.0f));
    world.Step(30);
    const float reached = filled();
    // Makes sure the first fill is well under way, so that a drop in the next frame can be told
    // from a bar that never moved.
    ASSERT_GT(reached, 0.3f);

    auto second = TweenExtensions::AsTask(window->Fill(LoadingData(0.0f, "Preparing"), 0.5f));
    // One step is enough to show both effects: the old tween is cancelled, and the new one starts
    // from the reached value instead of jumping to its target of 0.
    world.Step(1);
    EXPECT_TRUE(first.IsCanceled()) << "the replaced fill ends killed";
    EXPECT_LT(filled(), reached) << "the bar turns back down at once";

    world.Step(30);
    EXPECT_EQ(filled(), 0.0f);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(text(), "Preparing");
}

TEST_F(LoadingWindowTest, FullFillShowsTheTruncatedPercentWhileItMoves) {
    // Even a fill of zero duration needs one step before its value can be relied on, so the
    // starting point is fixed here first.
    window->Fill(LoadingData(0.25f, "Almost"), 0.0f);
    world.Step(1);
    ASSERT_FLOAT_EQ(filled(), 0.25f);

    window->FullFill(0.5f);
    for (int frame = 0; frame < 31; ++frame) {
        world.Step(1);
        // Bar and text are compared in every frame, which requires the text to be written from the
        // bar's current value: 0.256 must read 25%, not 26%.
        const int expected = static_cast<int>(std::trunc(100.0f * filled()));
        ASSERT_EQ(text(), std::to_string(expected) + "%") << "frame " << frame;
    }
    EXPECT_EQ(filled(), 1.0f);
    EXPECT_EQ(text(), "100%");
}

TEST_F(LoadingWindowTest, FullFillRoundsDownNearlyFull) {
    // Sets the bar directly to 0.999, then runs a ten-second fill for one millionth of a second,
    // so it stays just short of full. 99.9 cut down gives 99, where rounding would already claim
    // 100%.
    window->fillRect()->setAnchorMax({0.999f, 1.0f});
    window->FullFill(10.0f);
    world.Step(1, 1e-6f);
    ASSERT_LT(filled(), 1.0f);
    EXPECT_EQ(text(), "99%");
}

TEST_F(LoadingWindowTest, FullFillOfNoTimeEndsFullAtOneHundredPercent) {
    auto done = TweenExtensions::AsTask(window->FullFill(0.0f));
    world.Step(1);
    EXPECT_EQ(filled(), 1.0f);
    EXPECT_EQ(text(), "100%");
    EXPECT_TRUE(done.IsCompletedSuccessfully());
}

TEST_F(LoadingWindowTest, FadeOutLetsInputThroughAndFadesToNothing) {
    auto* group = root->GetComponent<platform::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    auto done = TweenExtensions::AsTask(window->FadeOut(0.3f));
    EXPECT_FALSE(group->blocksRaycasts) << "input passes from the moment the fade starts";

    // 9 steps fall inside the 0.3-second fade, and 19 in all take it past its end.
    world.Step(9);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    world.Step(10);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(done.IsCompletedSuccessfully());
}

TEST_F(LoadingWindowTest, DestroyingTheWindowStopsItsTweens) {
    auto fill = TweenExtensions::AsTask(window->Fill(LoadingData(1.0f, "x"), 1.0f));
    auto fade = TweenExtensions::AsTask(window->FadeOut(1.0f));
    world.Step(5);
    platform::scene::Object::Destroy(root);
    // The tasks are read only after further steps, which give the destruction time to be carried
    // out and the kills to be reported.
    world.Step(2);
    EXPECT_TRUE(fill.IsCanceled());
    EXPECT_TRUE(fade.IsCanceled());
    // Looks at the tween system itself, so a tween that went on running without its window would
    // be noticed.
    EXPECT_EQ(world.tweens.activeCount(), 0u);
}

// A window built by hand, without a canvas group or a text line: the fade
// brings its own group, and fills still move the bar.
TEST(LoadingWindowWithoutExtras, FadeOutAddsACanvasGroupAndFillsWorkWithoutText) {
    ViewWorld world;
    // The template sets the fill's anchor to 0.7 so that the reset to 0 on waking is visible, and
    // it names no text line for the window.
    const auto loaded = world.templates.Load("bare", nlohmann::json::parse(R"({
      "name": "Bare", "components": [{"type": "RectTransform"}, {"type": "LoadingWindowView", "fillProgress": "Fill"}],
      "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMax": [0.7, 1]}, {"type": "Image"}]}]
    })"));
    ASSERT_TRUE(loaded.ok()) << loaded.Describe();
    auto* root = world.templates.Instantiate(*loaded.value, world.scene);
    auto* window = root->GetComponent<LoadingWindowView>();
    ASSERT_EQ(root->GetComponent<platform::ui::CanvasGroup>(), nullptr);
    EXPECT_EQ(window->fillRect()->anchorMax().x, 0.0f) << "the bar starts empty whatever the template says";

    window->Fill(LoadingData(0.5f, "not shown"), 0.0f);
    window->FadeOut(0.0f);
    // Both zero-length tweens finish in the same step, so starting the fade must not kill the
    // fill.
    world.Step(1);
    auto* group = root->GetComponent<platform::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FLOAT_EQ(window->fillRect()->anchorMax().x, 0.5f);
}

} // namespace
