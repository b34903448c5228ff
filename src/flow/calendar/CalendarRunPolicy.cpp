/*
 * Decides what happens to a saved run when the schedule offers another or none, using only its
 * arguments. A finished run is never resumed, and an unfinished one is either resumed or closed.
 */
#include "flow/calendar/CalendarRunPolicy.h"

#include "core/time/TimeSpan.h"

namespace Orchardy::Scripts::Flow::Calendar {

bool CalendarRunPolicy::IsSameRun(const SavedRun& saved, const CalendarEventData& incoming) {
    return !saved.isProtected && saved.eventId == incoming.eventId;
}

CalendarRunDecision CalendarRunPolicy::Decide(const std::optional<SavedRun>& saved, const CalendarEventData* incoming,
                                              Core::DateTime now) {
    const CalendarEventData* live = incoming && incoming->endDate > now ? incoming : nullptr;
    CalendarRunDecision decision;
    if (!saved) {
        decision.start = live != nullptr;
        return decision;
    }
    const bool same = live && IsSameRun(*saved, *live);
    if (saved->isFinished) {
        decision.start = live && !same;
        return decision;
    }
    if (same) {
        decision.resume = true;
        return decision;
    }
    if (saved->isProtected && saved->endDate > now) {
        decision.resume = true;
        decision.defer = true;
        return decision;
    }
    // An unprotected run is closed even before its saved end if the schedule no longer offers it;
    // close and start together mean replacement.
    decision.close = true;
    decision.start = live != nullptr;
    return decision;
}

} // namespace Orchardy::Scripts::Flow::Calendar
