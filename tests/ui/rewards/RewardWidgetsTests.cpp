/*
 * Checks two reward widgets on nodes spawned from JSON: a dot that shows a count, and a button
 * wrapper that sorts releases into valid and invalid clicks. The base fixture registers the widget
 * types before a test spawns anything. The button fixture spawns one button, counts both click
 * streams, and drives it with a pointer down, a step of the frame loop and a pointer up. The
 * stepped time and the distance between the two positions decide the result.
 */
#include "../widgets/WidgetWorld.h"

#include "ui/rewards/DragSafeButton.h"
#include "ui/rewards/RedNotifier.h"
#include "ui/rewards/RewardWidgetComponents.h"

#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace widgettest;
using Orchardy::Scripts::UI::DragSafeButton;
using Orchardy::Scripts::UI::RedNotifier;

struct RewardWidgetsTest : ::testing::Test {
    RewardWidgetsTest() { Orchardy::Scripts::UI::RegisterRewardWidgetComponents(world.components); }
    WidgetWorld world;
};

TEST_F(RewardWidgetsTest, RedNotifierShowsCountsFromTwoToTheMaximumAndTheDefaultOtherwise) {
    platform::scene::Node* node = world.Spawn(R"({"name": "Dot", "components": [
        {"type": "RectTransform"}, {"type": "RedNotifier", "text": "Count", "defaultDisplayValue": "!"}],
      "children": [{"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "?"}]}]})"_json);
    ASSERT_NE(node, nullptr);
    auto* dot = node->GetComponent<RedNotifier>();
    ASSERT_NE(dot->text(), nullptr);
    // The text starts as "?", so finding "!" before the first Setup shows that the dot writes its
    // default by itself.
    EXPECT_EQ(dot->text()->text(), "!") << "a fresh dot shows no count";
    struct Case { int count; const char* shown; };
    // Both ends of the range are probed: 2 and 99 appear as digits, while 1 and 100, one step
    // outside, fall back to "!".
    for (const Case& c : {Case{0, "!"}, Case{1, "!"}, Case{2, "2"}, Case{99, "99"}, Case{100, "!"}, Case{-3, "!"}}) {
        dot->Setup(c.count);
        EXPECT_EQ(dot->text()->text(), c.shown) << c.count;
    }
}

class DragSafeButtonTest : public RewardWidgetsTest {
protected:
    void SetUp() override {
        node = world.Spawn(R"({"name": "Tap", "components": [
            {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}, {"type": "DragSafeButton"}]})"_json);
        ASSERT_NE(node, nullptr);
        button = node->GetComponent<platform::ui::Button>();
        view = node->GetComponent<DragSafeButton>();
        view->Setup();
        view->onValidClickRx().Subscribe([this](const rx::Unit&) { ++valid; }).AddTo(subscriptions);
        view->onInvalidClickRx().Subscribe([this](const rx::Unit&) { ++invalid; }).AddTo(subscriptions);
    }
    void Press(platform::Vector2 at) {
        platform::ui::PointerEventData data;
        data.position = at;
        button->OnPointerDown(data);
    }
    void Release(platform::Vector2 at) {
        platform::ui::PointerEventData data;
        data.position = at;
        button->OnPointerUp(data);
    }

    platform::scene::Node* node = nullptr;
    platform::ui::Button* button = nullptr;
    DragSafeButton* view = nullptr;
    rx::CompositeDisposable subscriptions;
    int valid = 0, invalid = 0;
};

TEST_F(DragSafeButtonTest, ShortStillPressesClickAndLongOrMovedOnesDoNot) {
    struct Case { const char* name; float seconds; platform::Vector2 to; int valid, invalid; };
    // The limits are inclusive. A release at (109, 112) is sqrt(9 x 9 + 12 x 12) = 15 units from
    // the press and still clicks, as does 0.25 s; 16 units or 0.26 s do not.
    const Case cases[] = {
        {"quick tap", 0.1f, {100, 100}, 1, 0},
        {"exactly the time limit", 0.25f, {100, 100}, 1, 0},
        {"exactly the distance", 0.1f, {109, 112}, 1, 0},
        {"held too long", 0.26f, {100, 100}, 0, 1},
        {"moved too far", 0.1f, {116, 100}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        valid = invalid = 0;
        Press({100, 100});
        // The press time is read from the frame loop's unscaled clock, one whole step at a time.
        world.loop.Step(1, c.seconds);
        Release(c.to);
        EXPECT_EQ(valid, c.valid);
        EXPECT_EQ(invalid, c.invalid);
    }
}

TEST_F(DragSafeButtonTest, AReleaseWithoutPressOrOnADisabledButtonSaysNothing) {
    Release({100, 100});
    Press({100, 100});
    // Disabling between press and release drops the click without even reporting it as invalid.
    // The second release checks that no press was left over.
    view->setInteractable(false);
    Release({100, 100});
    Release({100, 100});
    EXPECT_EQ(valid + invalid, 0);
    EXPECT_FALSE(view->interactable());
}

} // namespace
