/*
 * Tests the how-to overlay: opening it from the info button, the staggered entrance of its steps,
 * the click throttle, and closing it with Continue. Each run collects the analytics messages the
 * overlay sends, and their number tells how often the panel was really opened. The board's clock
 * is stepped by hand, so a test can stop in the middle of a fade.
 */
#include "HudRun.h"

#include "analytics/messages/HowToOpenedAnalyticMessage.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"

#include <gtest/gtest.h>

namespace {

using namespace hudtest;
using Orchardy::Scripts::Analytics::AnalyticMessages::Global::HowToOpenedAnalyticMessage;

// Subscribes before building the overlay, so a message sent during set-up would be counted too.
struct HowToRun : HudRun {
    HowToRun(int width = 1080, int height = 1920) : HudRun(width, height) {
        world.broker.Receive<HowToOpenedAnalyticMessage>().Subscribe([this](const HowToOpenedAnalyticMessage& m) { opened.push_back(m); }).AddTo(subs);
        BuildHowTo();
    }
    void TapInfo() { board->Tap(ScreenOf(*howTo->infoButton()->node().GetComponent<platform::ui::RectTransform>())); }
    void TapContinue() { board->Tap(ScreenOf(*howTo->continueButton()->node().GetComponent<platform::ui::RectTransform>())); }
    // Asks for the state in the hierarchy, so a hidden parent also counts as not shown.
    bool panelShown() const { return howTo->root()->node().activeInHierarchy(); }

    std::vector<HowToOpenedAnalyticMessage> opened;
};

TEST(MiniMergeHowToOverlay, TheInfoButtonOpensThePanelStepByStepAndReportsIt) {
    HowToRun run;
    ASSERT_FALSE(run.panelShown()) << "hidden until asked for";
    ASSERT_EQ(run.howTo->steps().size(), 4u) << "where items come from, merging, the key, the door";
    run.TapInfo();
    ASSERT_TRUE(run.panelShown());
    ASSERT_EQ(run.opened.size(), 1u);
    EXPECT_EQ(run.opened[0], HowToOpenedAnalyticMessage("MiniMergeTravelerSpecialEvent", "MiniMergeHowToOverlay", "button_click"));

    // The steps start 0.2 s + 0.12 s × i in and take 0.25 s each.
    run.board->StepSeconds(0.35f);
    // At 0.35 s the first step is partly in, as it runs from 0.2 to 0.45 s. The last one, i = 3,
    // starts at 0.2 + 0.36 = 0.56 s and is still invisible. At 0.85 s in total it has passed its
    // end at 0.81 s, so all steps are complete.
    EXPECT_GT(run.howTo->steps()[0].get()->alpha, 0);
    EXPECT_FLOAT_EQ(run.howTo->steps().back().get()->alpha, 0) << "the last step waits its turn";
    EXPECT_LT(run.howTo->steps().back().get()->node().localScale().x, 1);
    run.board->StepSeconds(0.5f);
    for (const auto& step : run.howTo->steps()) {
        EXPECT_FLOAT_EQ(step.get()->alpha, 1);
        EXPECT_FLOAT_EQ(step.get()->node().localScale().x, 1);
    }
    EXPECT_FLOAT_EQ(run.howTo->root()->alpha, 1);
    run.board->Shoot("traveler_how_to_1080x1920.png");
}

TEST(MiniMergeHowToOverlay, ASecondInfoClickSoonAfterDoesNotRestartThePanel) {
    HowToRun run;
    run.TapInfo();
    run.board->StepSeconds(0.05f);
    // Kept as the mark for the next click: a restart would drop the alpha below it.
    const float alpha = run.howTo->root()->alpha;
    EXPECT_GT(alpha, 0);
    // The open panel covers the button, so the quick second click is the button's own.
    platform::ui::PointerEventData click;
    run.howTo->infoButton()->OnPointerClick(click);
    EXPECT_GE(run.howTo->root()->alpha, alpha) << "the fade goes on";
    EXPECT_EQ(run.opened.size(), 1u);
    // Brings the time since the first click to about 0.35 s, which is past the throttle.
    run.board->StepSeconds(0.3f);
    run.howTo->infoButton()->OnPointerClick(click);
    EXPECT_EQ(run.opened.size(), 2u) << "a click after the throttle opens it again";
    EXPECT_FLOAT_EQ(run.howTo->root()->alpha, 0) << "from the start";
}

TEST(MiniMergeHowToOverlay, ContinueFirstShowsEveryStepThenClosesThePanel) {
    HowToRun run;
    run.TapInfo();
    // Stops halfway through the entrance, where Continue finishes the steps at once instead of
    // closing.
    run.board->StepSeconds(0.35f);
    run.TapContinue();
    EXPECT_TRUE(run.panelShown()) << "a click during the opening does not close";
    for (const auto& step : run.howTo->steps()) EXPECT_FLOAT_EQ(step.get()->alpha, 1);
    EXPECT_FLOAT_EQ(run.howTo->root()->alpha, 1);

    run.board->StepSeconds(0.4f);
    run.TapContinue();
    // Input is cut off at once, but the panel stays active until its fade has finished, so the two
    // are checked at different times.
    EXPECT_FALSE(run.howTo->root()->interactable) << "no second close while it fades";
    run.board->StepSeconds(0.3f);
    EXPECT_FALSE(run.panelShown());
    run.TapInfo();
    EXPECT_TRUE(run.panelShown()) << "it opens again";
    EXPECT_EQ(run.opened.size(), 2u);
}

TEST(MiniMergeHowToOverlay, ThePanelFitsASmallScreen) {
    HowToRun run(720, 1280);
    // The queue is filled before the stack is built, so the screenshot shows it with waiting
    // items.
    run.event->queue().Enqueue("shell_1", 1);
    run.event->queue().Enqueue("berry_1", 3);
    run.BuildStack();
    run.board->Shoot("traveler_pending_stack_720x1280.png");
    run.TapInfo();
    run.board->StepSeconds(1);
    ASSERT_TRUE(run.panelShown());
    Vector3 corners[4];
    run.howTo->continueButton()->node().GetComponent<platform::ui::RectTransform>()->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so they span the button's full height. Taking min
    // and max keeps the check independent of which way screen y runs; 1280 is this run's height.
    const Vector2 low = run.ScreenOf(corners[0]), high = run.ScreenOf(corners[2]);
    EXPECT_GE(std::min(low.y, high.y), 0);
    EXPECT_LE(std::max(low.y, high.y), 1280);
    run.board->Shoot("traveler_how_to_720x1280.png");
}

} // namespace
