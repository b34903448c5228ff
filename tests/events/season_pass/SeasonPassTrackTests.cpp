/*
 * Tests the arithmetic behind the track's progress bar and its overflow animation, and the text of
 * a multiplier label. Levels turns cumulative thresholds into configs, and CountReached turns
 * points into a number of reached levels. That number doubles as the index of the next level,
 * which is how EvaluateLevelBand and OverflowSteps receive it.
 */
#include "events/season_pass/views/SeasonPassMultiplierLabel.h"
#include "events/season_pass/views/SeasonPassTrackPanelView.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Orchardy::Scripts::Events::SeasonPass::SeasonPassLevelConfig;
using Track = Orchardy::Scripts::Events::SeasonPass::SeasonPassTrackPanelView;

std::vector<SeasonPassLevelConfig> Levels(std::initializer_list<int> thresholds) {
    std::vector<SeasonPassLevelConfig> levels;
    for (int threshold : thresholds) {
        SeasonPassLevelConfig level;
        // Taken from the size before the push, so the first level is 1 and a level's number is its
        // index plus one.
        level.level = static_cast<int>(levels.size()) + 1;
        level.cumulativePoints = threshold;
        levels.push_back(level);
    }
    return levels;
}

TEST(SeasonPassTrack, TheBarShowsThePointsInsideTheBandBeingWorkedToward) {
    const auto levels = Levels({0, 100, 250, 400});
    struct Case {
        int points, reached, value, max;
    };
    // Points equal to a threshold reach that level: 100 points give level 2, and the band restarts
    // at 0 of 250 - 100 = 150. With all four levels reached no band is left, and the bar shows
    // full as 1 of 1.
    for (const Case& c : std::vector<Case>{{0, 1, 0, 100},
                                           {60, 1, 60, 100},
                                           {100, 2, 0, 150},
                                           {160, 2, 60, 150},
                                           {260, 3, 10, 150},
                                           {400, 4, 1, 1}}) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(Track::CountReached(levels, c.points), c.reached);
        EXPECT_EQ(Track::EvaluateLevelBand(levels, c.reached, c.points), std::make_pair(c.value, c.max));
    }
    // Level 1 above zero points: nothing reached yet, the band starts at zero.
    EXPECT_EQ(Track::CountReached(Levels({50, 100}), 20), 0);
    EXPECT_EQ(Track::EvaluateLevelBand(Levels({50, 100}), 0, 20), std::make_pair(20, 50));
    EXPECT_EQ(Track::EvaluateLevelBand({}, 0, 20), std::make_pair(0, 0));
}

// The levels an overflow rolls are those strictly between the payout's ends, each 0.95 times
// as long as the one before; a payout ending on a threshold leaves that level to the release.
TEST(SeasonPassTrack, AnOverflowRollsTheLevelsStrictlyBetweenItsEnds) {
    const auto levels = Levels({0, 100, 250, 400});
    using Step = Track::OverflowStep;
    struct Case {
        int from, to;
        std::vector<Step> steps;
    };
    for (const Case& c : std::vector<Case>{
             {60, 300, {{2, 0.4f}, {3, 0.4f * 0.95f}}},
             {60, 250, {{2, 0.4f}}},
             {60, 260, {{2, 0.4f}, {3, 0.4f * 0.95f}}},
             {60, 90, {}},
             {260, 400, {}},
         }) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        const int start = Track::CountReached(levels, c.from);
        // The size check comes first because start equals the size once all levels are reached.
        // From 260 to 400, start is 3 and 400 < 400 is false, so no roll is asked for.
        const bool overflows = start < static_cast<int>(levels.size()) && levels[static_cast<size_t>(start)].cumulativePoints < c.to;
        const auto steps = overflows ? Track::OverflowSteps(levels, start, c.to, 0.4f, 0.95f) : std::vector<Step>{};
        // An assert, not an expect, because the loop below indexes both lists by the same i.
        ASSERT_EQ(steps.size(), c.steps.size());
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].level, c.steps[i].level);
            EXPECT_FLOAT_EQ(steps[i].duration, c.steps[i].duration);
        }
    }
    EXPECT_TRUE(Track::OverflowSteps(levels, 4, 500, 0.4f, 0.95f).empty()) << "no level left to roll";
}

} // namespace

namespace {

TEST(SeasonPassMultiplierLabel, ShowsUpToTwoDecimalsWithoutTrailingZeros) {
    using Orchardy::Scripts::Events::SeasonPass::SeasonPassMultiplierLabel;
    struct Case {
        double multiplier;
        const char* text;
    };
    // Halves round up: 1.125 gives 1.13, and so does 1.005 to 1.01, although its nearest double
    // lies slightly below the half and plain two-decimal printing would give 1.00.
    for (const Case& c : std::vector<Case>{{1.5, "1.5"}, {2, "2"}, {1.25, "1.25"}, {1.125, "1.13"}, {1.1, "1.1"}, {1.005, "1.01"}, {1.999, "2"}, {1, "1"}}) {
        EXPECT_EQ(SeasonPassMultiplierLabel::Format(c.multiplier), c.text) << c.multiplier;
    }
}

} // namespace
