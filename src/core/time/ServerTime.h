#pragma once
#include "core/time/DateTime.h"
#include "core/time/TimeSpan.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class IUtcClock;
class IMonotonicClock;
} // namespace platform

namespace Orchardy::Scripts::Core {

// The clock of game time. Until the player signs in it reads the device's UTC
// clock; from the first sign-in on it is the server's time stamp advanced by
// the device's monotonic clock, so changing the device's date no longer moves
// game time while time spent asleep still counts. The anchor only moves
// forward, and nothing is saved: every game starts on the device clock. Each
// game owns its own (GameTime); these read and write the one of the game made
// last that still lives, or the process's own outside any game.
//
// Every reader of game time still comes through here, services and views
// alike: the engine makes its GameTime before any container exists, and no
// binding hands it on yet. Two games running at once in one process therefore
// read the clock of the one made later.
class ServerTime {
public:
    // Current game time, UTC, plus debugOffset.
    static DateTime UtcNow();

    // Called by the sign-in with the monotonic reading taken before the
    // server's time was derived, so both describe one moment. Throws
    // std::invalid_argument for a non-UTC time; an anchor earlier than the
    // current estimate at `monoMs` is ignored.
    static void Anchor(DateTime serverUtc, int64_t monoMs);

    static bool isAnchored();
    // Server time minus device time at the first anchor; positive when the device clock is behind.
    static std::optional<TimeSpan> skewAtFirstAnchor();
    // Added to every reading; for debugging only.
    static TimeSpan debugOffset();
    static void setDebugOffset(TimeSpan offset);

    // Milliseconds of the monotonic source (counts deep sleep).
    static int64_t MonotonicMs();
    static TimeSpan Elapsed(int64_t sinceMonoMs);
    // Never negative: a reading earlier than `sinceMonoMs` counts as no time.
    static TimeSpan Elapsed(int64_t sinceMonoMs, int64_t nowMonoMs);

    // Analytics bucket of a skew: "within_1m", or "pos"/"neg" + "_1m_1h", "_1h_1d", "_over_1d".
    static std::string SkewBucket(TimeSpan skew);

    // The zero date stays the zero date. A UTC value is returned unchanged; a
    // local or unspecified value is taken as device-local time and converted.
    static DateTime ToUtc(DateTime saved);

    // Replaces the device clocks (tests, headless runs). Null restores the
    // system clock and CLOCK_BOOTTIME. The clocks must outlive their use.
    static void SetClocks(const platform::IUtcClock* device, const platform::IMonotonicClock* monotonic);
    // Back to an unanchored clock with no offset, on the clocks its game made it with.
    static void ResetForTests();

    // The device's own UTC reading as a DateTime.
    static DateTime DeviceUtcNow();
};

} // namespace Orchardy::Scripts::Core
