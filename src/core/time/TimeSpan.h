#pragma once
#include "core/time/DateTime.h"

#include <chrono>
#include <compare>
#include <cstdint>

namespace Orchardy::Scripts::Core {

// A signed duration in the DateTime's own 100 ns ticks, so date arithmetic
// never rounds.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;

constexpr int64_t kDayTicks = 86'400 * DateTime::kTicksPerSecond;

// Arithmetic keeps the kind of the date-time it starts from.
constexpr DateTime operator+(DateTime at, TimeSpan span) { return {at.ticks + span.count(), at.kind}; }
constexpr DateTime operator-(DateTime at, TimeSpan span) { return {at.ticks - span.count(), at.kind}; }
constexpr TimeSpan operator-(DateTime later, DateTime earlier) { return TimeSpan(later.ticks - earlier.ticks); }
// Instants compare by ticks alone; callers compare values of the same kind.
constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }

// 00:00 of the date-time's own calendar day.
constexpr DateTime DateOf(DateTime at) { return {at.ticks - at.ticks % kDayTicks, at.kind}; }
// Sunday 0, Monday 1, ... Saturday 6 (0001-01-01 was a Monday).
constexpr int DayOfWeek(DateTime at) { return static_cast<int>((at.ticks / kDayTicks + 1) % 7); }

constexpr double TotalDays(TimeSpan span) { return static_cast<double>(span.count()) / kDayTicks; }
constexpr double TotalSeconds(TimeSpan span) {
    return static_cast<double>(span.count()) / DateTime::kTicksPerSecond;
}

} // namespace Orchardy::Scripts::Core
