/*
 * Reads the system's wall clock and boot-time clock.
 */
#include "platform/core/Clock.h"

#include <ctime>

namespace platform {

UtcTime SystemUtcClock::UtcNow() const { return std::chrono::system_clock::now(); }

std::chrono::nanoseconds BootTimeClock::SinceBoot() const {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    // 2 s and 5 ns become 2000000005 ns.
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

} // namespace platform
