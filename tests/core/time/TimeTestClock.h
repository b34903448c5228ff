/*
 * Lets a test set the time the game sees: its UTC dates are converted to platform time and fed to
 * one manual clock, which ServerTime reads while a ClockScope lives.
 */
#pragma once
#include "core/time/DateTime.h"
#include "core/time/ServerTime.h"
#include "platform/core/Clock.h"

#include <chrono>

namespace timetest {

using Orchardy::Scripts::Core::DateTime;
using Orchardy::Scripts::Core::DateTimeKind;

inline DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    // The result is dereferenced without a check, so the parts must form a real date.
    return *DateTime::FromParts(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

inline platform::UtcTime ToSystem(DateTime at) {
    // One tick is 100 ns: a date one second after the epoch is 10,000,000 ticks away and becomes
    // 1,000,000,000 ns.
    const auto ns = (at.ticks - DateTime::kUnixEpochTicks) * 100;
    return platform::UtcTime(std::chrono::duration_cast<platform::UtcTime::duration>(std::chrono::nanoseconds(ns)));
}

// Device clocks under the test's control, installed as the game clock's
// sources for the fixture's lifetime.
class ClockScope {
public:
    explicit ClockScope(DateTime deviceNow) : clock(ToSystem(deviceNow)) {
        Orchardy::Scripts::Core::ServerTime::ResetForTests();
        Orchardy::Scripts::Core::ServerTime::SetClocks(&clock, &clock);
    }
    ~ClockScope() { Orchardy::Scripts::Core::ServerTime::ResetForTests(); }
    // ServerTime was given the address of this object's own clock, which a copy would not share.
    ClockScope(const ClockScope&) = delete;
    ClockScope& operator=(const ClockScope&) = delete;

    void SetDevice(DateTime at) { clock.SetUtc(ToSystem(at)); }

    platform::ManualClock clock;
};

} // namespace timetest
