/*
 * Finds the chore that unlocks a tool by walking the days in story order and counting rewards of
 * the wanted type, then words the hint from that chore and day.
 */
#include "merge_screen/tools/ToolUnlockHint.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Orchardy::Scripts::MergeScreen::Tools {

ToolUnlockHint ToolUnlockHint::For(const std::map<std::string, Progress::DayProgressData>& days, Rewards::ERewardType type,
                                   int nth) {
    // Pointers into the caller's map, so sorting moves no day data; they are not kept after the
    // return.
    std::vector<const Progress::DayProgressData*> ordered;
    for (const auto& [id, day] : days) ordered.push_back(&day);
    // The map is keyed by id ("day_10" before "day_2"); the story runs by day number.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto* a, const auto* b) { return a->day < b->day; });
    int seen = 0;
    for (const Progress::DayProgressData* day : ordered)
        for (const Progress::ChoreData& chore : day->chores)
            for (const Rewards::PendingRewardData& reward : chore.rewards) {
                if (reward.type != type) continue;
                // With nth = 1 the first match compares 0 < 1 and is passed over, and the second
                // compares 1 < 1 and is returned.
                if (seen++ < nth) continue;
                return {fmt::format("DAY {}", day->day),
                        fmt::format("Unlocks with the chore \u201C{}\u201D on day {}", chore.title, day->day)};
            }
    return {"", kLaterText};
}

} // namespace Orchardy::Scripts::MergeScreen::Tools
