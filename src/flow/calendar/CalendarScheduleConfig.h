#pragma once
#include "core/time/TimeSpan.h"
#include "flow/calendar/CalendarEventData.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orchardy::Scripts::Flow::Calendar {

// One element of the schedule's JSON array, as it was written.
struct CalendarConfigRecord {
    std::optional<std::string> featureName;
    std::optional<std::string> startDate;
    std::optional<std::string> endDate;
    std::optional<std::string> configId;
    int comingSoonHours = 0;
};

// The remote schedule ("event_calendar_schedule") parsed into runs. Bad input
// never throws: an unreadable value gives an unparsed empty schedule after
// one report, bad records and overlapping runs are reported and left out.
class CalendarScheduleConfig {
public:
    static constexpr std::string_view DATE_FORMAT = "yyyy-MM-ddTHH:mm:ssZ";
    using Reporter = std::function<void(const std::string& message)>;

    // Without a reporter every message goes to the error report, prefixed "[EventCalendar] ".
    static CalendarScheduleConfig Parse(std::string_view json, const Reporter& report = {});
    // Validates one record; none (null) is a JSON null element.
    static std::optional<CalendarEventData> Create(const CalendarConfigRecord* record, std::string& error);
    // Exactly "yyyy-MM-ddTHH:mm:ssZ", read as UTC: no blanks, no fraction, T and Z literal.
    static bool TryParseDate(std::string_view value, Core::DateTime& date);

    // The feature's run with comingSoonStart <= now < endDate; its coming-soon phase counts.
    std::optional<CalendarEventData> GetCurrent(const std::string& featureName, Core::DateTime now) const;
    // Runs with now < comingSoonStart <= now + window, by comingSoonStart. Open at
    // now and closed at the far end, so planning by moving now forward hands each run out once.
    std::vector<CalendarEventData> GetActivatingWithin(Core::DateTime now, Core::TimeSpan window) const;

    bool isParsed() const { return _isParsed; }
    const std::vector<CalendarEventData>& events() const { return _events; }

private:
    void AddWithoutOverlaps(std::vector<CalendarEventData> runs, const Reporter& report);

    bool _isParsed = false;
    std::vector<CalendarEventData> _events;
};

} // namespace Orchardy::Scripts::Flow::Calendar
