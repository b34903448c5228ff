#pragma once
#include <chrono>

namespace platform {

using UtcTime = std::chrono::system_clock::time_point;

// Wall-clock UTC time. Game logic never reads this directly; it goes through
// the server-anchored game clock, which is built on both clocks below.
class IUtcClock {
public:
    virtual ~IUtcClock() = default;
    virtual UtcTime UtcNow() const = 0;
};

// Monotonic time since device boot that keeps counting while the device
// sleeps, so a countdown anchored to it cannot be cheated by changing the date.
class IMonotonicClock {
public:
    virtual ~IMonotonicClock() = default;
    virtual std::chrono::nanoseconds SinceBoot() const = 0;
};

class SystemUtcClock final : public IUtcClock {
public:
    UtcTime UtcNow() const override;
};

// CLOCK_BOOTTIME on Linux and Android.
class BootTimeClock final : public IMonotonicClock {
public:
    std::chrono::nanoseconds SinceBoot() const override;
};

// Both clocks under a test's control; they only move when told to.
class ManualClock final : public IUtcClock, public IMonotonicClock {
public:
    explicit ManualClock(UtcTime start = UtcTime{}, std::chrono::nanoseconds sinceBoot = std::chrono::hours(1))
        : utc_(start), sinceBoot_(sinceBoot) {}

    UtcTime UtcNow() const override { return utc_; }
    std::chrono::nanoseconds SinceBoot() const override { return sinceBoot_; }

    // Time passes for both clocks, as it does on a device.
    void Advance(std::chrono::nanoseconds d) {
        utc_ += std::chrono::duration_cast<UtcTime::duration>(d);
        sinceBoot_ += d;
    }
    // The user changes the device date: only the wall clock jumps.
    void SetUtc(UtcTime t) { utc_ = t; }
    void SetSinceBoot(std::chrono::nanoseconds d) { sinceBoot_ = d; }

private:
    UtcTime utc_;
    std::chrono::nanoseconds sinceBoot_;
};

} // namespace platform
