/*
 * Checks helpers that prepare what a scene shows: named colours, a histogram drawn as lines and
 * labels, and text bent along a curve. The histogram is examined through the shapes it returns and
 * the buckets it keeps, with a seeded generator so that runs repeat. For the warped text, Line
 * builds flat characters, Warp changes their vertices in place, and BottomMidY reads how far each
 * one was raised.
 */
#include "core/utils/ColorPalette.h"
#include "core/utils/GaussianVisualizer.h"
#include "core/utils/KeyframeCurve.h"
#include "core/utils/WarpText.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

using namespace Orchardy::Scripts::Core::Utils;

TEST(SceneHelpersTest, APaletteGivesItsColoursByNameAndRefusesUnknownOnes) {
    const ColorPalette palette = ColorPalette::FromJson(R"({"colors": {"cell_light": "#F6E7B8", "cell_dark": "#C9A46A80"}})");
    EXPECT_NEAR(palette["cell_light"].r, 0xF6 / 255.0f, 1e-6f);
    // Two further digits give the alpha: 0x80 is 128, about 0.502.
    EXPECT_NEAR(palette["cell_dark"].a, 0x80 / 255.0f, 1e-6f);
    EXPECT_THROW((void)palette["cell_locked"], std::out_of_range);
    EXPECT_THROW(ColorPalette::FromJson(R"({"colors": {"cell": "green"}})"), std::invalid_argument);
    EXPECT_THROW(ColorPalette::FromJson(R"({"colours": {}})"), std::invalid_argument);
}

TEST(SceneHelpersTest, TheGaussianHistogramHasItsAxisTicksAndOneBarPerFilledBucket) {
    GaussianVisualizer visualizer;
    platform::Random random(11);
    const GaussianVisualizer::Shapes shapes = visualizer.DrawShapes(random);

    // One label for each tick from -1 to 1 in steps of 0.1, so index i stands for (i - 10) / 10.
    ASSERT_EQ(shapes.labels.size(), 21u);
    EXPECT_EQ(shapes.labels.front().text, "-1");
    EXPECT_EQ(shapes.labels[10].text, "0");
    EXPECT_EQ(shapes.labels[13].text, "0.3");
    EXPECT_FLOAT_EQ(shapes.labels[10].size, 0.7f);
    EXPECT_FLOAT_EQ(shapes.labels[11].size, 0.35f);
    EXPECT_FLOAT_EQ(shapes.lines[1 + 10].thickness, 2.0f) << "the tick at 0 is major";
    EXPECT_FLOAT_EQ(shapes.lines[1 + 10].from.y, -0.95f);

    int total = 0;
    for (const auto& [bucket, count] : visualizer._buckets) {
        EXPECT_GE(bucket, -9) << "samples stay inside -1..1, so ceil(v x 10) >= -9";
        EXPECT_LE(bucket, 10);
        total += count;
    }
    EXPECT_EQ(total, 1000);
    // What remains after the axis line and the 21 ticks are the bars, the first of them at index
    // 22.
    const size_t bars = shapes.lines.size() - 1 - 21;
    EXPECT_EQ(bars, visualizer._buckets.size());
    const int middle = visualizer._buckets.at(1);
    // The outermost bucket may have received no sample, in which case it is missing from the map.
    const int edge = visualizer._buckets.count(10) ? visualizer._buckets.at(10) : 0;
    EXPECT_GT(middle, edge) << "the centre is the most frequent";
    const GaussianVisualizer::Line& firstBar = shapes.lines[22];
    EXPECT_FLOAT_EQ(firstBar.from.y, -0.9f);
    // A bar's height is three times its bucket's share of the 1000 samples: 100 samples give 0.3.
    EXPECT_NEAR(firstBar.to.y - firstBar.from.y,
                3.0f * static_cast<float>(visualizer._buckets.begin()->second) / 1000.0f, 1e-5f);

    platform::Random again(11);
    visualizer.DrawShapes(again);
    // Without clearing, the second run would double this count.
    EXPECT_EQ(visualizer._buckets.at(1), middle) << "the buckets are cleared and refilled, seeded alike";
}

// A line of `count` characters 10 wide and 20 high on the baseline y = 0.
std::vector<WarpText::Character> Line(int count, bool visible = true) {
    std::vector<WarpText::Character> line(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float x = 10.0f * static_cast<float>(i);
        line[static_cast<size_t>(i)].visible = visible;
        // The corners run from bottom left to top left, top right and bottom right, which
        // BottomMidY and the lean checks rely on.
        line[static_cast<size_t>(i)].vertices[0] = {x, 0, 0};
        line[static_cast<size_t>(i)].vertices[1] = {x, 20, 0};
        line[static_cast<size_t>(i)].vertices[2] = {x + 10, 20, 0};
        line[static_cast<size_t>(i)].vertices[3] = {x + 10, 0, 0};
    }
    return line;
}

float BottomMidY(const WarpText::Character& c) { return (c.vertices[0].y + c.vertices[3].y) / 2; }

TEST(SceneHelpersTest, TheDefaultCurveRisesToOneInTheMiddleAndKeepsItsEnds) {
    const WarpText warp;
    EXPECT_FLOAT_EQ(warp._vertexCurve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(warp._vertexCurve.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(warp._vertexCurve.Evaluate(1), 0);
    EXPECT_FLOAT_EQ(warp._vertexCurve.Evaluate(-3), 0) << "clamped before the first key";
    EXPECT_FLOAT_EQ(warp._vertexCurve.Evaluate(7), 0) << "and after the last";
    // Halfway between the keys at 0 and 0.5, the start slope adds 0.125 x 0.5 = 0.0625 and the
    // rise to 1 adds 0.5.
    EXPECT_NEAR(warp._vertexCurve.Evaluate(0.25f), 0.5625f, 1e-5f) << "out-slope 1 at the start, flat at the top";
}

TEST(SceneHelpersTest, AWarpedLineArchesWithoutDependingOnItsLength) {
    const WarpText warp;
    std::vector<WarpText::Character> twenty = Line(20);
    warp.Warp(twenty);
    EXPECT_NEAR(BottomMidY(twenty[9]), 50, 1.5) << "the middle rises to the curve's scale";
    EXPECT_NEAR(BottomMidY(twenty[10]), 50, 1.5);
    EXPECT_LT(BottomMidY(twenty[0]), 3) << "the ends stay near the baseline";
    EXPECT_LT(BottomMidY(twenty[19]), 3);
    EXPECT_GT(twenty[2].vertices[2].y, twenty[2].vertices[1].y) << "the rising half leans up to the right";
    EXPECT_LT(twenty[17].vertices[2].y, twenty[17].vertices[1].y) << "the falling half leans down";

    std::vector<WarpText::Character> ten = Line(10);
    warp.Warp(ten);
    // Twenty characters span the full curve, so ten cover 0.25 to 0.75. The first is centred at
    // 0.275, where the curve is already above 0.56.
    EXPECT_GT(BottomMidY(ten[0]), 20) << "ten characters use only the middle half of the curve";
    // Both characters are centred at 0.475 of the curve: 95 of 200 in the long line, 0.25 + 45 /
    // 200 in the short one.
    EXPECT_NEAR(BottomMidY(ten[4]), BottomMidY(twenty[9]), 0.5) << "a word bends the same in a shorter line";
}

TEST(SceneHelpersTest, ALineOfOnlySpacesStaysFlat) {
    const WarpText warp;
    std::vector<WarpText::Character> spaces = Line(5, false);
    warp.Warp(spaces);
    for (const auto& c : spaces) EXPECT_EQ(BottomMidY(c), 0);
    std::vector<WarpText::Character> none;
    // An empty line has no result to compare; the call just has to return normally.
    warp.Warp(none);
}

} // namespace
