/*
 * Tests the grid placement rules at three levels: the validation of a grid, start and span, the
 * JSON form that applies the same validation on reading, and the layout element that turns the
 * result into anchors on a RectTransform. The element tests spawn a cell with deliberately wrong
 * geometry and force a layout, so the final anchors, size and position must come from the grid.
 * Rows are counted from the top, whereas anchors are measured from the bottom.
 */
#include "../widgets/WidgetWorld.h"

#include "core/layout/GridLayoutConfig.h"
#include "core/layout/GridLayoutUtils.h"
#include "ui/layout/GridLayoutElement.h"

#include "platform/ui/LayoutRebuilder.h"

namespace {

using namespace widgettest;
using Orchardy::Scripts::Core::GridLayoutConfig;
using Orchardy::Scripts::Core::GridLayoutElement;
using Orchardy::Scripts::Core::GridLayoutUtils;
using Orchardy::Scripts::Core::Vector2Int;

TEST(GridLayoutUtilsTest, ValidateMakesPlacementsConsistent) {
    struct Case {
        Vector2Int grid, start, takes;
        Vector2Int wantGrid, wantStart, wantTakes;
    };
    // The values depend on each other in order: the grid is at least 1 on each axis, the span lies
    // between 1 and the grid, and the start lies between 0 and grid minus span. In the third row
    // start (3, 5) with span (2, 3) in a 4 x 6 grid becomes (4 - 2, 6 - 3) = (2, 3).
    const Case cases[] = {
        {{0, 0}, {5, 5}, {0, 0}, {1, 1}, {0, 0}, {1, 1}},
        {{1, 12}, {0, 3}, {1, 2}, {1, 12}, {0, 3}, {1, 2}},      // already consistent
        {{4, 6}, {3, 5}, {2, 3}, {4, 6}, {2, 3}, {2, 3}},        // start moves back to fit the span
        {{4, 6}, {-2, -1}, {9, 9}, {4, 6}, {0, 0}, {4, 6}},      // span capped at the grid
        {{-3, 2}, {0, 1}, {1, 1}, {1, 2}, {0, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.grid.x << "x" << c.grid.y << " at " << c.start.x << "," << c.start.y);
        GridLayoutConfig config;
        config.setGridLayout(c.grid);
        config.setStart(c.start);
        config.setTakes(c.takes);
        GridLayoutUtils::Validate(config);
        EXPECT_EQ(config.gridLayout(), c.wantGrid);
        EXPECT_EQ(config.start(), c.wantStart);
        EXPECT_EQ(config.takes(), c.wantTakes);
    }
}

TEST(GridLayoutConfigTest, ReadsJsonWithDefaultsAndRejectsMalformedPairs) {
    // An empty object is valid input: each missing key keeps its default, one column by twelve
    // rows with a single cell at the top left.
    const auto defaults = nlohmann::json::object().get<GridLayoutConfig>();
    EXPECT_EQ(defaults.gridLayout(), (Vector2Int{1, 12}));
    EXPECT_EQ(defaults.start(), (Vector2Int{0, 0}));
    EXPECT_EQ(defaults.takes(), (Vector2Int{1, 1}));

    // Column 6 with a span of 3 does not fit in 7 columns, so the start is pulled back to 7 - 3 =
    // 4.
    const auto read = nlohmann::json::parse(R"({"gridLayout": [7, 9], "start": [6, 2], "takes": [3, 4]})").get<GridLayoutConfig>();
    EXPECT_EQ(read.gridLayout(), (Vector2Int{7, 9}));
    EXPECT_EQ(read.start(), (Vector2Int{4, 2})) << "validated on read";
    EXPECT_EQ(read.takes(), (Vector2Int{3, 4}));
    EXPECT_EQ(nlohmann::json(read).get<GridLayoutConfig>().start(), read.start()) << "round trip";

    // All four texts are well-formed JSON, so parsing succeeds and the exception has to come from
    // the conversion. It must be std::invalid_argument; the JSON library's own exception types do
    // not derive from that and would fail the test.
    for (const char* bad : {R"({"start": [1]})", R"({"takes": "2x2"})", R"({"gridLayout": [1.5, 2]})", "[1, 2]"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(nlohmann::json::parse(bad).get<GridLayoutConfig>(), std::invalid_argument);
    }
}

// Fixture with one cell in a 600 x 1200 parent, so each of the twelve rows is 100 high. The cell
// starts at 50 x 50 with offset (30, 40), values that the grid must overwrite.
class GridLayoutElementTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = world.Spawn(nlohmann::json::parse(R"({
          "name": "Parent",
          "components": [{"type": "RectTransform", "sizeDelta": [600, 1200]}],
          "children": [{"name": "Cell", "components": [
            {"type": "RectTransform", "sizeDelta": [50, 50], "anchoredPosition": [30, 40]},
            {"type": "GridLayoutElement", "gridLayout": [1, 12], "start": [0, 3], "takes": [1, 2]}]}]})"));
        ASSERT_NE(root, nullptr);
        cell = root->Find("Cell")->GetComponent<platform::ui::RectTransform>();
        element = root->Find("Cell")->GetComponent<GridLayoutElement>();
    }
    // Rebuilds the cell's layout at once, so a test can change the element and read the anchors
    // without stepping a frame.
    void Layout() { platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*cell); }

    WidgetWorld world;
    platform::scene::Node* root = nullptr;
    platform::ui::RectTransform* cell = nullptr;
    GridLayoutElement* element = nullptr;
};

TEST_F(GridLayoutElementTest, SpansItsCellsCountingRowsFromTheTop) {
    Layout();
    // Rows 3 and 4 lie between 3/12 and 5/12 from the top, so the anchors are one minus those
    // fractions. With a zero size delta the anchors alone set the size: 2/12 of 1200 is 200.
    EXPECT_FLOAT_EQ(cell->anchorMin().y, 1 - 5.0f / 12);
    EXPECT_FLOAT_EQ(cell->anchorMax().y, 1 - 3.0f / 12);
    EXPECT_EQ(cell->anchorMin().x, 0.0f);
    EXPECT_EQ(cell->anchorMax().x, 1.0f);
    EXPECT_EQ(cell->sizeDelta(), (platform::Vector2{0, 0}));
    EXPECT_EQ(cell->anchoredPosition(), (platform::Vector2{0, 0}));
    EXPECT_FLOAT_EQ(cell->rect().height, 200.0f);
    EXPECT_FLOAT_EQ(cell->rect().width, 600.0f);

    // The parent is centred on its position, so its corner is (1000 - 300, 2000 - 600). Its top is
    // at 2600, and the cell's bottom is five rows lower, at 2100. No new layout is forced after
    // the move.
    root->setPosition({1000, 2000, 0});
    EXPECT_EQ(element->GetParentWorldRect(), platform::Rect(700, 1400, 600, 1200));
    EXPECT_EQ(element->GetWorldRect(), platform::Rect(700, 2000 + 600 - 500, 600, 200)) << "rows 3 and 4 of 12";
}

TEST_F(GridLayoutElementTest, PresetReplacesOwnValuesAndPositionControlIsPerAxis) {
    auto preset = std::make_shared<GridLayoutConfig>();
    preset->setGridLayout({3, 4});
    preset->setStart({1, 0});
    preset->setTakes({2, 1});
    // The preset takes over from the cell's own 1 x 12 placement. Two of three columns from column
    // 1 give x anchors 1/3 to 1, and the top row of four gives y anchors 0.75 to 1.
    element->SetLayoutPreset(preset);
    element->isControlPositionY = false;
    // Both offsets start nonzero just before the layout, so the checks below can tell the axis
    // that was reset from the one left alone.
    cell->setAnchoredPosition({30, 40});
    Layout();
    EXPECT_TRUE(element->isDrivenByConfig());
    EXPECT_EQ(element->start(), (Vector2Int{1, 0}));
    EXPECT_FLOAT_EQ(cell->anchorMin().x, 1.0f / 3);
    EXPECT_FLOAT_EQ(cell->anchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(cell->anchorMin().y, 0.75f);
    EXPECT_FLOAT_EQ(cell->anchorMax().y, 1.0f);
    EXPECT_EQ(cell->anchoredPosition().x, 0.0f);
    EXPECT_EQ(cell->anchoredPosition().y, 40.0f) << "the y position is left to the designer";
}

} // namespace
