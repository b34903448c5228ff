/*
 * Checks the pure arithmetic behind the flask's loot effects: where items sit on their orbit, how
 * they travel to the top when packed, which crack a tap shows and when the flame bursts. The
 * functions under test are static, so no scene, frame loop or flask is needed. Slot angles are
 * measured from the bottom of the orbit and packing angles from its top, and InSlot links the two
 * by turning a slot angle into a point that AngleFromTop can read.
 */
#include "merge_screen/flask/FlaskLootAnimationController.h"
#include "merge_screen/flask/FlaskLootWindowAnimationController.h"
#include "merge_screen/flask/OrbitingFlameAnimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Orchardy::Scripts::MergeScreen::Tools::FlaskLootAnimationController;
using Orchardy::Scripts::MergeScreen::Tools::OrbitingFlameAnimator;
using Window = Orchardy::Scripts::MergeScreen::Tools::FlaskLootWindowAnimationController;
using platform::Vector3;

std::vector<float> Slots(int count, float startAngle) {
    std::vector<float> angles;
    for (int i = 0; i < count; ++i) angles.push_back(Window::SlotAngle(i, count, startAngle));
    return angles;
}

TEST(FlaskLootGeometry, LootSlotsSpreadOverTheArcLeftByTheStartAngle) {
    struct Case {
        int count;
        float startAngle;
        std::vector<float> angles;
    };
    // With a start angle of 60, 360 - 2 * 60 = 240 degrees remain, and four items have three gaps
    // of 80: 60, 140, 220, 300. From 0 the circle closes on itself, so the gaps are 360 / 4 = 90;
    // dividing by three would put the last item on top of the first.
    const std::vector<Case> cases = {
        {4, 60, {60, 140, 220, 300}},
        {4, 0, {0, 90, 180, 270}},
        {2, 60, {60, 300}},
        // One item has no neighbour to share the arc with: it sits at the start angle, never at a division by zero.
        {1, 60, {60}},
        {1, 0, {0}},
    };
    for (const Case& c : cases) {
        const std::vector<float> angles = Slots(c.count, c.startAngle);
        // Must stop the test on a mismatch, because the loop below indexes both vectors by the
        // same counter.
        ASSERT_EQ(angles.size(), c.angles.size());
        for (size_t i = 0; i < angles.size(); ++i) {
            EXPECT_TRUE(std::isfinite(angles[i])) << c.count << " items from " << c.startAngle;
            EXPECT_NEAR(angles[i], c.angles[i], 1e-3f) << c.count << " items from " << c.startAngle << ", slot " << i;
        }
    }
}

// A point in the slot at `angle` on an orbit of radius 2 about (1, 1).
Vector3 InSlot(float angle) {
    // Sine on x and minus cosine on y put 0 degrees at the bottom, 90 on the right and 180 at the
    // top: slot 180 gives (1, 3).
    const float r = angle * 3.14159265f / 180.0f;
    return {1 + 2 * std::sin(r), 1 - 2 * std::cos(r), 0};
}

TEST(FlaskLootGeometry, PackedItemsSlideTheShorterWayToTheTopInTimeByTheirDistance) {
    const Vector3 centre{1, 1, 0};
    // The slot at 300 degrees is 120 degrees from the top, up the left side.
    const float left = Window::AngleFromTop(InSlot(300), centre);
    EXPECT_NEAR(left, 120, 0.01f);
    const std::vector<float> up = Window::PackingAngles(left);
    ASSERT_FALSE(up.empty());
    EXPECT_NEAR(up.front(), 120, 0.01f);
    EXPECT_FLOAT_EQ(up.back(), 1) << "the path stops a degree short of the top";
    EXPECT_GT(up[0], up[1]) << "through decreasing angles";
    // The factor is the share of a half turn still to travel: 120 / 180 = 2/3. Nearer items
    // therefore take less time.
    EXPECT_NEAR(Window::PackingTimeFactor(left), 2.0f / 3.0f, 1e-4f);

    const float right = Window::AngleFromTop(InSlot(60), centre);
    // Slot 60 mirrors slot 300, but the angle keeps growing past 180 on this side: 240 is 120
    // degrees short of a full turn, hence a path that ends at 359 and not at 1.
    EXPECT_NEAR(right, 240, 0.01f);
    const std::vector<float> other = Window::PackingAngles(right);
    EXPECT_LT(other[0], other[1]) << "the right side climbs through increasing angles";
    EXPECT_FLOAT_EQ(other.back(), 359);

    // An item at the top does not move and only punches.
    const float top = Window::AngleFromTop(InSlot(180), centre);
    // The top may be reported as 0 or as a full 360, and fmod accepts both. The two checks after
    // it pass an exact 0, so rounding in the measured angle cannot affect them.
    EXPECT_NEAR(std::fmod(top, 360.0f), 0, 0.01f);
    EXPECT_TRUE(Window::PackingAngles(0).empty());
    EXPECT_FLOAT_EQ(Window::PackingTimeFactor(0), 0);
}

TEST(FlaskLootGeometry, BonusItemsTakeTheDurationTwiceShareByTheirPlace) {
    // The duration is squared and scaled by the share of places left: 0.5 * 0.5 * 2/2 = 0.25 for
    // the first of two, and 0.5 * 0.5 * 1/2 = 0.125 for the second.
    EXPECT_FLOAT_EQ(Window::BonusPackingTime(0.5f, 0, 2), 0.25f);
    EXPECT_FLOAT_EQ(Window::BonusPackingTime(0.5f, 1, 2), 0.125f);
    EXPECT_FLOAT_EQ(Window::BonusPackingTime(2.0f, 0, 1), 4.0f) << "a long duration enters squared, as designed";
}

TEST(FlaskLootGeometry, FiveTapsToBreakCrackAtOneTwoFourAndSix) {
    struct Case {
        int tapsToBreak;
        std::vector<int> cracks;
    };
    for (const Case& c : std::vector<Case>{{5, {1, 2, 4, 6}}, {4, {1, 2, 5}}, {3, {1, 4}}}) {
        std::vector<int> cracks;
        // Stops at two taps left, since the last tap has no crack in these lists: five taps give
        // four indices.
        for (int left = c.tapsToBreak; left > 1; --left) cracks.push_back(FlaskLootAnimationController::CrackIndex(c.tapsToBreak, left));
        EXPECT_EQ(cracks, c.cracks) << c.tapsToBreak << " taps";
    }
}

TEST(FlaskLootGeometry, TheFlameBurstsOncePerStageWithFewerSparksEachTime) {
    const auto one = OrbitingFlameAnimator::Bursts(1, 2.0f, true);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FLOAT_EQ(one[0].time, 1.0f);
    EXPECT_EQ(one[0].minCount, 20);

    // Three bursts split the duration into four equal parts, 2 / 4 = 0.5 apart, so none falls on
    // the start or the end. The counts drop by 20 a burst, down to the 20 that a single burst has.
    const auto three = OrbitingFlameAnimator::Bursts(3, 2.0f, true);
    ASSERT_EQ(three.size(), 3u);
    const float times[] = {0.5f, 1.0f, 1.5f};
    const int counts[] = {60, 40, 20};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(three[i].time, times[i]);
        EXPECT_EQ(three[i].minCount, counts[i]);
        EXPECT_EQ(three[i].maxCount, counts[i]);
        EXPECT_FLOAT_EQ(three[i].probability, 1);
    }
    for (const auto& pulse : OrbitingFlameAnimator::Bursts(3, 2.0f, false)) EXPECT_EQ(pulse.minCount, 1) << "the pulse beats once a burst";
}

} // namespace
