#pragma once
#include "rewards/records/PendingRewardData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Progress {

enum class EChoreType : int32_t { CollectCoins = 0, FeedFlask = 1 };

struct ChoreData {
    EChoreType type = EChoreType::CollectCoins;
    // Shown as written: a text, not a localization key.
    std::string title;
    // The character asking for the chore; may be empty.
    std::string provider;
    // Coins to pay, or the flask stage to reach.
    int32_t price = 0;
    std::vector<Rewards::PendingRewardData> rewards;
    // Story chapters enqueued when the chore is done.
    std::vector<std::string> triggerEvents;
};

struct DayProgressData {
    std::string id;
    std::string nextDayId;
    int32_t day = 0;
    std::vector<ChoreData> chores;

    // The chain of days ends in a day that names itself as the next.
    bool isLastStoryDay() const { return !nextDayId.empty() && nextDayId == id; }
};

} // namespace Orchardy::Scripts::Progress
