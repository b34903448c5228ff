#pragma once
#include "core/time/DateTime.h"
#include "flow/calendar/CalendarEventData.h"

#include <optional>
#include <string>

namespace Orchardy::Scripts::Flow::Calendar {

// What a feature knows of the run it saved.
struct SavedRun {
    std::string eventId;
    Core::DateTime endDate;
    // The feature concluded the run.
    bool isFinished = false;
    // Not to be replaced by the calendar before its own end: a run started
    // from the debug options, or an old save without an eventId.
    bool isProtected = false;
};

struct CalendarRunDecision {
    // End the saved run through the feature's end flow.
    bool close = false;
    // Begin the incoming run.
    bool start = false;
    // Keep the saved run going (restore its timers and subscriptions).
    bool resume = false;
    // With resume only: the incoming run waits until the resumed one has ended.
    bool defer = false;

    bool operator==(const CalendarRunDecision&) const = default;
};

// How the calendar events that keep a saved run judge an incoming one.
class CalendarRunPolicy {
public:
    // `saved` none: the feature never started a run. `incoming` null or ended
    // by `now` counts as no run.
    static CalendarRunDecision Decide(const std::optional<SavedRun>& saved, const CalendarEventData* incoming,
                                      Core::DateTime now);
    // A protected run is never the same run as anything the schedule hands out.
    static bool IsSameRun(const SavedRun& saved, const CalendarEventData& incoming);
};

} // namespace Orchardy::Scripts::Flow::Calendar
