/*
 * Checks a skip button that by default asks for confirmation: the first tap only widens it from
 * 137 to 300, and a tap after the widening has ended calls the callback. Time moves only through
 * stepped frames, so the tests can tap before, during and after the widening. A separate test
 * turns the confirmation off.
 */
#include "WidgetWorld.h"

#include "ui/widgets/SkipButton.h"

#include "platform/ui/RectTransform.h"

namespace {

using namespace widgettest;
using Orchardy::Scripts::Core::SkipButton;

class SkipButtonTest : public ::testing::Test {
protected:
    // The width of 137 comes from this template and is the narrow width that a restarted widening
    // returns to. The callback only counts, so a test can tell no skip from one or several.
    void SetUp() override {
        root = world.Spawn(nlohmann::json::parse(R"({
          "name": "Skip",
          "components": [{"type": "RectTransform", "sizeDelta": [400, 200]}, {"type": "SkipButton", "button": "Button"}],
          "children": [{"name": "Button", "components": [
            {"type": "RectTransform", "sizeDelta": [137, 90]}, {"type": "Image"}, {"type": "Button"}]}]})"));
        ASSERT_NE(root, nullptr);
        skip = root->GetComponent<SkipButton>();
        ASSERT_NE(skip->button(), nullptr);
        rect = skip->button()->node().GetComponent<platform::ui::RectTransform>();
        skip->Setup([this] { ++skips; });
    }
    float width() const { return rect->rect().width; }

    WidgetWorld world;
    platform::scene::Node* root = nullptr;
    SkipButton* skip = nullptr;
    platform::ui::RectTransform* rect = nullptr;
    int skips = 0;
};

TEST_F(SkipButtonTest, FirstTapWidensAndOnlyATapAfterTheWideningSkips) {
    Click(*skip->button());
    EXPECT_EQ(skips, 0);
    EXPECT_EQ(width(), 137.0f);
    world.Step(4);
    EXPECT_GT(width(), 137.0f);
    EXPECT_LT(width(), 300.0f);
    // The flag flips when the widening ends, not at the tap itself. Four frames in, a further tap
    // would still count as a first one; after eight it skips.
    EXPECT_TRUE(skip->isFirstClick());

    world.Step(4);
    EXPECT_FLOAT_EQ(width(), 300.0f);
    EXPECT_EQ(rect->rect().height, 90.0f) << "only the width changes";
    EXPECT_FALSE(skip->isFirstClick());
    EXPECT_EQ(skips, 0);

    Click(*skip->button());
    EXPECT_EQ(skips, 1);
    Click(*skip->button());
    EXPECT_EQ(skips, 2);
}

TEST_F(SkipButtonTest, TapDuringTheWideningStartsItAgainAndDoesNotSkip) {
    Click(*skip->button());
    world.Step(5);
    Click(*skip->button());
    EXPECT_EQ(skips, 0);
    EXPECT_EQ(width(), 137.0f) << "back to the narrow width";
    // Had the first widening run on, it would have ended here, at 5 + 5 frames. The second tap
    // started a new run of 8, so 3 more frames are needed.
    world.Step(5);
    EXPECT_TRUE(skip->isFirstClick()) << "the restarted widening has not finished";
    world.Step(3);
    EXPECT_FALSE(skip->isFirstClick());
    EXPECT_FLOAT_EQ(width(), 300.0f);
}

TEST_F(SkipButtonTest, ANewSetupReplacesTheCallbackWithoutDoublingTheTapHandler) {
    int second = 0;
    // SetUp has already called Setup once. If this second call added another tap handler, the
    // confirming tap would raise the new counter twice.
    skip->Setup([&] { ++second; });
    Click(*skip->button());
    world.Step(8);
    Click(*skip->button());
    EXPECT_EQ(skips, 0);
    EXPECT_EQ(second, 1) << "one tap, one skip";
}

} // namespace

namespace {

TEST(SkipButtonAskingOnce, SkipsAtTheFirstTapWithoutWidening) {
    widgettest::WidgetWorld world;
    platform::scene::Node* root = world.Spawn(nlohmann::json::parse(R"({
      "name": "Skip",
      "components": [{"type": "RectTransform", "sizeDelta": [400, 200]}, {"type": "SkipButton", "button": "Button", "askTwice": false}],
      "children": [{"name": "Button", "components": [
        {"type": "RectTransform", "sizeDelta": [137, 90]}, {"type": "Image"}, {"type": "Button"}]}]})"));
    ASSERT_NE(root, nullptr);
    auto* skip = root->GetComponent<Orchardy::Scripts::Core::SkipButton>();
    int skips = 0;
    skip->Setup([&skips] { ++skips; });
    widgettest::Click(*skip->button());
    EXPECT_EQ(skips, 1);
    // Ten frames are more than the eight a widening takes, so one started by mistake would show in
    // the width.
    world.Step(10);
    EXPECT_EQ(skip->button()->node().GetComponent<platform::ui::RectTransform>()->rect().width, 137.0f) << "nothing widens";
}

} // namespace
