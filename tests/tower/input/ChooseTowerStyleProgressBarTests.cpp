/*
 * Tests the hold progress bar that appears by the finger, fills over about a second and hides
 * again. RunProgress returns a task whose end tells the caller what happened: success when the bar
 * is full, cancellation when StopProgress cuts it short. In both cases the fill and the group's
 * alpha must go back to 0.
 */
#include "TowerInputWorld.h"

#include "tower/clusters/ChooseTowerStyleProgressBar.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace towerinput {
namespace {

namespace ui = platform::ui;

// The bar on an overlay canvas over the whole 1080 x 1920 screen.
struct Bar : TowerInputWorld, ::testing::Test {
    ChooseTowerStyleProgressBar* bar = nullptr;
    ui::Image* fill = nullptr;
    ui::CanvasGroup* group = nullptr;
    ui::RectTransform* rect = nullptr;

    Bar() {
        Node* canvas = scene.CreateNode("Canvas");
        canvas->AddComponent<ui::RectTransform>();
        auto* c = canvas->AddComponent<ui::Canvas>();
        Node* node = canvas->CreateChild("Bar");
        rect = node->AddComponent<ui::RectTransform>();
        // With both anchors in the lower left corner, anchoredPosition counts from that corner, so
        // the tests can compare it with screen pixels directly.
        rect->setAnchorMin({0, 0});
        rect->setAnchorMax({0, 0});
        group = node->AddComponent<ui::CanvasGroup>();
        fill = node->CreateChild("Fill")->AddComponent<ui::Image>();
        fill->type = ui::Image::Type::Filled;
        bar = node->AddComponent<ChooseTowerStyleProgressBar>();
        // The references are assigned by hand and must all be set before Setup, after which the
        // bar is expected to be empty and hidden.
        bar->_barImage = fill;
        bar->_rectTransform = rect;
        bar->_canvasGroup = group;
        bar->_canvas = c;
        loop.Step(1);
        bar->Setup();
    }
};

TEST_F(Bar, AFillSitsAboveTheFingerAndResetsWhenFull) {
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    task::Task<void> run = bar->RunProgress({270, 960});
    // No frame has run yet, so showing and placing the bar must happen inside the RunProgress
    // call.
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_NEAR(rect->anchoredPosition().x, 270, 1e-3);
    // A tenth of 1920 is 192, so a finger at 960 puts the bar at 1152.
    EXPECT_NEAR(rect->anchoredPosition().y, 1920 * 0.6f, 1e-3) << "a tenth of the screen above the finger";
    Seconds(0.5);
    // Loose bounds, so the test fixes that the bar is partly full at half a second but not the
    // shape of its easing.
    EXPECT_GT(fill->fillAmount(), 0.3f);
    EXPECT_LT(fill->fillAmount(), 1);
    EXPECT_FALSE(run.IsCompleted());
    // Brings the total to 63 frames, or 1.05 s, just beyond the end of the fill.
    Seconds(0.55);
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(Bar, StoppingAFillResetsAtOnceAndCancelsTheWait) {
    task::Task<void> run = bar->RunProgress({540, 300});
    Seconds(0.4);
    // Nothing is stepped after this call, so the cancellation and the reset must both be complete
    // when it returns.
    bar->StopProgress();
    EXPECT_TRUE(run.IsCanceled()) << "the tower view reads it as an abandoned hold";
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

} // namespace
} // namespace towerinput
