#pragma once
#include "core/time/DateTime.h"

#include <string>

namespace Orchardy::Scripts::Flow::Calendar {

// One validated run of a scheduled feature, shared read-only with the features.
struct CalendarEventData {
    // featureName + "_" + start as "yyyy-MM-dd-HH-mm": features store it to
    // recognise the same run again at the next start.
    std::string eventId;
    std::string featureName;
    // The feature's balance variant for this run.
    std::string configId;
    // When the run is already handed to its feature (its coming-soon phase).
    Core::DateTime comingSoonStart;
    Core::DateTime startDate;
    Core::DateTime endDate;
};

} // namespace Orchardy::Scripts::Flow::Calendar
