/*
 * Parses the weekly goals table into week variants plus the containers their rewards refer to. A
 * first pass sorts each row into the shared chest, a day's task or a milestone, gathering
 * milestone rewards apart from the milestones themselves. Only after the last row is it known
 * which milestone ends a week and how many rewards each holds, so a second pass decides between a
 * plain reward and a container. The members are replaced at the very end, so a throwing row keeps
 * the earlier data.
 */
#include "quests/tables/WeeklyGoalsRepository.h"

#include "data/static_data/TableRow.h"

#include <array>
#include <map>
#include <utility>

namespace Orchardy::Scripts::Quests {

namespace {

namespace TableRow = Data::TableRow;
using Rewards::RewardData;

constexpr std::array<std::pair<std::string_view, EWeeklyGoalsTaskType>, 15> kTaskTypeNames{{
    {"LoginDays", EWeeklyGoalsTaskType::LoginDays},
    {"CollectCoins", EWeeklyGoalsTaskType::CollectCoins},
    {"SpendEnergy", EWeeklyGoalsTaskType::SpendEnergy},
    {"SpendGems", EWeeklyGoalsTaskType::SpendGems},
    {"TriggerPyro", EWeeklyGoalsTaskType::TriggerPyro},
    {"CompleteOrders", EWeeklyGoalsTaskType::CompleteOrders},
    {"MakeMerges", EWeeklyGoalsTaskType::MakeMerges},
    {"MakePurchases", EWeeklyGoalsTaskType::MakePurchases},
    {"CollectStickers", EWeeklyGoalsTaskType::CollectStickers},
    {"CollectGoldenStickers", EWeeklyGoalsTaskType::CollectGoldenStickers},
    {"Collect1StarStickers", EWeeklyGoalsTaskType::Collect1StarStickers},
    {"Collect2StarStickers", EWeeklyGoalsTaskType::Collect2StarStickers},
    {"Collect3StarStickers", EWeeklyGoalsTaskType::Collect3StarStickers},
    {"Collect4StarStickers", EWeeklyGoalsTaskType::Collect4StarStickers},
    {"Collect5StarStickers", EWeeklyGoalsTaskType::Collect5StarStickers},
}};

// An empty result means the row holds no reward there; a parse problem is thrown instead, under
// the name of the amount column.
std::optional<RewardData> ReadReward(const nlohmann::json& row, const char* id, const char* type, const char* amount) {
    std::string problem;
    auto reward =
        RewardData::ParseReward(TableRow::Text(row, id), TableRow::Text(row, type), TableRow::Text(row, amount), &problem);
    if (!problem.empty()) throw Data::TableError("column '" + std::string(amount) + "': " + problem);
    return reward;
}

// Blank counts as 0 so a task row may leave its points empty; any other text must be a whole number.
int32_t IntOrZero(const nlohmann::json& row, const char* column) { return TableRow::IntOr(row, column, 0); }

// Milestones stay in the order their thresholds first appear in the table, while days are sorted
// by number.
struct Week {
    std::vector<WeeklyGoalsMilestoneConfig> milestones;
    std::map<int32_t, std::vector<WeeklyGoalsTaskConfig>> days;
};

// Identifies a milestone across all weeks, so the same threshold in two weeks stays two
// milestones.
struct MilestoneKey {
    int32_t week;
    int32_t threshold;
    bool operator<(const MilestoneKey& other) const {
        return week != other.week ? week < other.week : threshold < other.threshold;
    }
};

} // namespace

// The match is exact and case-sensitive, so the caller trims the cell first.
std::optional<EWeeklyGoalsTaskType> WeeklyGoalsTaskTypeFromName(std::string_view name) {
    for (const auto& [text, type] : kTaskTypeNames)
        if (text == name) return type;
    return std::nullopt;
}

void WeeklyGoalsRepository::OnLoaded(const std::string& fileData) {
    std::map<int32_t, Week> weeks;
    std::vector<RewardData> chest;
    std::map<MilestoneKey, std::vector<RewardData>> milestoneRewards;
    std::vector<MilestoneKey> milestoneOrder;

    TableRow::ForEachRow(fileData, [&](const nlohmann::json& row) {
        const std::string weekCell = TableRow::Text(row, "week");
        if (TableRow::IsBlank(weekCell)) return;
        const int32_t weekNumber = TableRow::ParseInt(weekCell, "week");
        // Chest rows leave before weeks[weekNumber] is touched; otherwise -1 would become a week
        // variant of its own.
        if (weekNumber == -1) {
            if (auto reward = ReadReward(row, "starsReward", "starsRewardType", "starsRewardAmount")) chest.push_back(*reward);
            return;
        }
        Week& week = weeks[weekNumber];
        const std::string milestoneCell = TableRow::Text(row, "milestone");
        if (TableRow::IsBlank(milestoneCell)) {
            const std::string dayCell = TableRow::Text(row, "day");
            const std::string typeCell = TableRow::Text(row, "type");
            if (TableRow::IsBlank(dayCell) || TableRow::IsBlank(typeCell)) return;
            const auto type = WeeklyGoalsTaskTypeFromName(TableRow::Trim(typeCell));
            if (!type) return;
            auto& tasks = week.days[TableRow::ParseInt(dayCell, "day")];
            WeeklyGoalsTaskConfig task;
            // Counts only the tasks kept so far, so a skipped row leaves no gap: if the second of
            // three rows has an unknown type, the others get 0 and 1.
            task.index = static_cast<int32_t>(tasks.size());
            task.type = *type;
            task.goal = IntOrZero(row, "goal");
            task.tokens = IntOrZero(row, "points");
            task.reward = ReadReward(row, "reward", "rewardType", "rewardAmount");
            tasks.push_back(std::move(task));
            return;
        }
        const MilestoneKey key{weekNumber, TableRow::ParseInt(milestoneCell, "milestone")};
        // A repeated threshold in the same week adds its reward to the first entry instead of
        // creating a second milestone.
        auto [entry, isNew] = milestoneRewards.try_emplace(key);
        if (isNew) {
            week.milestones.push_back({weekNumber, key.threshold, std::nullopt, false});
            milestoneOrder.push_back(key);
        }
        if (auto reward = ReadReward(row, "milestoneReward", "milestoneRewardType", "milestoneRewardAmount"))
            entry->second.push_back(*reward);
    });

    std::vector<RewardContainerDefinition> containers;
    containers.push_back({_STARS_CHEST_ID, _STARS_CHEST_ID, chest});
    const RewardData starsReward = containers.back().Record();

    for (const MilestoneKey& key : milestoneOrder) {
        auto& milestones = weeks[key.week].milestones;
        // The search needs no bound: each key in milestoneOrder was recorded together with its
        // milestone in this same week.
        size_t position = 0;
        while (milestones[position].milestone != key.threshold) ++position;
        WeeklyGoalsMilestoneConfig& milestone = milestones[position];
        // The final milestone is the last one in table order, whatever its threshold.
        milestone.isFinal = position + 1 == milestones.size();
        auto& rewards = milestoneRewards[key];
        // A single reward is used directly, and a milestone without rewards keeps an empty
        // optional.
        if (!milestone.isFinal && rewards.size() < 2) {
            if (!rewards.empty()) milestone.reward = rewards.front();
            continue;
        }
        const char* type = milestone.isFinal ? _MILESTONE_FINAL_TYPE : _MILESTONE_TYPE;
        containers.push_back({std::string(type) + "_" + std::to_string(position), type, std::move(rewards)});
        milestone.reward = containers.back().Record();
    }

    std::vector<WeeklyGoalsConfig> variants;
    // Variants follow ascending week numbers without gaps: weeks 2 and 5 become variants 0 and 1.
    // Adding a lower week number therefore shifts the index of the later ones.
    for (auto& [number, week] : weeks) {
        WeeklyGoalsConfig variant;
        variant.milestones = std::move(week.milestones);
        for (auto& [day, tasks] : week.days) variant.days.push_back({day, std::move(tasks)});
        variant.starsReward = starsReward;
        variants.push_back(std::move(variant));
    }
    _weeksConfig = std::move(variants);
    _rewardContainers = std::move(containers);
}

} // namespace Orchardy::Scripts::Quests
