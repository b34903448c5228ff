#pragma once
#include "quests/daily/DailyQuestsData.h"

#include <vector>

namespace Orchardy::Scripts::Quests {

// The cycle's balance: seven days of the same six spending tasks, with day
// rewards that grow and a generator on the last day.
class DailyQuestsConfigs {
public:
    // A fresh cycle on every call: nothing spent, nothing claimed.
    std::vector<DailyQuestsDayData> GetConfig() const;
};

} // namespace Orchardy::Scripts::Quests
