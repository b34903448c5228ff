#pragma once
#include "progress/tables/DayProgressData.h"
#include "rewards/records/ERewardType.h"

#include <map>
#include <string>

namespace Orchardy::Scripts::MergeScreen::Tools {

// What a locked tool says when tapped: the chore whose reward unlocks it and
// the story day that chore belongs to, read from the days' chores in day
// order. `nth` picks a later reward of the same kind (0 = the first), for the
// pots that unlock one after another.
struct ToolUnlockHint {
    // Label for the lock badge ("DAY 2"); empty when no chore unlocks it.
    std::string badge;
    // "Unlocks with the chore “Light the hearth” on day 2", or, when no chore
    // of the story unlocks it yet, kLaterText.
    std::string message;

    static constexpr const char* kLaterText = "Unlocks later in the story";

    static ToolUnlockHint For(const std::map<std::string, Progress::DayProgressData>& days, Rewards::ERewardType type,
                              int nth = 0);
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
