#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Core {

// How a DateTime's wall-clock value is to be read.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// An instant counted in ticks of 100 ns since 0001-01-01T00:00:00, with the
// kind telling whether those ticks are UTC, device-local or unspecified time.
// Tick 0 is the "no date" sentinel that save records keep as it is.
struct DateTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static DateTime Utc(int64_t ticks) { return {ticks, DateTimeKind::Utc}; }
    static DateTime FromUnixMilliseconds(int64_t ms, DateTimeKind kind = DateTimeKind::Utc) {
        return {kUnixEpochTicks + ms * kTicksPerMillisecond, kind};
    }
    // Calendar fields as they read on this DateTime's own clock; nullopt for
    // fields outside 0001..9999 and the usual ranges.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, DateTimeKind kind = DateTimeKind::Utc);

    bool IsZero() const { return ticks == 0; }
    int64_t ToUnixMilliseconds() const { return (ticks - kUnixEpochTicks) / kTicksPerMillisecond; }

    // ISO 8601: "2024-03-05T07:08:09.1234567Z" for UTC, the same with the
    // device's offset ("+02:00") for local time and no suffix for unspecified.
    std::string ToIso8601() const;
    // Reads "yyyy-MM-ddTHH:mm:ss" with an optional fraction of up to seven
    // digits and an optional "Z" or "+hh:mm"/"-hh:mm". "Z" and an offset give
    // UTC (an offset is applied); no suffix gives an unspecified kind.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    bool operator==(const DateTime&) const = default;
};

} // namespace Orchardy::Scripts::Core
