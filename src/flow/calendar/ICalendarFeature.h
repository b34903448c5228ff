#pragma once
#include "flow/calendar/CalendarEventData.h"

#include <string>

namespace Orchardy::Scripts::Flow::Calendar {

// A feature whose runs the remote schedule lists. The calendar hands it its
// current run (or none) at start-up and each further run at its coming-soon
// start; within one app start a run arrives at most once, but the next start
// may hand over again the run the feature saved, so each judges against its save.
class ICalendarFeature {
public:
    virtual ~ICalendarFeature() = default;
    // The name the schedule lists the feature's runs under; a constant of the class.
    virtual const std::string& featureName() const = 0;
    // `eventData` is null for no current run.
    virtual void TryActivate(const CalendarEventData* eventData) = 0;
};

} // namespace Orchardy::Scripts::Flow::Calendar
