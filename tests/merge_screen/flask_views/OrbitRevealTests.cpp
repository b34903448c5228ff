#include "merge_screen/flask/OrbitReveal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Orchardy::Scripts::MergeScreen::Tools::OrbitReveal;
using platform::Vector3;

// On an orbit of radius 2 about (1, 1), at `angle` degrees from straight below, anticlockwise.
Vector3 OnOrbit(float angle, float radius = 2) {
    const float r = angle * 3.14159265f / 180.0f;
    return {1 + radius * std::sin(r), 1 - radius * std::cos(r), 0};
}

// The angles (from below) at which each item showed, as the flame goes round from `from` in steps of `step`.
std::vector<float> RevealAngles(OrbitReveal& reveal, float from, float to, float step) {
    std::vector<float> at;
    for (float a = from; a <= to; a += step) {
        const int before = reveal.revealed();
        if (reveal.Step(OnOrbit(a))) {
            EXPECT_EQ(reveal.revealed(), before + 1) << "one item per step";
            at.push_back(std::fmod(a, 360.0f));
        }
    }
    return at;
}

TEST(OrbitReveal, TheFlameShowsTheItemsInSlotOrderOnItsSecondLapFromBelow) {
    // Entering at the top, the flame first goes down to below the flask; only then do the slots count.
    OrbitReveal reveal({1, 1, 0}, 2, 4, 60, 0.05f);
    const std::vector<float> at = RevealAngles(reveal, 180, 180 + 540, 2);
    ASSERT_EQ(at.size(), 4u);
    const float slots[] = {60, 140, 220, 300};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(at[i], slots[i], 2.01f) << "item " << i;
    EXPECT_TRUE(reveal.done());
}

TEST(OrbitReveal, OffTheOrbitTheFlameNeitherCountsNorReveals) {
    OrbitReveal reveal({1, 1, 0}, 2, 2, 60, 0.05f);
    for (float a = 0; a < 720; a += 5) reveal.Step(OnOrbit(a, 1.0f));
    EXPECT_EQ(reveal.revealed(), 0) << "a flame inside the orbit reveals nothing";
    EXPECT_FLOAT_EQ(reveal.travelled(), 0);
    reveal.Step(OnOrbit(10, 2.04f));
    reveal.Step(OnOrbit(20, 1.97f));
    EXPECT_NEAR(reveal.travelled(), 10, 0.01f) << "within the tolerance the flame is on the orbit";
}

TEST(OrbitReveal, AFlameTooFastForTheSlotsLeavesItemsForTheEnd) {
    // Steps of 100 degrees pass two slots at a time; the ones left are counted without the flame.
    OrbitReveal reveal({1, 1, 0}, 2, 4, 60, 0.05f);
    RevealAngles(reveal, 0, 800, 100);
    EXPECT_FALSE(reveal.done());
    const int left = reveal.count() - reveal.revealed();
    EXPECT_GT(left, 0);
    int next = reveal.revealed();
    while (!reveal.done()) EXPECT_EQ(reveal.RevealNext(), next++) << "in slot order";
    EXPECT_EQ(next, 4);
}

TEST(OrbitReveal, ALoneItemShowsAtTheStartAngle) {
    OrbitReveal reveal({1, 1, 0}, 2, 1, 60, 0.05f);
    const std::vector<float> at = RevealAngles(reveal, 0, 720, 2);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0], 60, 2.01f);
}

} // namespace
