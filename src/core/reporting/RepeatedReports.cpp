/*
 * Decides whether a report goes out in full by counting it in one shared map, keyed by its type
 * and its message with the numbers masked.
 */
#include "core/reporting/RepeatedReports.h"

#include "platform/core/Log.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Orchardy::Scripts::Core {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string KindOf(std::string_view type, std::string_view message) {
    std::string kind(type);
    kind += ':';
    for (size_t i = 0; i < message.size(); ++i) {
        // Only the first digit of a run adds a mark, so "slot 7 of 120" becomes "slot # of #"
        // whatever the numbers' lengths.
        if (!IsDigit(message[i])) kind += message[i];
        else if (i == 0 || !IsDigit(message[i - 1])) kind += '#';
    }
    return kind;
}

std::unordered_map<std::string, int64_t>& Counts() {
    static std::unordered_map<std::string, int64_t> counts;
    return counts;
}

// Strips trailing zeros: 100 ends at 1 and passes, 120 stops at 12 and fails.
bool IsPowerOfTen(int64_t n) {
    while (n >= 10 && n % 10 == 0) n /= 10;
    return n == 1;
}

} // namespace

bool RepeatedReports::ShouldReportInFull(std::string_view type, std::string_view message) {
    // A new kind starts at 0 in the map, so its first report counts as 1.
    const int64_t seen = ++Counts()[KindOf(type, message)];
    if (seen <= kInFull) return true;
    // With kInFull at 5, the sixth report gives 1 and the fifteenth gives 10.
    const int64_t counted = seen - kInFull;
    if (counted == 1)
        platform::Log::Warning("[DebugExtension] further reports like this are counted, not repeated: {}", message);
    else if (IsPowerOfTen(counted))
        platform::Log::Warning("[DebugExtension] {} more reports like this so far: {}", counted, message);
    return false;
}

void RepeatedReports::Reset() { Counts().clear(); }

} // namespace Orchardy::Scripts::Core
