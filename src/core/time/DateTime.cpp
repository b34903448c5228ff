/*
 * Converts between tick counts, calendar fields and ISO 8601 text. Both directions go through a
 * day number relative to 1970-01-01: FromParts turns checked fields into days and then ticks,
 * while ToIso8601 splits ticks into a day and a time of day. ParseIso8601 reads the text strictly
 * from left to right, lets FromParts check the fields, then adds the fraction and removes any
 * offset.
 */
#include "core/time/DateTime.h"

#include "core/time/ServerTime.h"

#include <fmt/core.h>


namespace Orchardy::Scripts::Core {

namespace {

constexpr int64_t kTicksPerDay = 86'400 * DateTime::kTicksPerSecond;
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999; // 9999-12-31T23:59:59.9999999

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last. 2024-03-01 gives era 5, yoe 24, doy 0 and doe 8766, hence 730485 + 8766 -
    // 719468 = 19783.
    y -= m <= 2;
    // Subtracting 399 first makes the truncating division round down for negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // For March and later the -3 wraps in unsigned arithmetic and the sum wraps back, so March is
    // month 0 and February month 11.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int64_t year;
    unsigned month, day;
};

// Inverse of DaysFromCivil, with the same March-based year and 400-year eras of 146097 days.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. The last term matters on an era's final day:
    // 146096 gives 145999 / 365 = 399, where it would otherwise reach 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February move back into the calendar year that follows their March-based one.
    return {static_cast<int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // `month` must already be 1..12, since it indexes the table. 2000 is a leap year, 1900 is not.
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view text, size_t& pos, size_t count, int& out) {
    // `pos` moves only on success, but `out` may hold a partial number after a failure.
    if (pos + count > text.size()) return false;
    out = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

} // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            DateTimeKind kind) {
    // The month has to be checked before DaysInMonth uses it as an index.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    // Second 60 is refused, so a leap second has no DateTime.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const int64_t seconds = days * 86'400 + hour * 3600 + minute * 60 + second;
    return DateTime{kUnixEpochTicks + seconds * kTicksPerSecond, kind};
}

std::string DateTime::ToIso8601() const {
    const int64_t dayIndex = ticks / kTicksPerDay;
    const int64_t inDay = ticks % kTicksPerDay;
    // CivilFromDays counts from 1970, ticks from year 1; the added term is -719162 days.
    const Civil date = CivilFromDays(dayIndex + DaysFromCivil(1, 1, 1));
    const int64_t secondsInDay = inDay / kTicksPerSecond;
    std::string text;
    // `put` can write only non-negative values that fit their width, so the rest goes through the
    // formatter.
    if (inDay >= 0 && date.year >= 0 && date.year <= 9999) {
        // Every field fits its width: written digit by digit, as the records
        // holding dates are written at every save.
        text = "0000-00-00T00:00:00.0000000";
        const auto put = [&text](size_t at, int64_t value, int width) {
            for (int i = width - 1; i >= 0; --i, value /= 10)
                text[at + static_cast<size_t>(i)] = static_cast<char>('0' + value % 10);
        };
        put(0, date.year, 4);
        put(5, date.month, 2);
        put(8, date.day, 2);
        put(11, secondsInDay / 3600, 2);
        put(14, secondsInDay / 60 % 60, 2);
        put(17, secondsInDay % 60, 2);
        // The fraction is padded on the left: 5 ticks read ".0000005".
        put(20, inDay % kTicksPerSecond, 7);
    } else {
        text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", date.year, date.month, date.day,
                           secondsInDay / 3600, secondsInDay / 60 % 60, secondsInDay % 60, inDay % kTicksPerSecond);
    }
    if (kind == DateTimeKind::Utc) {
        text.push_back('Z');
        return text;
    }
    if (kind == DateTimeKind::Unspecified) return text;
    // A local value: the offset that local time had at that moment.
    const int64_t offset = (ticks - ServerTime::ToUtc(*this).ticks) / kTicksPerSecond;
    // The sign is printed once, so hours and minutes come from the magnitude: -19800 seconds gives
    // "-05:30". A zero local value passes ToUtc unchanged and reads "+00:00".
    const int64_t magnitude = offset < 0 ? -offset : offset;
    return text + fmt::format("{}{:02}:{:02}", offset < 0 ? '-' : '+', magnitude / 3600, magnitude / 60 % 60);
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    size_t pos = 0;
    int year, month, day, hour, minute, second;
    // The order of the tests is the format itself: each success advances `pos`, and the first
    // mismatch ends the parse.
    if (!Digits(text, pos, 4, year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
        !Digits(text, pos, 2, hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !Digits(text, pos, 2, second))
        return std::nullopt;
    int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // An eighth digit is finer than a tick and is refused, not rounded.
            if (digits == 7) return std::nullopt;
            fraction = fraction * 10 + (text[pos++] - '0');
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        // Scales a short fraction to ticks: ".5" becomes 5000000.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    auto parsed = FromParts(year, month, day, hour, minute, second, DateTimeKind::Unspecified);
    if (!parsed) return std::nullopt;
    parsed->ticks += fraction;
    if (pos == text.size()) return parsed;
    if (text[pos] == 'Z' && pos + 1 == text.size()) {
        parsed->kind = DateTimeKind::Utc;
        return parsed;
    }
    // Text is left over here, since the end was handled above, so this read stays in range.
    const char sign = text[pos++];
    int offsetHours, offsetMinutes;
    if ((sign != '+' && sign != '-') || !Digits(text, pos, 2, offsetHours) || !Expect(text, pos, ':') ||
        !Digits(text, pos, 2, offsetMinutes) || pos != text.size() || offsetHours > 14 || offsetMinutes > 59)
        return std::nullopt;
    const int64_t offset = (offsetHours * 3600 + offsetMinutes * 60) * kTicksPerSecond;
    // A positive offset is ahead of UTC and is subtracted: 07:08+02:00 is 05:08 UTC.
    parsed->ticks += sign == '+' ? -offset : offset;
    parsed->kind = DateTimeKind::Utc;
    // Applying the offset can leave the supported years, as 0001-01-01T00:00:00+01:00 does.
    if (parsed->ticks < 0 || parsed->ticks > kMaxTicks) return std::nullopt;
    return parsed;
}

} // namespace Orchardy::Scripts::Core
