/*
 * Follows a tooltip bubble from set-up through showing to being dismissed, by direct calls and by
 * taps on the screen. The view spans the screen and holds a transparent click-through layer and
 * the bubble, whose scale and alpha carry the animation. Setup has to come before PlayShow, and
 * time must be stepped for the scale to reach its end. Two ways of ending are told apart: a tap on
 * empty space shrinks the bubble first, while a click on the button behind hides the view at once.
 */
#include "../widgets/WidgetWorld.h"

#include "ui/layout/RectTransformUtils.h"
#include "ui/layout/TooltipView.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace widgettest;
using Orchardy::Scripts::Core::RectTransformUtils;
using Orchardy::Scripts::Core::TooltipView;

// A button on the left half of a 1000 x 1000 screen and a tooltip view whose
// click-through layer covers the screen.
class TooltipViewTest : public ::testing::Test {
protected:
    // The view finds its parts by paths relative to its own node, so renaming Bubble, Label or
    // Layer in the JSON means changing the TooltipView entry too. The bubble hangs under the view,
    // so deactivating the view's node takes the bubble with it.
    void SetUp() override {
        world.ui.SetScreenSize({1000, 1000});
        root = world.Spawn(nlohmann::json::parse(R"({
          "name": "Screen",
          "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "EventSystem"}],
          "children": [
            {"name": "Button", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [200, 100],
               "anchoredPosition": [250, 400]},
              {"type": "Image"}, {"type": "Button"}]},
            {"name": "Tooltip", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              {"type": "TooltipView", "text": "Bubble/Label", "tooltip": "Bubble", "passThroughClick": "Layer"}],
             "children": [
              {"name": "Layer", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image", "color": [1, 1, 1, 0]}, {"type": "UiPassThroughClick"}]},
              {"name": "Bubble", "components": [
                {"type": "RectTransform", "sizeDelta": [300, 80]}, {"type": "CanvasGroup"}],
               "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "raycastTarget": false}]}]}]}
          ]})"));
        ASSERT_NE(root, nullptr);
        world.ui.UpdateLayout();
        events = root->GetComponent<platform::ui::EventSystem>();
        auto* buttonNode = root->Find("Button");
        button = buttonNode->GetComponent<platform::ui::RectTransform>();
        buttonNode->GetComponent<platform::ui::Button>()->onClick().AddListener([this] { ++buttonClicks; });
        tooltipNode = root->Find("Tooltip");
        view = tooltipNode->GetComponent<TooltipView>();
        bubble = root->Find("Tooltip/Bubble");
    }

    // Sends one phase and processes it at once, which lets a test look at the view between press
    // and release.
    void Pointer(platform::ui::PointerInput::Phase phase, platform::Vector2 at) {
        platform::ui::PointerInput input;
        input.phase = phase;
        input.position = at;
        events->Enqueue(input);
        events->ProcessQueued();
    }

    // Brings the view to its fully shown state. The 0.3 seconds are enough for the bubble to reach
    // scale 1, and the method can be called again after a hide.
    void Open() {
        view->Setup({"Tap to collect", button});
        view->PlayShow();
        world.StepSeconds(0.3f);
    }

    WidgetWorld world;
    platform::scene::Node* root = nullptr;
    platform::ui::EventSystem* events = nullptr;
    platform::ui::RectTransform* button = nullptr;
    platform::scene::Node* tooltipNode = nullptr;
    platform::scene::Node* bubble = nullptr;
    TooltipView* view = nullptr;
    int buttonClicks = 0;
};

TEST_F(TooltipViewTest, SetupWritesTheTextAndStandsTheBubbleOnTheTarget) {
    view->Setup({"Tap to collect", button});
    EXPECT_TRUE(tooltipNode->activeSelf());
    EXPECT_EQ(root->Find("Tooltip/Bubble/Label")->GetComponent<platform::ui::Text>()->text(), "Tap to collect");
    // Setup leaves the bubble placed but invisible, at alpha 0 and scale 0. PlayShow then sets
    // alpha to 1 immediately, and only the scale takes time.
    EXPECT_EQ(view->tooltip()->alpha, 0);
    EXPECT_EQ(bubble->localScale().x, 0);

    view->PlayShow();
    EXPECT_EQ(view->tooltip()->alpha, 1);
    world.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(bubble->localScale().x, 1);
    // The world rectangle follows the scale, so it is measured only after the bubble has grown to
    // its full 300 x 80.
    const platform::Rect placed = RectTransformUtils::GetWorldRect(*bubble->GetComponent<platform::ui::RectTransform>());
    const platform::Rect target = RectTransformUtils::GetWorldRect(*button);
    EXPECT_NEAR(placed.center().x, target.center().x, 1e-3);
    EXPECT_NEAR(placed.y, target.y + target.height, 1e-3) << "the bubble's bottom on the target's top";

    // Shrunk by a hide, then set up again: placed by its full size once more.
    view->PlayHide();
    // The bubble is now at scale 0, where its measured height would be 0 instead of 80. Placement
    // in the second Setup must not depend on that leftover scale.
    world.StepSeconds(0.3f);
    view->Setup({"Again", button});
    view->PlayShow();
    world.StepSeconds(0.3f);
    const platform::Rect again = RectTransformUtils::GetWorldRect(*bubble->GetComponent<platform::ui::RectTransform>());
    EXPECT_NEAR(again.y, target.y + target.height, 1e-3);
}

TEST_F(TooltipViewTest, ATapOnNothingShrinksTheBubbleThenHidesTheView) {
    Open();
    // This point is well clear of the 200 x 100 button near (250, 400), so the layer finds nothing
    // behind it.
    Pointer(platform::ui::PointerInput::Phase::Down, {800, 800});
    Pointer(platform::ui::PointerInput::Phase::Up, {800, 800});
    EXPECT_TRUE(tooltipNode->activeSelf()) << "hidden only once the bubble is gone";
    world.StepSeconds(0.3f);
    EXPECT_EQ(bubble->localScale().x, 0);
    EXPECT_FALSE(tooltipNode->activeSelf());
}

TEST_F(TooltipViewTest, ATapOnTheButtonBehindClicksItAndHidesTheViewAtOnce) {
    Open();
    Pointer(platform::ui::PointerInput::Phase::Down, {250, 400});
    EXPECT_TRUE(tooltipNode->activeSelf()) << "kept up for the click to come";
    Pointer(platform::ui::PointerInput::Phase::Up, {250, 400});
    EXPECT_EQ(buttonClicks, 1);
    // No time is stepped between release and this check, so the view must be hidden by the click
    // itself and not by the end of an animation.
    EXPECT_FALSE(tooltipNode->activeSelf());
}

TEST_F(TooltipViewTest, PlayHideHidesAtTheEndAndTheAnimationAloneDoesNot) {
    Open();
    // Shrinks the bubble but leaves the node active, which is the difference from PlayHide below.
    view->PlayHideAnimation();
    world.StepSeconds(0.3f);
    EXPECT_EQ(bubble->localScale().x, 0);
    EXPECT_TRUE(tooltipNode->activeSelf());

    Open();
    view->PlayHide();
    // A third of the way through the wait the view must still be active; the next 0.2 seconds
    // bring the total to 0.3, by which time it is hidden.
    world.StepSeconds(0.1f);
    EXPECT_TRUE(tooltipNode->activeSelf());
    world.StepSeconds(0.2f);
    EXPECT_FALSE(tooltipNode->activeSelf());
}

} // namespace
