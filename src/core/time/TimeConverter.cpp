#include "core/time/TimeConverter.h"

#include "platform/core/FrameLoop.h"

#include <fmt/core.h>

#include <cmath>
#include <cstdint>

namespace Orchardy::Scripts::Core {

namespace {

TimeConverter::Lookup& CurrentLookup() {
    static TimeConverter::Lookup lookup;
    return lookup;
}

std::string Localized(std::string_view key) {
    const auto& lookup = CurrentLookup();
    return lookup ? lookup(key) : std::string(key);
}

std::string ApplySuffix(std::string unit, std::optional<std::string_view> suffixFormat) {
    if (!suffixFormat) return unit;
    std::string text(*suffixFormat);
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + unit.size()))
        text.replace(at, 3, unit);
    return text;
}

// Upper case for the unit letters of the languages the game ships (Latin and
// Cyrillic); other characters stay as they are.
std::string ToUpper(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            out.push_back(static_cast<char>(c - 'a' + 'A'));
            continue;
        }
        if ((c == 0xD0 || c == 0xD1) && i + 1 < text.size()) {
            // Two-byte Cyrillic: а..я (U+0430..U+044F), ѐ..џ (U+0450..U+045F).
            const unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            unsigned upper = cp;
            if (cp >= 0x430 && cp <= 0x44F) upper = cp - 0x20;
            else if (cp >= 0x450 && cp <= 0x45F) upper = cp - 0x50;
            out.push_back(static_cast<char>(0xC0 | (upper >> 6)));
            out.push_back(static_cast<char>(0x80 | (upper & 0x3F)));
            ++i;
            continue;
        }
        out.push_back(static_cast<char>(c));
    }
    return out;
}

struct Units {
    std::string d, h, m, s;
};

// All four are looked up on every call, whichever the text needs.
Units LookUpUnits(std::optional<std::string_view> suffixFormat = std::nullopt) {
    return {ApplySuffix(Localized("timer.d"), suffixFormat), ApplySuffix(Localized("timer.h"), suffixFormat),
            ApplySuffix(Localized("timer.m"), suffixFormat), ApplySuffix(Localized("timer.s"), suffixFormat)};
}

enum class Tier { Negative, UnderHour, UnderDay, Days };

Tier TierOf(TimeSpan d) {
    if (d < TimeSpan::zero()) return Tier::Negative;
    if (d < std::chrono::hours(1)) return Tier::UnderHour;
    if (d < std::chrono::hours(24)) return Tier::UnderDay;
    return Tier::Days;
}

// Truncated components of a non-negative duration.
struct Parts {
    int64_t days;
    int64_t hours, minutes, seconds;
};

Parts Split(TimeSpan d) {
    const int64_t totalSeconds = d.count() / DateTime::kTicksPerSecond;
    return {d.count() / kDayTicks, totalSeconds / 3600 % 24, totalSeconds / 60 % 60, totalSeconds % 60};
}

// The two numbers and two units a two-unit text shows in each tier.
struct Pair {
    int64_t first;
    const std::string* firstUnit;
    int64_t second;
    const std::string* secondUnit;
};

Pair TwoUnits(TimeSpan d, const Units& u) {
    const Parts p = Split(d);
    switch (TierOf(d)) {
    case Tier::Days: return {p.days, &u.d, p.hours, &u.h};
    case Tier::UnderDay: return {p.hours, &u.h, p.minutes, &u.m};
    default: return {p.minutes, &u.m, p.seconds, &u.s};
    }
}

TimeSpan SecondsSpan(int seconds) { return std::chrono::seconds(seconds); }

// Lower case by culture-independent rules for the scripts the game ships:
// ASCII, Latin-1 letters and Cyrillic, in UTF-8.
std::string ToLowerInvariant(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            continue;
        }
        if ((c == 0xC3 || c == 0xD0 || c == 0xD1 || c == 0xD2) && i + 1 < text.size()) {
            const auto n = static_cast<unsigned char>(text[i + 1]);
            unsigned cp = ((c & 0x1Fu) << 6) | (n & 0x3Fu);
            if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) cp += 0x20;             // Latin-1
            else if (cp >= 0x410 && cp <= 0x42F) cp += 0x20;                    // А..Я
            else if (cp >= 0x400 && cp <= 0x40F) cp += 0x50;                    // Ѐ..Џ (Є, І, Ї)
            else if (cp >= 0x490 && cp <= 0x4BF && cp % 2 == 0) cp += 1;        // Ґ and its neighbours
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
            ++i;
            continue;
        }
        out += static_cast<char>(c);
    }
    return out;
}

} // namespace

void TimeConverter::SetLookup(Lookup lookup) { CurrentLookup() = std::move(lookup); }

std::string TimeConverter::ToFullTimer(TimeSpan duration) {
    const Units u = LookUpUnits();
    const Parts p = Split(duration);
    switch (TierOf(duration)) {
    case Tier::Negative: return "00" + u.m + " 00" + u.s;
    case Tier::UnderHour: return fmt::format("{:02}{} {:02}{}", p.minutes, u.m, p.seconds, u.s);
    case Tier::UnderDay:
        return fmt::format("{:02}{} {:02}{} {:02}{}", p.hours, u.h, p.minutes, u.m, p.seconds, u.s);
    case Tier::Days: return fmt::format("{:02}{} {:02}{} {:02}{}", p.days, u.d, p.hours, u.h, p.minutes, u.m);
    }
    return {};
}

std::string TimeConverter::ToFullTimer(int seconds) { return ToFullTimer(SecondsSpan(seconds)); }

std::string TimeConverter::ToTimer(TimeSpan duration) {
    const Units u = LookUpUnits();
    if (TierOf(duration) == Tier::Negative) return "00 " + u.m + " : 00 " + u.s;
    const Pair v = TwoUnits(duration, u);
    return fmt::format("{:02} {} : {:02} {}", v.first, *v.firstUnit, v.second, *v.secondUnit);
}

std::string TimeConverter::ToTimer(int seconds) { return ToTimer(SecondsSpan(seconds)); }

std::string TimeConverter::ToTimerWithoutSpaces(TimeSpan duration, std::optional<std::string_view> suffixFormat,
                                                std::string_view separator) {
    const Units u = LookUpUnits(suffixFormat);
    if (TierOf(duration) == Tier::Negative) return fmt::format("00{}{}00{}", u.m, separator, u.s);
    const Pair v = TwoUnits(duration, u);
    return fmt::format("{:02}{}{}{:02}{}", v.first, *v.firstUnit, separator, v.second, *v.secondUnit);
}

std::string TimeConverter::ToDisplayTimer(TimeSpan duration) {
    return ToUpper(ToTimerWithoutSpaces(duration, std::nullopt, ":"));
}

std::string TimeConverter::ToDisplayTimer(int seconds) { return ToDisplayTimer(SecondsSpan(seconds)); }

std::string TimeConverter::ToTimerWithoutSpaces(int seconds) {
    return ToTimerWithoutSpaces(SecondsSpan(seconds), std::nullopt, ":");
}

std::string TimeConverter::ToCompactTimerWithoutSpaces(TimeSpan duration,
                                                       std::optional<std::string_view> suffixFormat,
                                                       std::string_view separator) {
    const Units u = LookUpUnits(suffixFormat);
    if (TierOf(duration) == Tier::Negative) return "0" + u.s;
    if (duration < std::chrono::minutes(1)) return fmt::format("{}{}", Split(duration).seconds, u.s);
    const Pair v = TwoUnits(duration, u);
    return fmt::format("{}{}{}{}{}", v.first, *v.firstUnit, separator, v.second, *v.secondUnit);
}

std::string TimeConverter::ToShortTimer(TimeSpan duration) {
    return ToLowerInvariant(ToCompactTimerWithoutSpaces(duration, std::nullopt, " "));
}

std::string TimeConverter::ToShortTimer(int seconds) { return ToShortTimer(SecondsSpan(seconds)); }

std::string TimeConverter::ToTimerWithoutSymbol(TimeSpan duration) {
    if (TierOf(duration) == Tier::Negative) return "00:00";
    const Units u; // numbers only: no unit texts needed
    const Pair v = TwoUnits(duration, u);
    return fmt::format("{:02}:{:02}", v.first, v.second);
}

std::string TimeConverter::ToTimerWithoutSymbol(int seconds) { return ToTimerWithoutSymbol(SecondsSpan(seconds)); }

std::string TimeConverter::ToClockTimer(TimeSpan duration) {
    if (TierOf(duration) == Tier::Negative) return "00:00:00";
    const Parts p = Split(duration);
    const int64_t wholeHours = duration.count() / (3600 * DateTime::kTicksPerSecond);
    return fmt::format("{:02}:{:02}:{:02}", wholeHours, p.minutes, p.seconds);
}

std::string TimeConverter::ToClockTimer(int seconds) { return ToClockTimer(SecondsSpan(seconds)); }

std::string TimeConverter::ToSuperShortTimer(TimeSpan duration) {
    const Units u = LookUpUnits();
    const double totalSeconds = TotalSeconds(duration);
    switch (TierOf(duration)) {
    case Tier::Negative: return "00 " + u.s;
    case Tier::Days: return fmt::format("{:02}{}", Split(duration).days, u.d);
    case Tier::UnderDay: return fmt::format("{:02}{}", std::llround(totalSeconds / 3600), u.h);
    case Tier::UnderHour:
        if (duration < std::chrono::minutes(1)) return fmt::format("{:02}{}", std::llround(totalSeconds), u.s);
        return fmt::format("{:02}{}", std::llround(totalSeconds / 60), u.m);
    }
    return {};
}

std::string TimeConverter::ToSuperShortTimer(int seconds) { return ToSuperShortTimer(SecondsSpan(seconds)); }

float TimeConverter::GetFlickerForTimer(float timeLeft, float flickerStart) {
    if (timeLeft > flickerStart) return 1.0f;
    const float t = timeLeft / flickerStart;
    if (!(t > 0.001f)) return 0.5f;
    float a;
    if (t > 0.2f) {
        a = (std::sin(50.0f / t) + 1.0f) * 0.5f;
    } else {
        const platform::FrameLoop* loop = platform::FrameLoop::Current();
        a = static_cast<float>((loop ? loop->frameCount() : 0) % 2);
    }
    const float r = t + (1.0f - t) * a;
    if (t > 0.07f) return r;
    const float k = (0.07f - t) / 0.07f;
    return k * 0.5f + (1.0f - k) * r;
}

} // namespace Orchardy::Scripts::Core
