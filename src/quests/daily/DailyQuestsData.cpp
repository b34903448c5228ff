/*
 * Converts the daily quests' record to JSON and back, nested from the save to its days to their
 * tasks. Reading first resets the object to its defaults and then overlays the keys it finds, so a
 * partial record loads with defaults in the gaps and nothing left over from earlier contents. Both
 * directions spell out the same keys, so one renamed on a single side would silently read back as
 * its default.
 */
#include "quests/daily/DailyQuestsData.h"

#include "core/time/DateTimeJson.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Quests {

namespace {
// A missing key and an explicit null both leave out as it was. A string where a number belongs
// still makes get_to throw.
template <class T>
void ReadIfPresent(const nlohmann::json& json, const char* key, T& out) {
    auto it = json.find(key);
    if (it != json.end() && !it->is_null()) it->get_to(out);
}
} // namespace

void to_json(nlohmann::json& json, const DailyQuestTaskData& task) {
    // The task type is stored as its number, 0 for GemSpend and 1 for EnergySpend, so renumbering
    // the enum would change the meaning of existing saves.
    json = nlohmann::json{{"questTaskType", static_cast<int>(task.questTaskType)},
                          {"reward", task.reward},
                          {"currentValue", task.currentValue},
                          {"targetValue", task.targetValue},
                          {"isCompleted", task.isCompleted},
                          {"isCollected", task.isCollected}};
}

void from_json(const nlohmann::json& json, DailyQuestTaskData& task) {
    task = {};
    // Zero makes a record without the key a GemSpend task. The wide type keeps a number too large
    // for int intact until the check below.
    int64_t type = 0;
    ReadIfPresent(json, "questTaskType", type);
    // Any other number is damage: read as a gem task it would count the wrong spending.
    task.questTaskType = Core::SavedEnumFrom<EDailyQuestTaskType>(type, "questTaskType");
    ReadIfPresent(json, "reward", task.reward);
    ReadIfPresent(json, "currentValue", task.currentValue);
    ReadIfPresent(json, "targetValue", task.targetValue);
    ReadIfPresent(json, "isCompleted", task.isCompleted);
    ReadIfPresent(json, "isCollected", task.isCollected);
}

void to_json(nlohmann::json& json, const DailyQuestsDayData& day) {
    json = nlohmann::json{
        {"tasks", day.tasks}, {"reward", day.reward}, {"isCompleted", day.isCompleted}, {"isCollected", day.isCollected}};
}

void from_json(const nlohmann::json& json, DailyQuestsDayData& day) {
    day = {};
    ReadIfPresent(json, "tasks", day.tasks);
    ReadIfPresent(json, "reward", day.reward);
    ReadIfPresent(json, "isCompleted", day.isCompleted);
    ReadIfPresent(json, "isCollected", day.isCollected);
}

void to_json(nlohmann::json& json, const DailyQuestsSaveData& save) {
    json = nlohmann::json{{"isDailyQuestInited", save.isDailyQuestInited},
                          {"currentDayIndex", save.currentDayIndex},
                          {"daysCollection", save.daysCollection},
                          {"dayFinishDate", save.dayFinishDate},
                          {"dailyQuestsFinishDate", save.dailyQuestsFinishDate},
                          {"isHowToShown", save.isHowToShown}};
}

void from_json(const nlohmann::json& json, DailyQuestsSaveData& save) {
    save = {};
    ReadIfPresent(json, "isDailyQuestInited", save.isDailyQuestInited);
    ReadIfPresent(json, "currentDayIndex", save.currentDayIndex);
    ReadIfPresent(json, "daysCollection", save.daysCollection);
    ReadIfPresent(json, "dayFinishDate", save.dayFinishDate);
    ReadIfPresent(json, "dailyQuestsFinishDate", save.dailyQuestsFinishDate);
    ReadIfPresent(json, "isHowToShown", save.isHowToShown);
}

} // namespace Orchardy::Scripts::Quests
