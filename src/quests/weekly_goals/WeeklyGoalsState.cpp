#include "quests/weekly_goals/WeeklyGoalsState.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Quests {

namespace {

template <class E>
E ReadState(const nlohmann::json& json, int32_t maxValue) {
    if (!json.is_object()) return E{};
    const auto it = json.find("state");
    if (it == json.end() || !it->is_number_integer()) return E{};
    const int64_t value = it->get<int64_t>();
    return value < 0 || value > maxValue ? E{} : static_cast<E>(value);
}

int32_t ReadInt(const nlohmann::json& json, const char* key, int32_t fallback) {
    const auto it = json.find(key);
    return it != json.end() && it->is_number_integer() ? it->get<int32_t>() : fallback;
}

} // namespace

void to_json(nlohmann::json& json, const WeeklyGoalsState& state) {
    nlohmann::json days = nlohmann::json::array();
    for (const auto& day : state.days) {
        nlohmann::json tasks = nlohmann::json::array();
        for (const auto& task : day.tasks)
            tasks.push_back({{"state", static_cast<int32_t>(task.taskState)}, {"progress", task.taskProgress}});
        days.push_back({{"state", static_cast<int32_t>(day.dayState)}, {"tasks", std::move(tasks)}});
    }
    nlohmann::json milestones = nlohmann::json::array();
    for (const auto& milestone : state.milestones)
        milestones.push_back({{"state", static_cast<int32_t>(milestone.milestoneState)}});
    json = {{"isActive", state.isActive},
            {"configVariantIndex", state.variantIndex},
            {"weekSinceEpoch", state.week},
            {"dayIndex", state.newestDay},
            {"tokens", state.tokenCount},
            {"days", std::move(days)},
            {"milestones", std::move(milestones)},
            {"starProgress", {{"stars", state.stars.starCount}, {"state", static_cast<int32_t>(state.stars.starState)}}}};
}

void from_json(const nlohmann::json& json, WeeklyGoalsState& state) {
    state = WeeklyGoalsState{};
    if (!json.is_object()) return;
    if (const auto it = json.find("isActive"); it != json.end() && it->is_boolean()) state.isActive = it->get<bool>();
    state.variantIndex = ReadInt(json, "configVariantIndex", 0);
    state.week = ReadInt(json, "weekSinceEpoch", 0);
    state.newestDay = ReadInt(json, "dayIndex", 0);
    state.tokenCount = ReadInt(json, "tokens", 0);
    if (const auto it = json.find("days"); it != json.end() && it->is_array()) {
        for (const auto& dayJson : *it) {
            WeeklyGoalsState::Day day;
            day.dayState = ReadState<EWeeklyGoalsDayState>(dayJson, 2);
            if (dayJson.is_object())
                if (const auto tasks = dayJson.find("tasks"); tasks != dayJson.end() && tasks->is_array())
                    for (const auto& taskJson : *tasks) {
                        WeeklyGoalsState::Task task;
                        task.taskState = ReadState<EWeeklyGoalsTaskState>(taskJson, 2);
                        if (taskJson.is_object()) task.taskProgress = ReadInt(taskJson, "progress", 0);
                        day.tasks.push_back(task);
                    }
            state.days.push_back(std::move(day));
        }
    }
    if (const auto it = json.find("milestones"); it != json.end() && it->is_array())
        for (const auto& milestoneJson : *it) {
            WeeklyGoalsState::Milestone milestone;
            milestone.milestoneState = ReadState<EWeeklyGoalsTaskState>(milestoneJson, 2);
            state.milestones.push_back(milestone);
        }
    if (const auto it = json.find("starProgress"); it != json.end() && it->is_object()) {
        state.stars.starCount = ReadInt(*it, "stars", 0);
        state.stars.starState = ReadState<EWeeklyGoalsTaskState>(*it, 2);
    }
}

} // namespace Orchardy::Scripts::Quests
