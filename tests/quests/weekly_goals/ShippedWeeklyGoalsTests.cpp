#include "WeeklyGoalsWorld.h"

#include "quests/tables/WeeklyGoalsRepository.h"
#include "quests/weekly_goals/WeeklyGoalsService.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using namespace Orchardy::Scripts::Quests;
namespace Core = Orchardy::Scripts::Core;

// The table the game ships, as text; empty when the source folder is unknown.
std::string ShippedTable() {
    const char* source = std::getenv("FENNWICK_SOURCE_DIR");
    if (!source) return {};
    std::ifstream file(std::filesystem::path(source) / "Orchardy" / "Resources" / "Data" / "weeklyGoals.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The table the game ships: every variant runs (seven days of five tasks and a
// milestone), every milestone pays, and milestones pay alike by position across
// variants, since their container ids carry the position only.
TEST(ShippedWeeklyGoalsTest, EveryVariantRunsAndMilestonesPayAlikeByPosition) {
    const std::string text = ShippedTable();
    ASSERT_FALSE(text.empty());
    auto table = testsupport::LoadTable<WeeklyGoalsRepository>(text);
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

// A day's task of a kind is met by that day's play: every open task of a kind
// advances together, so the progress that met one day's task must leave every
// later day's task of that kind still to do. Driven through the service, day by day.
TEST(ShippedWeeklyGoalsTest, NoDaysTaskIsMetByTheProgressThatMetTheDayBefore) {
    const std::string text = ShippedTable();
    ASSERT_FALSE(text.empty());
    const auto table = testsupport::LoadTable<WeeklyGoalsRepository>(text);
    const auto& weeks = table->weeksConfig();
    for (size_t w = 0; w < weeks.size(); ++w) {
        std::map<EWeeklyGoalsTaskType, std::vector<std::pair<int, int>>> tasksOfKind; // (day, task)
        for (int d = 0; d < static_cast<int>(weeks[w].days.size()); ++d)
            for (const auto& task : weeks[w].days[static_cast<size_t>(d)].tasks) tasksOfKind[task.type].push_back({d, task.index});
        for (const auto& [kind, tasks] : tasksOfKind) {
            SCOPED_TRACE(fmt::format("variant {}, kind {}", w, static_cast<int>(kind)));
            // Monday 5:00 of the calendar week that runs variant w.
            weeklygoals::World world(weeklygoals::Utc(2024, 1, 1) + Core::TimeSpan(std::chrono::hours(24 * 7 * static_cast<int>(w) + 5)), text);
            world.Start();
            ASSERT_EQ(world.state().configVariantIndex(), static_cast<int32_t>(w));
            int32_t progress = 0;
            for (const auto& [day, index] : tasks) {
                const int32_t goal = weeks[w].days[static_cast<size_t>(day)].tasks[static_cast<size_t>(index)].goal;
                if (goal > progress) world.service->ReportProgress(kind, goal - progress);
                progress = std::max(progress, goal);
                for (const auto& [laterDay, laterIndex] : tasks) {
                    const auto state = world.Task(laterDay, laterIndex);
                    if (laterDay <= day) EXPECT_NE(state, EWeeklyGoalsTaskState::InProgress) << "day " << laterDay << " at " << progress;
                    else EXPECT_EQ(state, EWeeklyGoalsTaskState::InProgress) << "day " << laterDay << " met by day " << day << "'s " << progress;
                }
            }
        }
    }
}

// Every kind the game counts is asked for in some week, and a week's final
// milestone (its star) is reachable without buying anything.
TEST(ShippedWeeklyGoalsTest, EveryTaskKindIsAskedForAndTheFinalMilestoneNeedsNoPurchase) {
    const auto table = testsupport::LoadTable<WeeklyGoalsRepository>(ShippedTable());
    std::set<EWeeklyGoalsTaskType> kinds;
    for (size_t w = 0; w < table->weeksConfig().size(); ++w) {
        const auto& week = table->weeksConfig()[w];
        int32_t pointsWithoutMoney = 0;
        for (const auto& day : week.days)
            for (const auto& task : day.tasks) {
                kinds.insert(task.type);
                if (task.type != EWeeklyGoalsTaskType::MakePurchases) pointsWithoutMoney += task.tokens;
            }
        ASSERT_FALSE(week.milestones.empty());
        EXPECT_GE(pointsWithoutMoney, week.milestones.back().milestone) << "variant " << w;
    }
    for (int k = 0; k <= static_cast<int>(EWeeklyGoalsTaskType::Collect5StarStickers); ++k)
        EXPECT_EQ(kinds.count(static_cast<EWeeklyGoalsTaskType>(k)), 1u) << "kind " << k << " is in no week";
}

} // namespace
