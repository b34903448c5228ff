/*
 * Builds the whole cycle from one table: each day gets its own copy of the same task rows, and
 * only the day's reward depends on its position. The caller owns the returned days and can write
 * progress into them without touching the table.
 */
#include "quests/daily/DailyQuestsConfigs.h"

namespace Orchardy::Scripts::Quests {

namespace {

struct TaskRow {
    EDailyQuestTaskType type;
    int target;
    int energy;
};

constexpr TaskRow kTasks[] = {
    {EDailyQuestTaskType::GemSpend, 5, 5},      {EDailyQuestTaskType::EnergySpend, 200, 10},
    {EDailyQuestTaskType::EnergySpend, 400, 15}, {EDailyQuestTaskType::GemSpend, 10, 10},
    {EDailyQuestTaskType::EnergySpend, 100, 5}, {EDailyQuestTaskType::EnergySpend, 600, 25},
};

constexpr int kDays = 7;

} // namespace

std::vector<DailyQuestsDayData> DailyQuestsConfigs::GetConfig() const {
    std::vector<DailyQuestsDayData> days;
    days.reserve(kDays);
    for (int d = 0; d < kDays; ++d) {
        DailyQuestsDayData day;
        for (const TaskRow& row : kTasks) {
            DailyQuestTaskData task;
            task.questTaskType = row.type;
            task.targetValue = row.target;
            task.reward = Rewards::PendingRewardData::Energy(row.energy);
            day.tasks.push_back(task);
        }
        // Days 0 to 5 give 10 * (d + 1) energy, so 10 up to 60; day 6 fails 7 < 7 and gives one
        // generator instead.
        day.reward = d + 1 < kDays ? Rewards::PendingRewardData::Energy(10 * (d + 1))
                                   : Rewards::PendingRewardData("EnergyGenerator1", 1, Rewards::ERewardType::General);
        days.push_back(std::move(day));
    }
    return days;
}

} // namespace Orchardy::Scripts::Quests
