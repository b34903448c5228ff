#pragma once
#include "core/time/TimeSpan.h"

#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Analytics {

// Text buckets for analytics values.
class AnalyticUtils {
public:
    // Negative seconds count as 0.
    static std::string ToTextMark(int64_t seconds);
    // "0-60 sec", "1-5 min", ... "7-11 d"; anything longer, or negative, "> 1 w".
    static std::string ToTextMark(Core::TimeSpan time);
    // "First" to "Tenth"; other numbers as decimal text.
    static std::string ToOrdinalNumber(int n);
};

} // namespace Orchardy::Scripts::Analytics
