/*
 * Converts the season pass record and its pending tasks to and from JSON. Writing stores each
 * field under a fixed key, with enums as numbers. Reading first resets the target to its defaults
 * and then overwrites just the fields whose key is present and not null, so a record with fewer
 * keys still loads. The key strings stand once in the writer and once in the reader and must
 * match, or a field is saved and never read back.
 */
#include "events/season_pass/SeasonPassSaveData.h"

#include "events/season_pass/SeasonPassBalance.h"

#include "core/time/DateTimeJson.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Events::SeasonPass {

namespace {

// Leaves the field as it is when the key is absent or null, so the caller's default stands. A
// value of the wrong JSON type is not skipped: get_to throws. On a JSON value that is not an
// object, find returns end(), so such a record reads as all defaults.
template <class T>
void Read(const nlohmann::json& json, const char* key, T& field) {
    if (const auto it = json.find(key); it != json.end() && !it->is_null()) it->get_to(field);
}

} // namespace

void to_json(nlohmann::json& json, const SeasonPassPendingTask& task) {
    json = nlohmann::json::object();
    json["type"] = static_cast<int>(task.type);
    json["goal"] = task.goal;
    json["basePoints"] = task.basePoints;
    json["isBonus"] = task.isBonus;
}

void from_json(const nlohmann::json& json, SeasonPassPendingTask& task) {
    task = {};
    // Goes through the enum reader declared with the balance, which takes a number or a name;
    // to_json writes the number.
    if (const auto it = json.find("type"); it != json.end() && !it->is_null()) from_json(*it, task.type);
    Read(json, "goal", task.goal);
    Read(json, "basePoints", task.basePoints);
    Read(json, "isBonus", task.isBonus);
}

void to_json(nlohmann::json& json, const SeasonPassSaveData& save) {
    // Built aside and moved in at the end, so an exception on the way leaves the target untouched.
    nlohmann::json o = nlohmann::json::object();
    o["isInited"] = save.isInited;
    o["eventId"] = save.eventId;
    o["isCheatRun"] = save.isCheatRun;
    o["seasonFinishDate"] = nlohmann::json(save.seasonFinishDate);
    o["state"] = static_cast<int>(save.state);
    o["isPresentationShown"] = save.isPresentationShown;
    o["isFullTutorialShown"] = save.isFullTutorialShown;
    o["isEndFlowPending"] = save.isEndFlowPending;
    o["isSettled"] = save.isSettled;
    o["seasonId"] = save.seasonId;
    o["endFlowSeasonId"] = save.endFlowSeasonId;
    o["points"] = save.points;
    o["claimedFreeLevels"] = save.claimedFreeLevels;
    o["claimedPremiumLevels"] = save.claimedPremiumLevels;
    o["claimedEndlessCycles"] = save.claimedEndlessCycles;
    o["dailyTasksDate"] = nlohmann::json(save.dailyTasksDate);
    o["dailyTaskProgress"] = save.dailyTaskProgress;
    o["dailyTaskCompleted"] = save.dailyTaskCompleted;
    o["dailyBonusIndex"] = save.dailyBonusIndex;
    o["dailyBonusProgress"] = save.dailyBonusProgress;
    o["tasksDailyCompleted"] = save.tasksDailyCompleted;
    o["tasksBonusCompleted"] = save.tasksBonusCompleted;
    o["tasksRepeatableCompleted"] = save.tasksRepeatableCompleted;
    o["repeatableTaskProgress"] = save.repeatableTaskProgress;
    nlohmann::json tasks = nlohmann::json::array();
    for (const auto& task : save.pendingTasks) tasks.push_back(task);
    o["pendingTasks"] = tasks;
    json = std::move(o);
}

void from_json(const nlohmann::json& json, SeasonPassSaveData& save) {
    // Without this reset an absent key would keep whatever the target held before, for example
    // claims of an earlier record.
    save = {};
    Read(json, "isInited", save.isInited);
    Read(json, "eventId", save.eventId);
    Read(json, "isCheatRun", save.isCheatRun);
    Read(json, "seasonFinishDate", save.seasonFinishDate);
    // Wide, so a number past 32 bits is named as it was saved.
    int64_t state = 0;
    Read(json, "state", state);
    // A number that is none of the passes is damage: read as Free it would
    // take a bought pass away, read as another it would hand one out.
    save.state = Core::SavedEnumFrom<ESeasonPassState>(state, "state");
    Read(json, "isPresentationShown", save.isPresentationShown);
    Read(json, "isFullTutorialShown", save.isFullTutorialShown);
    Read(json, "isEndFlowPending", save.isEndFlowPending);
    Read(json, "isSettled", save.isSettled);
    Read(json, "seasonId", save.seasonId);
    Read(json, "endFlowSeasonId", save.endFlowSeasonId);
    Read(json, "points", save.points);
    Read(json, "claimedFreeLevels", save.claimedFreeLevels);
    Read(json, "claimedPremiumLevels", save.claimedPremiumLevels);
    Read(json, "claimedEndlessCycles", save.claimedEndlessCycles);
    Read(json, "dailyTasksDate", save.dailyTasksDate);
    Read(json, "dailyTaskProgress", save.dailyTaskProgress);
    Read(json, "dailyTaskCompleted", save.dailyTaskCompleted);
    Read(json, "dailyBonusIndex", save.dailyBonusIndex);
    Read(json, "dailyBonusProgress", save.dailyBonusProgress);
    Read(json, "tasksDailyCompleted", save.tasksDailyCompleted);
    Read(json, "tasksBonusCompleted", save.tasksBonusCompleted);
    Read(json, "tasksRepeatableCompleted", save.tasksRepeatableCompleted);
    Read(json, "repeatableTaskProgress", save.repeatableTaskProgress);
    // Each element goes through the pending task reader above, so a task with missing keys gets
    // defaults too.
    Read(json, "pendingTasks", save.pendingTasks);
}

} // namespace Orchardy::Scripts::Events::SeasonPass
