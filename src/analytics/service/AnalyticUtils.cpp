/*
 * Turns durations and small counts into a limited set of labels, so analytics can group by them.
 * Whole seconds are converted to a time span and go through the same table as spans do.
 */
#include "analytics/service/AnalyticUtils.h"

#include <array>
#include <utility>

namespace Orchardy::Scripts::Analytics {

std::string AnalyticUtils::ToTextMark(int64_t seconds) {
    // The clamp comes before the conversion: -5 becomes 0 and gives "0-60 sec", while a negative
    // span passed directly gives "> 1 w".
    return ToTextMark(std::chrono::duration_cast<Core::TimeSpan>(std::chrono::seconds(seconds < 0 ? 0 : seconds)));
}

std::string AnalyticUtils::ToTextMark(Core::TimeSpan time) {
    // Upper bounds (exclusive) in seconds with their marks.
    static const std::array<std::pair<double, const char*>, 15> kMarks = {{
        {60, "0-60 sec"},       {300, "1-5 min"},      {1800, "5-30 min"},   {3600, "30-60 min"},
        {7200, "1-2 h"},        {18000, "2-5 h"},      {36000, "5-10 h"},    {57600, "10-16 h"},
        {86400, "16-24 h"},     {129600, "24-36 h"},   {172800, "36-48 h"},  {259200, "48-72 h"},
        {345600, "72-96 h"},    {518400, "4-6 d"},     {950400, "7-11 d"},
    }};
    const double seconds = Core::TotalSeconds(time);
    if (seconds < 0) return "> 1 w";
    // The first bound above the value wins, so the table must stay in ascending order. Exactly 300
    // s is not below 300 and gives "5-30 min".
    for (const auto& [bound, mark] : kMarks)
        if (seconds < bound) return mark;
    return "> 1 w";
}

std::string AnalyticUtils::ToOrdinalNumber(int n) {
    static const std::array<const char*, 10> kOrdinals = {"First",   "Second", "Third",  "Fourth", "Fifth",
                                                          "Sixth",   "Seventh", "Eighth", "Ninth",  "Tenth"};
    if (n >= 1 && n <= 10) return kOrdinals[static_cast<size_t>(n - 1)];
    return std::to_string(n);
}

} // namespace Orchardy::Scripts::Analytics
