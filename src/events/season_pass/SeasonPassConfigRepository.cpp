/*
 * Turns an accepted balance into the lists the season pass reads at run time, and picks the task
 * group for a date. The constructor does the whole conversion once: levels get running point
 * totals, endless steps keep their own cost, and each daily group is split into regular and bonus
 * tasks stored at the same position of two parallel lists. The daily getters send one of those
 * lists through the same rotation, so one date yields regular and bonus tasks of the same group.
 */
#include "events/season_pass/SeasonPassConfigRepository.h"

#include "events/season_pass/SeasonPassBalance.h"

#include "core/time/TimeSpan.h"

namespace Orchardy::Scripts::Events::SeasonPass {

const char* ToString(ESeasonPassState state) {
    switch (state) {
    case ESeasonPassState::Vip: return "Vip";
    case ESeasonPassState::Deluxe: return "Deluxe";
    default: return "Free";
    }
}

const char* ToString(ESeasonPassTrack track) { return track == ESeasonPassTrack::Premium ? "Premium" : "Free"; }

const char* ToString(ESeasonPassTaskType type) {
    switch (type) {
    case ESeasonPassTaskType::CompleteOrders: return "CompleteOrders";
    case ESeasonPassTaskType::MakeMerges: return "MakeMerges";
    default: return "EarnCoins";
    }
}

namespace {

SeasonPassTaskConfig ToTask(const SeasonPassTaskBalanceData& task, ESeasonPassTaskType type, int32_t index) {
    return {index, task.goal, type, task.rewardPoints, task.isBonus};
}

} // namespace

SeasonPassConfigRepository::SeasonPassConfigRepository(const SeasonPassBalanceData* data) {
    if (!data) return;
    int32_t sum = 0;
    if (data->levels)
        for (size_t i = 0; i < data->levels->size(); ++i) {
            // A null row still takes a level number and adds no points, so the rows after it keep
            // their numbers: points 10, null, 20 give totals 10, 10, 30.
            const auto& row = (*data->levels)[i];
            if (row) sum += row->points;
            _levels.push_back({static_cast<int32_t>(i + 1), sum,
                               row ? SeasonPassBalanceRewards::ToRewards(row->freeRewards) : std::vector<Rewards::RewardData>{},
                               row ? SeasonPassBalanceRewards::ToRewards(row->premiumRewards) : std::vector<Rewards::RewardData>{}});
        }
    if (data->endlessLevels)
        for (size_t i = 0; i < data->endlessLevels->size(); ++i) {
            const auto& step = (*data->endlessLevels)[i];
            _endlessLevels.push_back({static_cast<int32_t>(i + 1), step ? step->points : 0,
                                      step ? SeasonPassBalanceRewards::ToRewards(step->rewards) : std::vector<Rewards::RewardData>{}});
        }
    if (data->repeatableTask) _repeatableTask = ToTask(*data->repeatableTask, SeasonPassBalance::REPEATABLE_TASK_TYPE, 0);
    if (data->dailyTasks)
        for (const auto& group : *data->dailyTasks) {
            std::vector<SeasonPassTaskConfig> regular;
            std::vector<SeasonPassTaskConfig> bonus;
            if (group && group->tasks)
                for (size_t k = 0; k < group->tasks->size(); ++k) {
                    const auto& task = (*group->tasks)[k];
                    if (!task) continue;
                    auto config = ToTask(*task, group->type, static_cast<int32_t>(k));
                    (config.isBonus ? bonus : regular).push_back(config);
                }
            // Pushed even for a null or empty group, which keeps both group lists equally long and
            // their rotation in step.
            _dailyGroups.push_back(std::move(regular));
            _dailyBonusGroups.push_back(std::move(bonus));
        }
}

int SeasonPassConfigRepository::DayOfMonth(Core::DateTime utcDate) {
    // Civil date from the day count since 0001-01-01 (a Monday of the proleptic Gregorian calendar).
    int64_t days = utcDate.ticks / Core::kDayTicks;
    // Shift to days since 0000-03-01 so leap days end each 400-year era.
    days += 306;
    const int64_t era = days / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Removes the leap days before dividing by 365. The last term keeps day 146096, the leap day
    // that ends an era, in year 399.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0. For 0001-01-01 dayOfYear is 306, so the month is 1532 / 153 =
    // 10, which starts at day 1532 / 5 = 306, and the result is 1.
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    return static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
}

std::vector<SeasonPassTaskConfig> SeasonPassConfigRepository::GetRotatedGroup(
    const std::vector<std::vector<SeasonPassTaskConfig>>& groups, Core::DateTime utcDate) {
    // Also keeps the modulo below from dividing by zero.
    if (groups.empty()) return {};
    const size_t position = static_cast<size_t>(DayOfMonth(utcDate) - 1) % groups.size();
    return groups[position];
}

std::vector<SeasonPassTaskConfig> SeasonPassConfigRepository::GetDailyTasks(Core::DateTime utcDate) const {
    return GetRotatedGroup(_dailyGroups, utcDate);
}

std::vector<SeasonPassTaskConfig> SeasonPassConfigRepository::GetDailyBonusTasks(Core::DateTime utcDate) const {
    return GetRotatedGroup(_dailyBonusGroups, utcDate);
}

} // namespace Orchardy::Scripts::Events::SeasonPass
