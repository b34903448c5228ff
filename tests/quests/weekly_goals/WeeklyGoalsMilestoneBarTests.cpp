/*
 * Pins how the weekly goals window turns tokens into a bar value, from 0 up to 100000, which it
 * keeps once the tokens pass the last threshold.
 */
#include "quests/weekly_goals/views/WeeklyGoalsWindow.h"

#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts::Quests;

std::vector<WeeklyGoalsMilestoneConfig> Thresholds(std::initializer_list<int> values) {
    std::vector<WeeklyGoalsMilestoneConfig> milestones;
    for (int value : values) milestones.push_back({1, value, std::nullopt, false});
    if (!milestones.empty()) milestones.back().isFinal = true;
    return milestones;
}

// Equal steps per milestone whatever the thresholds, the step between two filled in proportion.
TEST(WeeklyGoalsMilestoneBarTest, EachMilestoneFillsAnEqualStepOfTheBar) {
    const auto milestones = Thresholds({50, 150, 300, 500, 800});
    // Five milestones make steps of 20000, so 799 tokens give 80000 + 299 * 20000 / 300 = 99933,
    // with the fraction cut off.
    const struct {
        int tokens;
        int value;
    } cases[] = {
        {0, 0},          {25, 10000},     {50, 20000},      {100, 30000},
        {150, 40000},    {799, 99933},    {800, 100000},    {5000, 100000},
    };
    for (const auto& c : cases) EXPECT_EQ(WeeklyGoalsWindow::BarValue(milestones, c.tokens), c.value) << c.tokens;
    EXPECT_EQ(WeeklyGoalsWindow::BarValue(Thresholds({30, 60, 100}), 100), 99999) << "integer steps of 100000 / 3";
    // An empty milestone list gives an empty bar, even with tokens in hand.
    EXPECT_EQ(WeeklyGoalsWindow::BarValue({}, 10), 0);
}

} // namespace
