#pragma once
#include "core/windows/WindowData.h"
#include "quests/daily/DailyQuestsData.h"

#include <vector>

namespace Orchardy::Scripts::Quests {

struct DailyQuestsWindowData : Core::WindowData {
    DailyQuestsWindowData() = default;
    DailyQuestsWindowData(int dayIndex, std::vector<DailyQuestsDayData>* days)
        : currentDayIndex(dayIndex), daysCollection(days) {}

    int currentDayIndex = 0;
    // The service's saved days themselves: the window's claims write into them.
    std::vector<DailyQuestsDayData>* daysCollection = nullptr;
};

} // namespace Orchardy::Scripts::Quests
