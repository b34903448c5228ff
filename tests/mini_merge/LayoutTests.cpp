/*
 * Feeds JSON layouts to MiniMergeFieldData::Parse and checks the three things it yields: the grid
 * size, the cell setups and the exact problem reports. The Messages helper joins them, since one
 * call both fills the layout and returns the reports, so checks on the layout must follow it. The
 * remaining tests check the world rectangle computed for a grid size and the shared test layout.
 */
#include "BoardFixture.h"

using namespace boardtest;

namespace {

struct ParseCase {
    const char* name;
    std::string json;
    int width;
    int height;
    std::vector<std::string> messages;
};

// Overwrites data with the parsed layout and returns the reports in the order the callback
// received them, so comparing the vectors also checks their order.
std::vector<std::string> Messages(const std::string& json, MiniMergeFieldData& data) {
    std::vector<std::string> messages;
    data = MiniMergeFieldData::Parse(json, [&](const std::string& m) { messages.push_back(m); });
    return messages;
}

TEST(MiniMergeLayout, ParsesRowsAndReportsEveryProblemWithItsText) {
    // In the gaps case the highest coordinates, 2 and 1, give a 3 x 2 grid; two of its six cells
    // have rows, so four are reported, column by column. In the lower-case case the rejected first
    // row still claims (0,0), which makes the valid second row a duplicate and leaves the grid at
    // 0 x 0.
    const std::vector<ParseCase> cases = {
        {"full 2x2", "[" + Row(0, 0) + "," + Row(1, 0) + "," + Row(0, 1) + "," + Row(1, 1) + "]", 2, 2, {}},
        {"gaps in column order",
         "[" + Row(0, 0) + "," + Row(2, 1) + "]",
         3,
         2,
         {"field: missing cell (0,1) — use an explicit Removed row for holes", "field: missing cell (1,0) — use an explicit Removed row for holes",
          "field: missing cell (1,1) — use an explicit Removed row for holes", "field: missing cell (2,0) — use an explicit Removed row for holes"}},
        {"lower-case and zero blockers", "[" + Row(0, 0, "blocked_3") + "," + Row(0, 0, "Blocked_0") + "]", 0, 0,
         {"field: unknown cellState 'blocked_3'", "field: duplicate cell (0,0)"}},
        {"blocked without a number", "[" + Row(0, 0, "Blocked_") + "]", 0, 0, {"field: unknown cellState 'Blocked_'"}},
        {"negative column", R"([{"cellX":"-1","cellY":"0","cellState":"Open"}])", 0, 0,
         {"field: negative coords (-1,0) — the module drops such cells silently"}},
        {"letter column", R"([{"cellX":"x","cellY":"0","cellState":"Open"}])", 0, 0, {"field: bad coords 'x','0'"}},
        {"rejected row does not grow the grid", "[" + Row(0, 0) + "," + Row(1, 1, "Closed") + "]", 1, 1,
         {"field: unknown cellState 'Closed'"}},
        {"empty array", "[]", 0, 0, {"field: no rows"}},
        {"null", "null", 0, 0, {"field: no rows"}},
        {"numbers and blanks read as text", R"([{"cellX":0,"cellY":" +1 ","cellState":"Open"},{"cellX":"0","cellY":"0","cellState":"Open"}])",
         1, 2, {}},
        {"missing state", R"([{"cellX":"0","cellY":"0"}])", 0, 0, {"field: unknown cellState ''"}},
    };
    for (const ParseCase& c : cases) {
        MiniMergeFieldData data;
        EXPECT_EQ(Messages(c.json, data), c.messages) << c.name;
        EXPECT_EQ(data.gridWidth, c.width) << c.name;
        EXPECT_EQ(data.gridHeight, c.height) << c.name;
    }
}

TEST(MiniMergeLayout, NotJsonGivesOneMessageAndAnEmptyLayout) {
    MiniMergeFieldData data;
    const auto messages = Messages("[{cellX", data);
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 tests only for the prefix, because the rest of the text comes from the
    // JSON parser.
    EXPECT_EQ(messages[0].rfind("field: invalid json — ", 0), 0u) << messages[0];
    EXPECT_EQ(data.gridWidth, 0);
    EXPECT_TRUE(data.cells.empty());
}

TEST(MiniMergeLayout, StatesBlockersAndItemsLandInTheSetups) {
    MiniMergeFieldData data;
    EXPECT_TRUE(Messages("[" + Row(0, 0, "Blocked_3", "shell_1") + "," + Row(0, 1, "SemiBlocked") + "," + Row(1, 0, "Removed") + "," +
                             Row(1, 1, "Open", "berry_2") + "]",
                         data)
                    .empty());
    ASSERT_EQ(data.cells.size(), 4u);
    EXPECT_EQ(data.cells[0], (MiniMergeCellSetup{{0, 0}, ECellState::Blocked, 3, "shell_1"}));
    EXPECT_EQ(data.cells[1], (MiniMergeCellSetup{{0, 1}, ECellState::SemiBlocked, 0, ""}));
    EXPECT_EQ(data.cells[2], (MiniMergeCellSetup{{1, 0}, ECellState::Removed, 0, ""}));
    EXPECT_EQ(data.cells[3], (MiniMergeCellSetup{{1, 1}, ECellState::Open, 0, "berry_2"}));
}

TEST(MiniMergeLayout, WorldRectHoldsEveryCell) {
    // A cell is 1 wide and 0.8660254 high, and columns are 0.75 apart. Width is 1 + 2 * 0.75 =
    // 2.5; height is 2.5 * 0.8660254 = 2.1650635, two rows plus the half row by which odd columns
    // are raised.
    const platform::Rect rect = MiniMergeFieldData::EvaluateWorldRect(3, 2);
    EXPECT_FLOAT_EQ(rect.x, -0.5f);
    EXPECT_FLOAT_EQ(rect.y, -0.4330127f);
    EXPECT_FLOAT_EQ(rect.width, 2.5f);
    EXPECT_FLOAT_EQ(rect.height, 2.1650635f);
    // Every cell centre of a 7 x 9 grid, odd columns raised, lies inside with half a cell to spare.
    const platform::Rect big = MiniMergeFieldData::EvaluateWorldRect(7, 9);
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < 9; ++r) {
            const auto p = HexCoordinates::ToPosition(HexCoordinates::FromOffsetCoordinates(c, r));
            // Two opposite corners inside the rectangle put the whole box inside. 0.43 is just
            // under the half height of 0.4330127, so rounding at the border cannot fail the check.
            EXPECT_TRUE(big.Contains({p.x - 0.5f, p.y - 0.43f}) && big.Contains({p.x + 0.5f, p.y + 0.43f})) << c << "," << r;
        }
}

TEST(MiniMergeLayout, ShippedTestLayoutParsesCleanly) {
    MiniMergeFieldData data;
    EXPECT_TRUE(Messages(TestLayout(), data).empty());
    EXPECT_EQ(data.gridWidth, 7);
    EXPECT_EQ(data.gridHeight, 9);
}

} // namespace
