/*
 * Checks the slot positions LayoutState hands out one after another for several reward counts,
 * with rows of at most four.
 */
#include "rewards/grant/LayoutState.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Orchardy::Scripts::Rewards::LayoutState;

TEST(GrantRewardLayout, SlotsAreCentredRowsWithAShortLastRowCentredOnItsOwn) {
    struct Case {
        int count;
        std::vector<std::pair<float, float>> slots;
    };
    // Slots are 200 apart both ways. Six rewards make two rows at y 100 and -100, the second
    // holding two slots at x -100 and 100; nine make three rows, with the last slot alone at x 0.
    const std::vector<Case> cases = {
        {1, {{0, 0}}},
        {3, {{-200, 0}, {0, 0}, {200, 0}}},
        {4, {{-300, 0}, {-100, 0}, {100, 0}, {300, 0}}},
        {6, {{-300, 100}, {-100, 100}, {100, 100}, {300, 100}, {-100, -100}, {100, -100}}},
        {9, {{-300, 200}, {-100, 200}, {100, 200}, {300, 200}, {-300, 0}, {-100, 0}, {100, 0}, {300, 0}, {0, -200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        LayoutState layout(c.count, 4);
        for (const auto& [x, y] : c.slots) {
            const auto slot = layout.OccupyNextPosition();
            EXPECT_FLOAT_EQ(slot.x, x);
            EXPECT_FLOAT_EQ(slot.y, y);
            EXPECT_FLOAT_EQ(slot.z, 0);
        }
    }
}

} // namespace
