#pragma once
#include "core/save/SavedEnum.h"
#include "core/time/DateTime.h"
#include "rewards/records/PendingRewardData.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <vector>

namespace Orchardy::Scripts::Quests {

enum class EDailyQuestTaskType { GemSpend = 0, EnergySpend = 1 };

// One task of a day: spend an amount of gems or energy.
struct DailyQuestTaskData {
    EDailyQuestTaskType questTaskType = EDailyQuestTaskType::GemSpend;
    Rewards::PendingRewardData reward;
    // Spent so far, never above the target.
    int currentValue = 0;
    int targetValue = 0;
    bool isCompleted = false;
    bool isCollected = false;
};

struct DailyQuestsDayData {
    std::vector<DailyQuestTaskData> tasks;
    Rewards::PendingRewardData reward;
    // Every task of the day was claimed.
    bool isCompleted = false;
    // The day reward was claimed.
    bool isCollected = false;
};

// The daily quests' record under "DailyQuestsService".
struct DailyQuestsSaveData {
    // A cycle was ever started; from then on the feature starts without its switch and level gate.
    bool isDailyQuestInited = false;
    int currentDayIndex = 0;
    std::vector<DailyQuestsDayData> daysCollection;
    // The running day's end, a UTC midnight.
    Core::DateTime dayFinishDate;
    // The cycle's start date plus seven days.
    Core::DateTime dailyQuestsFinishDate;
    bool isHowToShown = false;
};

void to_json(nlohmann::json& json, const DailyQuestTaskData& task);
void from_json(const nlohmann::json& json, DailyQuestTaskData& task);
void to_json(nlohmann::json& json, const DailyQuestsDayData& day);
void from_json(const nlohmann::json& json, DailyQuestsDayData& day);
void to_json(nlohmann::json& json, const DailyQuestsSaveData& save);
void from_json(const nlohmann::json& json, DailyQuestsSaveData& save);

} // namespace Orchardy::Scripts::Quests

namespace Orchardy::Scripts::Core {
template <>
struct SavedEnumValues<Quests::EDailyQuestTaskType> {
    static constexpr std::array values{Quests::EDailyQuestTaskType::GemSpend, Quests::EDailyQuestTaskType::EnergySpend};
    static constexpr const char* name = "daily quest task type";
};
} // namespace Orchardy::Scripts::Core
