#include "core/utils/ColorPalette.h"
#include "core/utils/GaussianVisualizer.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

using namespace Orchardy::Scripts::Core::Utils;

TEST(SceneHelpersTest, APaletteGivesItsColoursByNameAndRefusesUnknownOnes) {
    const ColorPalette palette = ColorPalette::FromJson(R"({"colors": {"cell_light": "#F6E7B8", "cell_dark": "#C9A46A80"}})");
    EXPECT_NEAR(palette["cell_light"].r, 0xF6 / 255.0f, 1e-6f);
    EXPECT_NEAR(palette["cell_dark"].a, 0x80 / 255.0f, 1e-6f);
    EXPECT_THROW((void)palette["cell_locked"], std::out_of_range);
    EXPECT_THROW(ColorPalette::FromJson(R"({"colors": {"cell": "green"}})"), std::invalid_argument);
    EXPECT_THROW(ColorPalette::FromJson(R"({"colours": {}})"), std::invalid_argument);
}

TEST(SceneHelpersTest, TheGaussianHistogramHasItsAxisTicksAndOneBarPerFilledBucket) {
    GaussianVisualizer visualizer;
    platform::Random random(11);
    const GaussianVisualizer::Shapes shapes = visualizer.DrawShapes(random);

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
    const size_t bars = shapes.lines.size() - 1 - 21;
    EXPECT_EQ(bars, visualizer._buckets.size());
    const int middle = visualizer._buckets.at(1);
    const int edge = visualizer._buckets.count(10) ? visualizer._buckets.at(10) : 0;
    EXPECT_GT(middle, edge) << "the centre is the most frequent";
    const GaussianVisualizer::Line& firstBar = shapes.lines[22];
    EXPECT_FLOAT_EQ(firstBar.from.y, -0.9f);
    EXPECT_NEAR(firstBar.to.y - firstBar.from.y,
                3.0f * static_cast<float>(visualizer._buckets.begin()->second) / 1000.0f, 1e-5f);

    platform::Random again(11);
    visualizer.DrawShapes(again);
    EXPECT_EQ(visualizer._buckets.at(1), middle) << "the buckets are cleared and refilled, seeded alike";
}

} // namespace
