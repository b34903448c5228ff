#pragma once
#include "events/season_pass/SeasonPassTasks.h"

#include <string>

namespace platform::scene {
class Node;
}

namespace Orchardy::Scripts::Events::SeasonPass {

// Fills a task row of the "SeasonPassTaskRow" template: its "Description",
// "Points" and "Bar" with "Fill" and "Progress".
class SeasonPassTaskRow {
public:
    // "Earn {0} coins", "Complete {0} orders", "Make {0} merges".
    static std::string Describe(ESeasonPassTaskType type, int goal);
    static void Fill(platform::scene::Node& row, const SeasonPassTaskState& task, int points);
};

} // namespace Orchardy::Scripts::Events::SeasonPass
