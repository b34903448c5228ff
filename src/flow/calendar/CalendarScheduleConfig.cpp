/*
 * Turns the schedule text into a list of runs, sorted by start, in which no two runs of one
 * feature overlap. Parse works in two passes: the first reads the whole array and gives up on all
 * of it at the first wrongly typed value, the second validates each record through Create and
 * loses only the bad ones. AddWithoutOverlaps then settles conflicts within each feature and fills
 * the list that both queries read. GetCurrent relies on the coming-soon starts having been trimmed
 * there.
 */
#include "flow/calendar/CalendarScheduleConfig.h"

#include "platform/json/LimitedParse.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

namespace Orchardy::Scripts::Flow::Calendar {

using Core::DateTime;
using Core::TimeSpan;

namespace {

// Absent, empty and all-whitespace text count alike. Taking each character as unsigned char
// matters, because isspace is undefined for negative values such as non-ASCII bytes in a signed
// char.
bool IsBlank(const std::optional<std::string>& text) {
    return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c); });
}

// "yyyy-MM-dd-HH-mm" of a UTC instant.
std::string IdStamp(DateTime at) {
    // Cuts the parts out by position: "2024-03-01T09:30:00Z" gives "2024-03-01", "09" and "30",
    // joined as "2024-03-01-09-30".
    const std::string iso = at.ToIso8601();
    return fmt::format("{}-{}-{}", iso.substr(0, 10), iso.substr(11, 2), iso.substr(14, 2));
}

// Reading is strict about types: a value of the wrong kind makes the whole
// schedule unreadable, as the reader would have failed on it.
std::optional<std::string> ReadString(const nlohmann::json& object, const char* key, size_t index) {
    const auto it = object.find(key);
    // A missing key and an explicit null both come back as none; Create then refuses just that
    // record.
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_string())
        throw std::invalid_argument(fmt::format("[{}].{}: expected a string, got {}", index, key, it->type_name()));
    return it->get<std::string>();
}

int ReadHours(const nlohmann::json& object, size_t index) {
    const auto it = object.find("comingSoonHours");
    // Only a missing key means 0. An explicit null, 1.5 or "24" throws, which makes the whole
    // schedule unreadable.
    if (it == object.end()) return 0;
    if (!it->is_number_integer())
        throw std::invalid_argument(
            fmt::format("[{}].comingSoonHours: expected an integer, got {}", index, it->type_name()));
    // Read as 64 bits so that the range is tested before narrowing to int. A negative value such
    // as -5 passes here and costs only its own record in Create.
    const auto value = it->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX)
        throw std::invalid_argument(fmt::format("[{}].comingSoonHours: {} is out of range", index, value));
    return static_cast<int>(value);
}

} // namespace

bool CalendarScheduleConfig::TryParseDate(std::string_view value, DateTime& date) {
    if (value.size() != DATE_FORMAT.size()) return false;
    for (size_t i = 0; i < value.size(); ++i) {
        const char pattern = DATE_FORMAT[i];
        // The letters y, M, d, H, m and s stand for one digit each; every other pattern character,
        // T and Z included, must match itself.
        const bool digit = pattern == 'y' || pattern == 'M' || pattern == 'd' || pattern == 'H' || pattern == 'm' ||
                           pattern == 's';
        if (digit ? !std::isdigit(static_cast<unsigned char>(value[i])) : value[i] != pattern) return false;
    }
    // The shape check admits texts such as month 13, so the parser still has to accept the value.
    // The output date is written only on success.
    const auto parsed = DateTime::ParseIso8601(value);
    if (!parsed || parsed->kind != Core::DateTimeKind::Utc) return false;
    date = *parsed;
    return true;
}

// The checks run in order and stop at the first failure, so the error names one problem per
// record. It is left untouched on success.
std::optional<CalendarEventData> CalendarScheduleConfig::Create(const CalendarConfigRecord* record, std::string& error) {
    if (!record) {
        error = "record is null";
        return std::nullopt;
    }
    if (IsBlank(record->featureName)) {
        error = "featureName is empty";
        return std::nullopt;
    }
    if (IsBlank(record->configId)) {
        error = "configId is empty";
        return std::nullopt;
    }
    DateTime start{}, end{};
    if (!TryParseDate(record->startDate.value_or(""), start)) {
        error = fmt::format("startDate '{}' is not {}", record->startDate.value_or(""), DATE_FORMAT);
        return std::nullopt;
    }
    if (!TryParseDate(record->endDate.value_or(""), end)) {
        error = fmt::format("endDate '{}' is not {}", record->endDate.value_or(""), DATE_FORMAT);
        return std::nullopt;
    }
    // A run of zero length is refused as well.
    if (end <= start) {
        error = "endDate is not after startDate";
        return std::nullopt;
    }
    if (record->comingSoonHours < 0) {
        error = "comingSoonHours is negative";
        return std::nullopt;
    }
    CalendarEventData run;
    run.featureName = *record->featureName;
    run.eventId = run.featureName + "_" + IdStamp(start);
    run.configId = *record->configId;
    run.startDate = start;
    run.endDate = end;
    // A start of 2024-05-10 12:00 with 48 hours gives a coming-soon start of 2024-05-08 12:00; 0
    // hours makes both equal.
    run.comingSoonStart = start - std::chrono::hours(record->comingSoonHours);
    return run;
}

CalendarScheduleConfig CalendarScheduleConfig::Parse(std::string_view json, const Reporter& reporter) {
    const Reporter report = reporter ? reporter : Reporter([](const std::string& message) {
        Core::DebugExtension::ReportErrorAsException("[EventCalendar] " + message);
    });
    CalendarScheduleConfig schedule;
    // Also true for a text of no characters, so the JSON parser is not asked to read nothing.
    if (std::all_of(json.begin(), json.end(), [](unsigned char c) { return std::isspace(c); })) {
        report("Calendar JSON is empty");
        return schedule;
    }
    std::vector<std::optional<CalendarConfigRecord>> records;
    try {
        const auto parsed = platform::json::ParseJsonOrThrow(json);
        if (parsed.is_null()) {
            report("Calendar JSON is null");
            return schedule;
        }
        if (!parsed.is_array())
            throw std::invalid_argument(fmt::format("expected an array, got {}", parsed.type_name()));
        for (size_t i = 0; i < parsed.size(); ++i) {
            const auto& element = parsed[i];
            if (element.is_null()) {
                // Null elements keep their place, so the index in a later report is the element's
                // index in the JSON array.
                records.emplace_back(std::nullopt);
                continue;
            }
            if (!element.is_object())
                throw std::invalid_argument(fmt::format("[{}]: expected an object, got {}", i, element.type_name()));
            CalendarConfigRecord record;
            record.featureName = ReadString(element, "featureName", i);
            record.startDate = ReadString(element, "startDate", i);
            record.endDate = ReadString(element, "endDate", i);
            record.configId = ReadString(element, "configId", i);
            record.comingSoonHours = ReadHours(element, i);
            records.emplace_back(std::move(record));
        }
    } catch (const std::exception& e) {
        report(std::string("Calendar JSON is invalid: ") + e.what());
        return schedule;
    }
    // Set only once the whole array has been read. An empty array therefore counts as parsed with
    // no runs, which CalendarService treats differently from an unreadable text: the first tells
    // features they have no run, the second leaves them alone.
    schedule._isParsed = true;
    std::vector<CalendarEventData> runs;
    for (size_t i = 0; i < records.size(); ++i) {
        std::string error;
        const CalendarConfigRecord* record = records[i] ? &*records[i] : nullptr;
        if (auto run = Create(record, error))
            runs.push_back(std::move(*run));
        else
            report(fmt::format("Record {} ({}): {}", i, record ? record->featureName.value_or("") : "", error));
    }
    schedule.AddWithoutOverlaps(std::move(runs), report);
    return schedule;
}

void CalendarScheduleConfig::AddWithoutOverlaps(std::vector<CalendarEventData> runs, const Reporter& report) {
    // Sorting by start lets the loop below compare each run with just the last one kept. Being
    // stable, it lets the record written first win when two starts are equal.
    std::stable_sort(runs.begin(), runs.end(),
                     [](const CalendarEventData& a, const CalendarEventData& b) { return a.startDate < b.startDate; });
    std::vector<std::string> groupOrder;
    std::map<std::string, std::vector<CalendarEventData>> groups;
    for (auto& run : runs) {
        auto [it, added] = groups.try_emplace(run.featureName);
        if (added) groupOrder.push_back(run.featureName);
        it->second.push_back(std::move(run));
    }
    for (const std::string& name : groupOrder) {
        const CalendarEventData* last = nullptr;
        std::vector<CalendarEventData> retained;
        // The reserve is needed, not just quicker: last points into this vector, and a
        // reallocation would leave it dangling.
        retained.reserve(groups[name].size());
        for (auto& run : groups[name]) {
            // A start equal to the previous end is no overlap, so runs may follow back to back. A
            // dropped run does not become last and cannot push out later ones.
            if (last && run.startDate < last->endDate) {
                report(run.eventId + " overlaps " + last->eventId + " and is dropped");
                continue;
            }
            // Trims the coming-soon phase to the previous run's end: if that run ends on the 10th,
            // a run starting on the 12th with 72 hours moves from the 9th to the 10th. This leaves
            // at most one current run per feature at any moment.
            if (last && run.comingSoonStart < last->endDate) run.comingSoonStart = last->endDate;
            retained.push_back(std::move(run));
            last = &retained.back();
        }
        for (auto& run : retained) _events.push_back(std::move(run));
    }
    // The runs were appended feature by feature, so the features still have to be merged into one
    // order by start.
    std::stable_sort(_events.begin(), _events.end(),
                     [](const CalendarEventData& a, const CalendarEventData& b) { return a.startDate < b.startDate; });
}

std::optional<CalendarEventData> CalendarScheduleConfig::GetCurrent(const std::string& featureName, DateTime now) const {
    for (const auto& run : _events)
        if (run.featureName == featureName && run.comingSoonStart <= now && now < run.endDate) return run;
    return std::nullopt;
}

std::vector<CalendarEventData> CalendarScheduleConfig::GetActivatingWithin(DateTime now, TimeSpan window) const {
    std::vector<CalendarEventData> result;
    const DateTime until = now + window;
    for (const auto& run : _events)
        if (now < run.comingSoonStart && run.comingSoonStart <= until) result.push_back(run);
    // The order by start is not enough here: a run starting on the 12th with 96 hours of
    // coming-soon opens before one starting on the 10th with none. PlanFrom takes the first
    // element as the earliest.
    std::stable_sort(result.begin(), result.end(), [](const CalendarEventData& a, const CalendarEventData& b) {
        return a.comingSoonStart < b.comingSoonStart;
    });
    return result;
}

} // namespace Orchardy::Scripts::Flow::Calendar
