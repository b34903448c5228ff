/*
 * Converts the weekly record to and from JSON for the save. Writing stores states as numbers and
 * lists by position; reading starts from a default record and takes over the members that have the
 * expected type, so a missing or mistyped one keeps its default. State numbers go through
 * SavedEnumFrom together with the path of their member. List lengths are taken as found, and it is
 * the service that compares them with the week's variant before using them.
 */
#include "quests/weekly_goals/WeeklyGoalsState.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <string>

namespace Orchardy::Scripts::Quests {

namespace {

// A number that is none of the states is damage: read as the first state it
// would reopen a claimed reward or lock a day again.
template <class E>
E ReadState(const nlohmann::json& json, const std::string& member) {
    // An absent or non-integer state gives the enum's zero value; only an integer goes on to
    // SavedEnumFrom.
    if (!json.is_object()) return E{};
    const auto it = json.find("state");
    if (it == json.end() || !it->is_number_integer()) return E{};
    // Past the widest signed number it names no state either.
    const int64_t value = it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())
                              ? std::numeric_limits<int64_t>::max()
                              : it->get<int64_t>();
    // The path names the exact place, such as "days[2].tasks[4].state".
    return Core::SavedEnumFrom<E>(value, member + ".state");
}

// A number written with a fraction, such as 3.0, is not an integer to the parser and gives the
// fallback, as does a missing key.
int32_t ReadInt(const nlohmann::json& json, const char* key, int32_t fallback) {
    const auto it = json.find(key);
    return it != json.end() && it->is_number_integer() ? it->get<int32_t>() : fallback;
}

} // namespace

// The numeric values of the state enums are part of the save format, so renumbering them would
// change the meaning of existing saves.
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
    // Some keys differ from the field names, for example "dayIndex" for newestDay. from_json looks
    // up the same strings, so a key renamed on one side only would load as its default.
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
    // Clears what the target held, so values from an earlier load cannot remain where the JSON
    // lacks a member.
    state = WeeklyGoalsState{};
    if (!json.is_object()) return;
    if (const auto it = json.find("isActive"); it != json.end() && it->is_boolean()) state.isActive = it->get<bool>();
    state.variantIndex = ReadInt(json, "configVariantIndex", 0);
    state.week = ReadInt(json, "weekSinceEpoch", 0);
    state.newestDay = ReadInt(json, "dayIndex", 0);
    state.tokenCount = ReadInt(json, "tokens", 0);
    if (const auto it = json.find("days"); it != json.end() && it->is_array()) {
        for (size_t d = 0; d < it->size(); ++d) {
            const auto& dayJson = (*it)[d];
            const std::string dayMember = "days[" + std::to_string(d) + "]";
            // A damaged element still produces an entry; skipping it would move the later days,
            // whose position is their weekday, down by one.
            WeeklyGoalsState::Day day;
            day.dayState = ReadState<EWeeklyGoalsDayState>(dayJson, dayMember);
            if (dayJson.is_object())
                if (const auto tasks = dayJson.find("tasks"); tasks != dayJson.end() && tasks->is_array())
                    for (size_t t = 0; t < tasks->size(); ++t) {
                        const auto& taskJson = (*tasks)[t];
                        WeeklyGoalsState::Task task;
                        task.taskState =
                            ReadState<EWeeklyGoalsTaskState>(taskJson, dayMember + ".tasks[" + std::to_string(t) + "]");
                        if (taskJson.is_object()) task.taskProgress = ReadInt(taskJson, "progress", 0);
                        // Added even when the task was unreadable, for the same reason: the
                        // position pairs it with its goal in the config.
                        day.tasks.push_back(task);
                    }
            state.days.push_back(std::move(day));
        }
    }
    if (const auto it = json.find("milestones"); it != json.end() && it->is_array())
        for (size_t m = 0; m < it->size(); ++m) {
            WeeklyGoalsState::Milestone milestone;
            milestone.milestoneState = ReadState<EWeeklyGoalsTaskState>((*it)[m], "milestones[" + std::to_string(m) + "]");
            // Kept one for one with the saved list, since the service compares its length with the
            // variant's milestones.
            state.milestones.push_back(milestone);
        }
    if (const auto it = json.find("starProgress"); it != json.end() && it->is_object()) {
        state.stars.starCount = ReadInt(*it, "stars", 0);
        // Passes the whole object, because ReadState looks up "state" itself.
        state.stars.starState = ReadState<EWeeklyGoalsTaskState>(*it, "starProgress");
    }
}

} // namespace Orchardy::Scripts::Quests
