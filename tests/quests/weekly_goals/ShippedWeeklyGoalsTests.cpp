#include "data/static_data/ResourcesFileProvider.h"
#include "quests/tables/WeeklyGoalsRepository.h"
#include "quests/weekly_goals/WeeklyGoalsService.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace Orchardy::Scripts::Quests;

// The table the game ships: every variant runs (seven days of five tasks and a
// milestone), every milestone pays, and milestones pay alike by position across
// variants, since their container ids carry the position only.
TEST(ShippedWeeklyGoalsTest, EveryVariantRunsAndMilestonesPayAlikeByPosition) {
    const char* source = std::getenv("FENNWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream file(std::filesystem::path(source) / "Orchardy" / "Resources" / "Data" / "weeklyGoals.json");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    auto table = testsupport::LoadTable<WeeklyGoalsRepository>(text.str());
    const auto& weeks = table->weeksConfig();
    ASSERT_GE(weeks.size(), 2u);
    for (size_t w = 0; w < weeks.size(); ++w) {
        SCOPED_TRACE(w);
        EXPECT_EQ(WeeklyGoalsService::CheckVariant(weeks[w]), "");
        for (const auto& milestone : weeks[w].milestones) EXPECT_TRUE(milestone.reward.has_value()) << milestone.milestone;
        ASSERT_EQ(weeks[w].milestones.size(), weeks[0].milestones.size());
        for (size_t m = 0; m < weeks[w].milestones.size(); ++m) {
            EXPECT_EQ(weeks[w].milestones[m].reward, weeks[0].milestones[m].reward) << "position " << m;
            EXPECT_EQ(weeks[w].milestones[m].isFinal, m + 1 == weeks[w].milestones.size());
        }
        EXPECT_EQ(weeks[w].starsReward.id(), "WeeklyGoals3StarsChest");
    }
}

} // namespace
