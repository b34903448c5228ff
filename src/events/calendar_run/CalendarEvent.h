#pragma once
#include "events/calendar_run/CalendarEventRun.h"

#include "core/save/IManualPersistent.h"
#include "core/save/PersistentRegistry.h"
#include "flow/calendar/ICalendarFeature.h"
#include "platform/di/IDisposable.h"

#include <string>

namespace Orchardy::Scripts::Events {

// A calendar event with one saved record: the calendar's feature named
// `TSelf::FEATURE_NAME`, its record `TRecord` saved under the same name, and
// the run steps it judges each run with.
template <class TSelf, class TRecord>
class CalendarEvent : public Flow::Calendar::ICalendarFeature, public Core::ManualPersistent<TRecord>, public di::IDisposable {
public:
    CalendarEvent(const CalendarEvent&) = delete;
    CalendarEvent& operator=(const CalendarEvent&) = delete;

    static void RegisterPersistence(Core::PersistentRegistry& registry) { registry.Manual<TSelf>(TSelf::FEATURE_NAME); }

    const std::string& featureName() const override { return _featureName; }
    const Flow::Calendar::CalendarEventData* pendingRun() const { return _run.pending(); }

protected:
    CalendarEvent() : _featureName(TSelf::FEATURE_NAME) {}
    ~CalendarEvent() override = default;

    CalendarEventRun _run;

private:
    const std::string _featureName;
};

} // namespace Orchardy::Scripts::Events
