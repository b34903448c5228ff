#pragma once
#include "core/time/DateTime.h"
#include "core/time/TimeSpan.h"

#include <cstdint>
#include <optional>

namespace platform {
class IUtcClock;
class IMonotonicClock;
} // namespace platform

namespace Orchardy::Scripts::Core {

// The game time of one game: the device clocks it reads, the server's anchor
// from its sign-in and the debug offset. The game owns one for as long as it
// runs, so a second game in the same process starts unanchored on its own
// clocks and never reads the first one's; ServerTime answers from the game
// made last that still lives, and from a clock of the process's own on the
// system sources outside any game (tools, a service's own tests).
class GameTime {
public:
    // Null clocks read the system clock and CLOCK_BOOTTIME. The clocks must outlive the game time.
    GameTime(const platform::IUtcClock* device, const platform::IMonotonicClock* monotonic);
    ~GameTime();
    GameTime(const GameTime&) = delete;
    GameTime& operator=(const GameTime&) = delete;

    DateTime UtcNow() const;
    DateTime DeviceUtcNow() const;
    int64_t MonotonicMs() const;
    void Anchor(DateTime serverUtc, int64_t monoMs);
    bool isAnchored() const { return isAnchored_; }
    std::optional<TimeSpan> skewAtFirstAnchor() const { return skewAtFirstAnchor_; }
    TimeSpan debugOffset() const { return debugOffset_; }
    void setDebugOffset(TimeSpan offset) { debugOffset_ = offset; }
    void SetClocks(const platform::IUtcClock* device, const platform::IMonotonicClock* monotonic);
    // Makes these the clocks it reads now and returns to on a Reset: the
    // clocks its game's platform is given once it starts.
    void UseClocks(const platform::IUtcClock* device, const platform::IMonotonicClock* monotonic);
    // Unanchored, without an offset, on the clocks it was made with (or given by UseClocks).
    void Reset();

    // The game time ServerTime reads now.
    static GameTime& Current();

private:
    struct Process {};
    explicit GameTime(Process);
    DateTime EstimateAt(int64_t monoMs) const;

    const platform::IUtcClock* ownDevice_;
    const platform::IMonotonicClock* ownMonotonic_;
    const platform::IUtcClock* device_;
    const platform::IMonotonicClock* monotonic_;
    bool isAnchored_ = false;
    std::optional<TimeSpan> skewAtFirstAnchor_;
    TimeSpan debugOffset_{0};
    DateTime anchorServerUtc_{};
    int64_t anchorMonoMs_ = 0;
    bool live_;
};

} // namespace Orchardy::Scripts::Core
