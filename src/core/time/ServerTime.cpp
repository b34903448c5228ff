#include "core/time/ServerTime.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

#include <ctime>
#include <stdexcept>

namespace Orchardy::Scripts::Core {

namespace {

// The device's offset from UTC, in seconds, at the given UTC instant.
int64_t LocalOffsetSeconds(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

const platform::IUtcClock& SystemUtc() {
    static const platform::SystemUtcClock clock;
    return clock;
}

const platform::IMonotonicClock& SystemMonotonic() {
    static const platform::BootTimeClock clock;
    return clock;
}

// One process-wide clock, written by the sign-in and read everywhere on the main thread.
struct State {
    const platform::IUtcClock* device = nullptr;
    const platform::IMonotonicClock* monotonic = nullptr;
    bool isAnchored = false;
    std::optional<TimeSpan> skewAtFirstAnchor;
    TimeSpan debugOffset{0};
    DateTime anchorServerUtc{};
    int64_t anchorMonoMs = 0;
};

State& Clock() {
    static State state;
    return state;
}

const platform::IUtcClock& Device() { return Clock().device ? *Clock().device : SystemUtc(); }
const platform::IMonotonicClock& Monotonic() { return Clock().monotonic ? *Clock().monotonic : SystemMonotonic(); }

DateTime EstimateAt(int64_t monoMs) {
    return Clock().anchorServerUtc + ServerTime::Elapsed(Clock().anchorMonoMs, monoMs);
}

} // namespace

DateTime ServerTime::DeviceUtcNow() {
    const auto sinceUnix = Device().UtcNow().time_since_epoch();
    return DateTime::Utc(DateTime::kUnixEpochTicks + std::chrono::duration_cast<TimeSpan>(sinceUnix).count());
}

DateTime ServerTime::UtcNow() {
    const State& s = Clock();
    const DateTime base = s.isAnchored ? EstimateAt(MonotonicMs()) : DeviceUtcNow();
    return base + s.debugOffset;
}

void ServerTime::Anchor(DateTime serverUtc, int64_t monoMs) {
    if (serverUtc.kind != DateTimeKind::Utc) throw std::invalid_argument("anchor must be UTC (parameter 'serverUtc')");
    State& s = Clock();
    if (s.isAnchored && serverUtc < EstimateAt(monoMs)) {
        // A delayed or replayed token must never turn game time back.
        platform::Log::Info("[ServerTime] anchor {} is behind the current estimate, ignored", serverUtc.ToIso8601());
        return;
    }
    if (!s.isAnchored) s.skewAtFirstAnchor = serverUtc - DeviceUtcNow();
    s.anchorServerUtc = serverUtc;
    s.anchorMonoMs = monoMs;
    s.isAnchored = true;
}

bool ServerTime::isAnchored() { return Clock().isAnchored; }
std::optional<TimeSpan> ServerTime::skewAtFirstAnchor() { return Clock().skewAtFirstAnchor; }
TimeSpan ServerTime::debugOffset() { return Clock().debugOffset; }
void ServerTime::setDebugOffset(TimeSpan offset) { Clock().debugOffset = offset; }

int64_t ServerTime::MonotonicMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Monotonic().SinceBoot()).count();
}

TimeSpan ServerTime::Elapsed(int64_t sinceMonoMs) { return Elapsed(sinceMonoMs, MonotonicMs()); }

TimeSpan ServerTime::Elapsed(int64_t sinceMonoMs, int64_t nowMonoMs) {
    const int64_t ms = nowMonoMs > sinceMonoMs ? nowMonoMs - sinceMonoMs : 0;
    return std::chrono::milliseconds(ms);
}

std::string ServerTime::SkewBucket(TimeSpan skew) {
    const TimeSpan d = skew < TimeSpan::zero() ? -skew : skew;
    if (d <= std::chrono::minutes(1)) return "within_1m";
    const std::string sign = skew < TimeSpan::zero() ? "neg" : "pos";
    if (d <= std::chrono::hours(1)) return sign + "_1m_1h";
    if (d <= std::chrono::hours(24)) return sign + "_1h_1d";
    return sign + "_over_1d";
}

DateTime ServerTime::ToUtc(DateTime saved) {
    if (saved.IsZero() || saved.kind == DateTimeKind::Utc) return saved;
    // Local wall-clock ticks: find the UTC instant whose local reading they are.
    const int64_t wallSeconds = (saved.ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
    int64_t utcSeconds = wallSeconds - LocalOffsetSeconds(wallSeconds);
    // Around a DST switch the offset of the guess may differ from the one at the answer.
    utcSeconds = wallSeconds - LocalOffsetSeconds(utcSeconds);
    return DateTime::Utc(saved.ticks + (utcSeconds - wallSeconds) * DateTime::kTicksPerSecond);
}

void ServerTime::SetClocks(const platform::IUtcClock* device, const platform::IMonotonicClock* monotonic) {
    Clock().device = device;
    Clock().monotonic = monotonic;
}

void ServerTime::ResetForTests() { Clock() = State{}; }

} // namespace Orchardy::Scripts::Core
