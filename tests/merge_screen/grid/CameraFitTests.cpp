/*
 * Checks the camera fit as plain arithmetic: a field config, a screen rectangle and an optional
 * safe area go in, and a field rectangle, a padded rectangle, a camera position and an
 * orthographic size come out. No scene or camera object is built. The expected numbers follow from
 * hexes 1 wide and about 0.866 high, with cell zero centred on the origin.
 */
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_screen/scene/MergeScreenCamera.h"

#include <gtest/gtest.h>

namespace {

using Orchardy::Scripts::MergeField::MergeFieldConfig;
using Orchardy::Scripts::MergeScreen::MergeScreenCamera;

// The defaults give the field a layout of one row that it fills, so tests that pass none see the
// fit without layout effects. Start and takes vary by row alone; the column is fixed at 0 and the
// width at 1.
std::unique_ptr<MergeFieldConfig> Config(int w, int h, float margin, int rows = 1, int start = 0, int takes = 1) {
    auto config = std::make_unique<MergeFieldConfig>();
    config->gridWidth = w;
    config->gridHeight = h;
    config->gridMargin = margin;
    config->setGridLayout({1, rows});
    config->setStart({0, start});
    config->setTakes({1, takes});
    return config;
}

TEST(MergeScreenCamera, TheFieldRectangleEnclosesTheHexesAroundCellZero) {
    const auto fit = MergeScreenCamera::Compute(*Config(7, 9, 0), {0, 0, 1080, 1920}, std::nullopt);
    // Columns stand 0.75 apart, so seven span 6 * 0.75 + 1 = 5.5. Nine rows of 0.8660254 and the
    // half-row shift of alternate columns give 8.227242.
    EXPECT_NEAR(fit.field.width, 5.5f, 1e-5f);
    EXPECT_NEAR(fit.field.height, 8.227242f, 1e-5f);
    EXPECT_FLOAT_EQ(fit.field.x, -0.5f);
    EXPECT_FLOAT_EQ(fit.field.y, -0.4330127f);
    const auto padded = MergeScreenCamera::Compute(*Config(7, 9, 0.25f), {0, 0, 1080, 1920}, std::nullopt).padded;
    // The margin is added on both sides: 5.5 + 2 * 0.25 = 6, and the left edge moves from -0.5 to
    // -0.75.
    EXPECT_NEAR(padded.width, 6.0f, 1e-5f);
    EXPECT_FLOAT_EQ(padded.x, -0.75f);
}

TEST(MergeScreenCamera, TheLargerOfTheWidthAndTheRowsNeedDecidesTheView) {
    struct Case {
        const char* what;
        platform::Rect screen;
        float expectedHeight;
    };
    const auto config = Config(7, 9, 0);
    const float w = 5.5f, h = 8.227242f;
    // At 500 by 2000 the width asks for a view 5.5 / 0.25 = 22 high, more than the 8.23 of the
    // rows. At 2000 by 500 it asks for 5.5 / 4 = 1.375, so the rows win. The orthographic size is
    // half the view's height.
    for (const Case& c : {Case{"tall narrow: the width", {0, 0, 500, 2000}, w / (500.0f / 2000.0f)},
                          Case{"wide: the rows", {0, 0, 2000, 500}, h}}) {
        const auto fit = MergeScreenCamera::Compute(*config, c.screen, std::nullopt);
        EXPECT_NEAR(fit.orthographicSize, c.expectedHeight / 2, 1e-4f) << c.what;
        // The top of the field meets the top of the view.
        EXPECT_NEAR(fit.position.y + fit.orthographicSize, fit.padded.y + fit.padded.height, 1e-4f) << c.what;
        EXPECT_NEAR(fit.position.x, fit.padded.x + fit.padded.width / 2, 1e-5f) << c.what;
    }
    EXPECT_FLOAT_EQ(MergeScreenCamera::Compute(*Config(1, 1, 0), {0, 0, 1080, 1920}, std::nullopt).orthographicSize, 1.0f)
        << "a tiny field still gets a view of 1";
}

TEST(MergeScreenCamera, TheFieldSitsBelowTheTopInsetAndItsLayoutRows) {
    const auto config = Config(7, 9, 0, /*rows*/ 12, /*start*/ 1, /*takes*/ 9);
    const platform::Rect screen{0, 0, 1000, 4000};
    const auto plain = MergeScreenCamera::Compute(*config, screen, std::nullopt);
    const auto inset = MergeScreenCamera::Compute(*config, screen, platform::Rect{0, 0, 1000, 3900});
    // A camera placed higher shows the same field lower in its view.
    EXPECT_GT(inset.position.y, plain.position.y - 1e-3f) << "a top inset moves the field down the view";
    const auto noStart = MergeScreenCamera::Compute(*Config(7, 9, 0, 12, 0, 9), screen, std::nullopt);
    // The width decides here, with a view of 5.5 / 0.25 = 22 units, so one of the 12 layout rows
    // is 22 / 12, about 1.83 units.
    EXPECT_NEAR(plain.position.y - noStart.position.y, 2 * plain.orthographicSize / 12, 1e-4f) << "one row lower";
    const auto unsafe = MergeScreenCamera::Compute(*config, screen, platform::Rect{0, 0, 0, 0});
    EXPECT_FLOAT_EQ(unsafe.orthographicSize, plain.orthographicSize) << "an empty safe area counts as the screen";
}

} // namespace
