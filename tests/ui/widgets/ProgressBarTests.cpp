/*
 * Drives the two progress bars by hand-stepped frames and checks what they draw. Setup gives a bar
 * its value and maximum, while UpdateProgress, SetShownValue or PlayProgress move the shown value
 * that the fill and counter follow. The rect bar is checked through its fill's anchors and counter
 * text, including animation, replacement and cancellation; the slider bar through the slider's
 * normalized value.
 */
#include "WidgetWorld.h"

#include "ui/widgets/RectProgressBar.h"
#include "ui/widgets/SliderProgressBar.h"

#include "platform/task/CancellationTokenSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

using namespace widgettest;
using Orchardy::Scripts::Core::RectProgressBar;
using Orchardy::Scripts::Core::SliderProgressBar;

// Fill is stretched inside Track, so its horizontal anchors read directly as fractions of the
// track's width. The component finds its parts by path from the bar's own node, so renaming a
// child here also means changing the path.
nlohmann::json RectBar() {
    return nlohmann::json::parse(R"({
      "name": "Bar",
      "components": [
        {"type": "RectTransform", "sizeDelta": [400, 40]},
        {"type": "RectProgressBar", "fill": "Track/Fill", "progressText": "Counter"}
      ],
      "children": [
        {"name": "Track", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
         "children": [{"name": "Fill", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}]}]},
        {"name": "Counter", "components": [{"type": "RectTransform", "sizeDelta": [200, 40]}, {"type": "Text"}]}
      ]})");
}

// Spawns a fresh bar per test. The node and component pointers are borrowed from the world's scene
// and stay usable only while those objects exist there.
class RectProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = world.Spawn(RectBar());
        ASSERT_NE(root, nullptr);
        bar = root->GetComponent<RectProgressBar>();
        ASSERT_NE(bar->fill(), nullptr);
        ASSERT_NE(bar->progressText(), nullptr);
    }
    float fillMin() const { return bar->fill()->anchorMin().x; }
    float fillMax() const { return bar->fill()->anchorMax().x; }
    std::string counter() const { return bar->progressText()->text(); }
    platform::Vector3 counterScale() const { return bar->progressText()->node().localScale(); }

    WidgetWorld world;
    platform::scene::Node* root = nullptr;
    RectProgressBar* bar = nullptr;
};

TEST_F(RectProgressBarTest, WakesEmptyWithTheFillSlidOutToTheLeft) {
    // Anchors from -1 to 0 keep the fill as wide as the track but place it one full width to the
    // left. Progress slides it right instead of stretching it, so at 0.29 the anchors run from
    // -0.71 to 0.29.
    EXPECT_EQ(fillMin(), -1.0f);
    EXPECT_EQ(fillMax(), 0.0f);
    EXPECT_EQ(bar->GetShownValue(), 0.0f);
    EXPECT_EQ(bar->fillArea(), root->Find("Track")->GetComponent<platform::ui::RectTransform>());
}

TEST_F(RectProgressBarTest, ShownValueDrawsClampedFractionAndTruncatedCounter) {
    struct Case {
        int max;
        float shown;
        float fill;
        const char* text;
    };
    // The fill clamps to 0..1 but the counter does not: 14 of 10 draws a full bar and still reads
    // 14/10. The counter drops the fraction, so 2.9 reads 2 while the fill stands at 0.29. A
    // maximum of 0 draws an empty fill instead of dividing by it.
    const Case cases[] = {
        {10, 0, 0, "0/10"},   {10, 2.9f, 0.29f, "2/10"}, {10, 10, 1, "10/10"},
        {10, 14, 1, "14/10"}, {10, -3, 0, "-3/10"},      {0, 5, 0, "5/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.max << " shown " << c.shown);
        bar->Setup(0, c.max);
        bar->SetShownValue(c.shown);
        EXPECT_NEAR(fillMax(), c.fill, 1e-6);
        EXPECT_NEAR(fillMin(), c.fill - 1, 1e-6) << "the fill keeps its full width";
        EXPECT_EQ(counter(), c.text);
    }
}

TEST_F(RectProgressBarTest, EmptyMaximumDrawsNothingAndSetMaxedFillsIt) {
    bar->Setup(0, 0);
    bar->UpdateProgress();
    EXPECT_EQ(fillMax(), 0.0f);
    EXPECT_EQ(counter(), "0/0");

    // From 0/0 the bar becomes 1/1, which makes the fraction a real 1, and the given text takes
    // the place of the numbers.
    bar->SetMaxed("MAX");
    EXPECT_EQ(bar->maxValue(), 1);
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(bar->GetShownValue(), 1.0f);
    EXPECT_EQ(fillMax(), 1.0f);
    EXPECT_EQ(counter(), "MAX");
}

TEST_F(RectProgressBarTest, SetupWithSmallerMaxLowersShownValueButLeavesTheFill) {
    bar->Setup(8, 10);
    bar->UpdateProgress();
    ASSERT_NEAR(fillMax(), 0.8f, 1e-6);

    // The shown 8 no longer fits under the new maximum, so it drops to 5, not to the new value 2.
    // The counter follows at once, but the fill stays at 8/10 until UpdateProgress shows 2 of 5,
    // which is 0.4.
    bar->Setup(2, 5);
    EXPECT_EQ(bar->GetShownValue(), 5.0f);
    EXPECT_EQ(counter(), "5/5");
    EXPECT_NEAR(fillMax(), 0.8f, 1e-6) << "the fill waits for the next update";
    bar->UpdateProgress();
    EXPECT_NEAR(fillMax(), 0.4f, 1e-6);
}

TEST_F(RectProgressBarTest, PlayProgressAtItsTargetEndsAtOnceWithoutATween) {
    bar->Setup(4, 10);
    bar->UpdateProgress();
    // Compared with the count taken before the call, so tweens from elsewhere in the world would
    // not disturb the result.
    const size_t before = world.tweens.activeCount();
    auto done = bar->PlayProgress();
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_EQ(world.tweens.activeCount(), before);
    EXPECT_FALSE(bar->tween().IsActive());
}

TEST_F(RectProgressBarTest, PlayFromZeroAboveMaxRunsToMaxThenPunchesTheCounter) {
    bar->Setup(12, 10);
    bar->UpdateProgress();
    // The value 12 lies above the maximum, so the animation aims at 10 and the bar counts as full
    // when it arrives.
    auto done = bar->PlayProgress(/*isFromZero*/ true, /*isPunchCounterWhenFull*/ true, 1.0f);
    EXPECT_EQ(bar->GetShownValue(), 0.0f) << "starts from zero at once";

    // 30 frames of 1/60 s are half of the one-second run; a linear ease would stand at 5 here.
    world.Step(30);
    EXPECT_GT(bar->GetShownValue(), 5.0f) << "ease-out runs ahead of linear";
    EXPECT_LT(bar->GetShownValue(), 10.0f);
    EXPECT_EQ(counterScale().x, 1.0f) << "no punch while filling";

    // This makes 61 frames, one more than the run needs, so rounding in the summed frame times
    // cannot leave it just short of its end.
    world.Step(31);
    EXPECT_FLOAT_EQ(bar->GetShownValue(), 10.0f);
    EXPECT_EQ(counter(), "10/10");
    EXPECT_EQ(fillMax(), 1.0f);
    world.Step(10);
    EXPECT_GT(counterScale().x, 1.0f) << "the counter punches once full";
    // The returned task covers the punch as well as the filling, so a full bar alone does not
    // complete it.
    EXPECT_FALSE(done.IsCompleted());

    world.Step(25);
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(counterScale().x, 1.0f) << "the punch ends at rest";
}

TEST_F(RectProgressBarTest, NoPunchBelowMaxOrWhenNotAsked) {
    // Each pair fails one of the two conditions for a punch: 6 of 10 asks for it but is not full,
    // 10 of 10 is full but does not ask. The half-second run takes 30 frames, and 31 are stepped.
    for (auto [value, punch] : {std::pair{6, true}, std::pair{10, false}}) {
        SCOPED_TRACE(value);
        bar->Setup(value, 10);
        auto done = bar->PlayProgress(true, punch, 0.5f);
        world.Step(31);
        EXPECT_TRUE(done.IsCompletedSuccessfully());
        EXPECT_EQ(counterScale().x, 1.0f);
        EXPECT_FLOAT_EQ(bar->GetShownValue(), static_cast<float>(value));
    }
}

TEST_F(RectProgressBarTest, NewPlayReplacesTheRunningOneAndTheTokenStopsItWhereItStands) {
    bar->Setup(10, 10);
    auto first = bar->PlayProgress(false, false, 1.0f);
    world.Step(20);
    bar->Setup(5, 10);
    task::CancellationTokenSource cancel;
    // This play starts from wherever the first one has brought the shown value, since it does not
    // ask to begin at zero, and it heads for 5 under its own token.
    auto second = bar->PlayProgress(false, false, 1.0f, cancel.Token());
    world.Step(1);
    EXPECT_TRUE(first.IsCanceled()) << "the replaced animation's wait ends canceled";
    EXPECT_FALSE(second.IsCompleted());

    world.Step(10);
    const float at = bar->GetShownValue();
    cancel.Cancel();
    world.Step(5);
    EXPECT_TRUE(second.IsCanceled());
    EXPECT_NEAR(bar->GetShownValue(), at, 0.5f) << "stays about where it was";
    // A whole further second passes, as long as the full animation, to show that the canceled run
    // neither resumes nor jumps to its target.
    world.Step(60);
    EXPECT_NEAR(bar->GetShownValue(), at, 0.5f);
}

// The bar's fraction is mapped onto the slider's own range of 0 to 20: 3 of 4 gives a normalized
// 0.75 and a slider value of 15. The fill area is the parent of the slider's fill rect, here
// Slider/Area, not the slider's node.
TEST(SliderProgressBarTest, FillIsTheSlidersNormalizedValue) {
    WidgetWorld world;
    auto* root = world.Spawn(nlohmann::json::parse(R"({
      "name": "SliderBar",
      "components": [
        {"type": "RectTransform", "sizeDelta": [400, 40]},
        {"type": "SliderProgressBar", "progressBar": "Slider"}
      ],
      "children": [
        {"name": "Slider", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                          {"type": "Slider", "fillRect": "Area/Fill", "minValue": 0, "maxValue": 20}],
         "children": [{"name": "Area", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
           "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]}]}
      ]})"));
    ASSERT_NE(root, nullptr);
    auto* bar = root->GetComponent<SliderProgressBar>();
    ASSERT_NE(bar->slider(), nullptr);
    EXPECT_EQ(bar->slider()->normalizedValue(), 0.0f);
    EXPECT_EQ(bar->fillArea(), root->Find("Slider/Area")->GetComponent<platform::ui::RectTransform>());

    bar->Setup(3, 4);
    bar->UpdateProgress();
    EXPECT_FLOAT_EQ(bar->slider()->normalizedValue(), 0.75f);
    EXPECT_FLOAT_EQ(bar->slider()->value(), 15.0f);
    bar->SetMaxed("Done");
    EXPECT_FLOAT_EQ(bar->slider()->normalizedValue(), 1.0f);
}

} // namespace
