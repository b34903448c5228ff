#include "core/time/ServerTime.h"

#include <ctime>

namespace Orchardy::Scripts::Core {

namespace {

// The device's offset from UTC, in seconds, at the given UTC instant.
int64_t LocalOffsetSeconds(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

} // namespace

DateTime ServerTime::ToUtc(DateTime saved) {
    if (saved.IsZero() || saved.kind == DateTimeKind::Utc) return saved;
    // Local wall-clock ticks: find the UTC instant whose local reading they are.
    const int64_t wallSeconds = (saved.ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
    int64_t utcSeconds = wallSeconds - LocalOffsetSeconds(wallSeconds);
    // Around a DST switch the offset of the guess may differ from the one at the answer.
    utcSeconds = wallSeconds - LocalOffsetSeconds(utcSeconds);
    return DateTime::Utc(saved.ticks + (utcSeconds - wallSeconds) * DateTime::kTicksPerSecond);
}

} // namespace Orchardy::Scripts::Core
