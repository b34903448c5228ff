/*
 * Exercises scrolling a list to one of its rows, and a transparent layer that passes taps on to
 * what lies behind it. The scroll tests spawn a list from JSON, move its content through
 * ScrollRectExtension and measure where the row ends up relative to the viewport. The click tests
 * feed pointer events through an EventSystem queue and count what the button and the layer each
 * report. Both fixtures own a world that holds the spawned nodes, and their raw pointers are
 * looked up again in every SetUp.
 */
#include "../widgets/WidgetWorld.h"

#include "ui/layout/RectTransformUtils.h"
#include "ui/layout/ScrollRectExtension.h"
#include "ui/layout/UiPassThroughClick.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/rx/Disposable.h"
#include "support/LogLines.h"

namespace {

using namespace widgettest;
using Orchardy::Scripts::Core::EScrollPosition;
using Orchardy::Scripts::Core::RectTransformUtils;
using Orchardy::Scripts::Core::ScrollRectExtension;
using Orchardy::Scripts::Core::UiPassThroughClick;

// A 400 x 600 viewport over a 1000 tall list anchored to its top, with one
// 100 tall row 200 below the list's top.
class ScrollToTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = world.Spawn(nlohmann::json::parse(R"({
          "name": "List",
          "components": [
            {"type": "RectTransform", "sizeDelta": [400, 600]},
            {"type": "ScrollRect", "content": "Content", "horizontal": false, "movementType": "Unrestricted"}
          ],
          "children": [
            {"name": "Content", "components": [
              {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1000]}],
             "children": [
              {"name": "Row", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                 "sizeDelta": [300, 100], "anchoredPosition": [0, -200]}]}]}
          ]})"));
        ASSERT_NE(root, nullptr);
        scroll = root->GetComponent<platform::ui::ScrollRect>();
        content = root->Find("Content")->GetComponent<platform::ui::RectTransform>();
        row = root->Find("Content/Row")->GetComponent<platform::ui::RectTransform>();
        view = root->GetComponent<platform::ui::RectTransform>();
        ASSERT_EQ(scroll->content(), content);
    }

    // Subtracts the view's corner from the row's, so y is the height of the row's bottom edge
    // above the view's bottom edge, whatever the place of the list in the world.
    platform::Rect RowInView() const {
        const platform::Rect r = RectTransformUtils::GetWorldRect(*row);
        const platform::Rect v = RectTransformUtils::GetWorldRect(*view);
        return {r.x - v.x, r.y - v.y, r.width, r.height};
    }

    WidgetWorld world;
    platform::scene::Node* root = nullptr;
    platform::ui::ScrollRect* scroll = nullptr;
    platform::ui::RectTransform* content = nullptr;
    platform::ui::RectTransform* row = nullptr;
    platform::ui::RectTransform* view = nullptr;
};

TEST_F(ScrollToTest, InstantScrollPutsTheRowAtTheTopCentreOrBottomAndTheListAtItsLeftEdge) {
    struct Case {
        EScrollPosition position;
        float offset;
        float rowBottomInView;
    };
    // With a view 600 tall and a row 100 tall, a row top at 600 means a bottom at 500, and an
    // offset of 30 lowers that to 470. Centred, the bottom lies 50 under the middle: 300 - 50 =
    // 250.
    const Case cases[] = {
        {EScrollPosition::Top, 0, 500},    // row top on the view's top (600)
        {EScrollPosition::Top, 30, 470},   // 30 further down
        {EScrollPosition::Center, 0, 250}, // row centre on the view's centre (300)
        {EScrollPosition::Bottom, 0, 0},   // row bottom on the view's bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        // Each case starts from the same place. The x of 45 is there to be cleared: the list does
        // not scroll horizontally, yet the scroll is expected to bring x back to 0.
        content->setAnchoredPosition({45, 0});
        ScrollRectExtension::InstantScrollTo(*scroll, *row, c.position, c.offset);
        EXPECT_NEAR(RowInView().y, c.rowBottomInView, 0.01f);
        EXPECT_EQ(content->anchoredPosition().x, 0);
    }
}

TEST_F(ScrollToTest, AnimatedScrollGlidesThereAndEndsWithTheTween) {
    auto done = ScrollRectExtension::ScrollTo(*scroll, *row, EScrollPosition::Top, 0, true, 0.5f);
    EXPECT_FALSE(done.IsCompleted());
    // These 15 steps end inside the half-second tween, and the 16 further on carry it past its
    // end. The bounds between them only ask that the list is on its way, not where the easing has
    // put it.
    world.Step(15);
    const float halfway = content->anchoredPosition().y;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 200);
    world.Step(16);
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    // The row's top lies 200 below the list's top, so raising the list by 200 brings the two tops
    // of row and view together.
    EXPECT_NEAR(content->anchoredPosition().y, 200, 0.01f);

    auto instant = ScrollRectExtension::ScrollTo(*scroll, *row, EScrollPosition::Bottom);
    EXPECT_TRUE(instant.IsCompletedSuccessfully()) << "not animated: finished at once";
    // The row's bottom is 300 below the list's top and must end 600 below the view's top, so the
    // list has to sit 300 lower than its starting place. The template's Unrestricted movement type
    // leaves such a position open.
    EXPECT_NEAR(RowInView().y, 0, 0.01f);
}

TEST_F(ScrollToTest, ContentNotAnchoredToTheTopIsWarnedAbout) {
    const char* warning = "GetContentAnchorPosition only works correctly when content's y anchor is 1";
    // Lines are compared with a count taken beforehand, because the log may already hold the same
    // warning from an earlier test.
    const int before = testsupport::LogLinesWith(warning);
    ScrollRectExtension::GetContentAnchorPosition(*scroll, *row);
    EXPECT_EQ(testsupport::LogLinesWith(warning), before);
    // Lowering only the minimum anchor is enough to trigger the warning; the maximum stays at 1.
    content->setAnchorMin({0, 0.5f});
    ScrollRectExtension::GetContentAnchorPosition(*scroll, *row);
    EXPECT_EQ(testsupport::LogLinesWith(warning), before + 1);
}

// A full-screen click-through layer over a button on the left half; the
// right half has nothing behind the layer.
class PassThroughTest : public ::testing::Test {
protected:
    // The layer comes after the button among the children, so it lies in front and meets the
    // pointer first. Its image is fully transparent but still there to be hit. Layout is updated
    // before any tap because both rectangles get their size from anchors stretched over the 1000 x
    // 1000 screen.
    void SetUp() override {
        world.ui.SetScreenSize({1000, 1000});
        root = world.Spawn(nlohmann::json::parse(R"({
          "name": "Screen",
          "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "EventSystem"}],
          "children": [
            {"name": "Button", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
              {"type": "Image"}, {"type": "Button"}]},
            {"name": "Layer", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              {"type": "Image", "color": [1, 1, 1, 0]}, {"type": "UiPassThroughClick"}]}
          ]})"));
        ASSERT_NE(root, nullptr);
        world.ui.UpdateLayout();
        events = root->GetComponent<platform::ui::EventSystem>();
        layer = root->Find("Layer")->GetComponent<UiPassThroughClick>();
        root->Find("Button")->GetComponent<platform::ui::Button>()->onClick().AddListener([this] { ++buttonClicks; });
        // The handles are stored so that the subscriptions last for the whole test; being declared
        // after the world, they are destroyed before it.
        subscriptions.push_back(layer->onPointerDown().Subscribe([this](const auto&) { ++downs; }));
        subscriptions.push_back(layer->onPointerClick().Subscribe([this](const auto&) { ++clicks; }));
    }

    // Sends press and release at one point as two separate queue runs. The layer's pressed state
    // is read between them, since by the end of a successful click it has been forgotten.
    void Tap(platform::Vector2 at) {
        using Phase = platform::ui::PointerInput::Phase;
        platform::ui::PointerInput input;
        input.position = at;
        input.phase = Phase::Down;
        events->Enqueue(input);
        events->ProcessQueued();
        pressedBehind = layer->hasPressedObject();
        input.phase = Phase::Up;
        events->Enqueue(input);
        events->ProcessQueued();
    }

    WidgetWorld world;
    platform::scene::Node* root = nullptr;
    platform::ui::EventSystem* events = nullptr;
    UiPassThroughClick* layer = nullptr;
    std::vector<rx::Disposable> subscriptions;
    int buttonClicks = 0, downs = 0, clicks = 0;
    bool pressedBehind = false;
};

TEST_F(PassThroughTest, ATapReachesTheButtonBehindTheLayer) {
    // The button spans x from 0 to 500, so 250 falls on it, while the 750 used in the next test
    // meets the layer alone.
    Tap({250, 500});
    EXPECT_TRUE(pressedBehind);
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(layer->hasPressedObject()) << "forgotten after the click";
}

TEST_F(PassThroughTest, WithNothingBehindOnlyThePressIsReported) {
    Tap({750, 500});
    EXPECT_FALSE(pressedBehind);
    EXPECT_EQ(downs, 1);
    // The layer's own click depends on something behind it having taken the press, so a tap on
    // empty space stops at the down event.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(buttonClicks, 0);
}

} // namespace
