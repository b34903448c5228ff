/*
 * Keeps the game clock and answers the static ServerTime calls from it. Until the first Anchor,
 * time comes from the device clock; afterwards it is the anchored server time plus the monotonic
 * time elapsed since. Constructing a GameTime makes it the one ServerTime reads, and destroying it
 * hands that role to the newest one left. The list of live games is plain shared state without a
 * lock.
 */
#include "core/time/ServerTime.h"
#include "core/time/GameTime.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

#include <ctime>
#include <stdexcept>
#include <vector>

namespace Orchardy::Scripts::Core {

namespace {

// The device's offset from UTC, in seconds, at the given UTC instant.
int64_t LocalOffsetSeconds(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // If the conversion fails, local time is taken to be UTC.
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

// The games that live now, oldest first; ServerTime reads the last one.
std::vector<GameTime*>& LiveGames() {
    // The first constructor to run creates this list before it finishes, so even a GameTime with
    // static storage is destroyed before the list.
    static std::vector<GameTime*> games;
    return games;
}

} // namespace

GameTime::GameTime(const platform::IUtcClock* device, const platform::IMonotonicClock* monotonic)
    : ownDevice_(device), ownMonotonic_(monotonic), device_(device), monotonic_(monotonic), live_(true) {
    LiveGames().push_back(this);
}

// Stays off the list, so Current never prefers it to a game and its destructor leaves the list
// alone.
GameTime::GameTime(Process) : ownDevice_(nullptr), ownMonotonic_(nullptr), device_(nullptr), monotonic_(nullptr), live_(false) {}

GameTime::~GameTime() {
    // Erased by value because games may end in any order, not just newest first.
    if (live_) std::erase(LiveGames(), this);
}

// The reference is good only while that game lives, so fetch it again instead of storing it.
GameTime& GameTime::Current() {
    if (!LiveGames().empty()) return *LiveGames().back();
    // Outside any game: one of the process's own, never anchored by a game's sign-in.
    static GameTime process{Process{}};
    return process;
}

DateTime GameTime::DeviceUtcNow() const {
    const auto sinceUnix = (device_ ? *device_ : SystemUtc()).UtcNow().time_since_epoch();
    return DateTime::Utc(DateTime::kUnixEpochTicks + std::chrono::duration_cast<TimeSpan>(sinceUnix).count());
}

int64_t GameTime::MonotonicMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>((monotonic_ ? *monotonic_ : SystemMonotonic()).SinceBoot()).count();
}

// Never earlier than the anchor, because Elapsed does not go below zero.
DateTime GameTime::EstimateAt(int64_t monoMs) const { return anchorServerUtc_ + ServerTime::Elapsed(anchorMonoMs_, monoMs); }

DateTime GameTime::UtcNow() const {
    // Once anchored, changing the device's wall clock no longer moves game time. The debug offset
    // is added last and stays out of the estimate that Anchor compares with.
    const DateTime base = isAnchored_ ? EstimateAt(MonotonicMs()) : DeviceUtcNow();
    return base + debugOffset_;
}

// `monoMs` is the monotonic reading that belongs to `serverUtc`. With 12:00:00 anchored at 1000
// ms, a token of 12:00:05 at 11000 ms is behind the estimate of 12:00:10 and is ignored; an equal
// one is accepted.
void GameTime::Anchor(DateTime serverUtc, int64_t monoMs) {
    if (serverUtc.kind != DateTimeKind::Utc) throw std::invalid_argument("anchor must be UTC (parameter 'serverUtc')");
    if (isAnchored_ && serverUtc < EstimateAt(monoMs)) {
        // A delayed or replayed token must never turn game time back.
        platform::Log::Info("[ServerTime] anchor {} is behind the current estimate, ignored", serverUtc.ToIso8601());
        return;
    }
    // Must run before isAnchored_ is set. Positive means the server is ahead of the device, and
    // later anchors keep this first value.
    if (!isAnchored_) skewAtFirstAnchor_ = serverUtc - DeviceUtcNow();
    anchorServerUtc_ = serverUtc;
    anchorMonoMs_ = monoMs;
    isAnchored_ = true;
}

// Leaves the own pair alone, so Reset undoes the swap.
void GameTime::SetClocks(const platform::IUtcClock* device, const platform::IMonotonicClock* monotonic) {
    device_ = device;
    monotonic_ = monotonic;
}

void GameTime::UseClocks(const platform::IUtcClock* device, const platform::IMonotonicClock* monotonic) {
    ownDevice_ = device;
    ownMonotonic_ = monotonic;
    SetClocks(device, monotonic);
}

void GameTime::Reset() {
    device_ = ownDevice_;
    monotonic_ = ownMonotonic_;
    isAnchored_ = false;
    skewAtFirstAnchor_.reset();
    debugOffset_ = TimeSpan{0};
    anchorServerUtc_ = DateTime{};
    anchorMonoMs_ = 0;
}

// Each forwarder looks up Current anew, so a call follows whichever game is newest at that moment.
DateTime ServerTime::DeviceUtcNow() { return GameTime::Current().DeviceUtcNow(); }
DateTime ServerTime::UtcNow() { return GameTime::Current().UtcNow(); }
void ServerTime::Anchor(DateTime serverUtc, int64_t monoMs) { GameTime::Current().Anchor(serverUtc, monoMs); }
bool ServerTime::isAnchored() { return GameTime::Current().isAnchored(); }
std::optional<TimeSpan> ServerTime::skewAtFirstAnchor() { return GameTime::Current().skewAtFirstAnchor(); }
TimeSpan ServerTime::debugOffset() { return GameTime::Current().debugOffset(); }
void ServerTime::setDebugOffset(TimeSpan offset) { GameTime::Current().setDebugOffset(offset); }
int64_t ServerTime::MonotonicMs() { return GameTime::Current().MonotonicMs(); }

TimeSpan ServerTime::Elapsed(int64_t sinceMonoMs) { return Elapsed(sinceMonoMs, MonotonicMs()); }

TimeSpan ServerTime::Elapsed(int64_t sinceMonoMs, int64_t nowMonoMs) {
    // A start later than now counts as no time passed, which can happen when a reading is kept
    // across a reboot.
    const int64_t ms = nowMonoMs > sinceMonoMs ? nowMonoMs - sinceMonoMs : 0;
    return std::chrono::milliseconds(ms);
}

std::string ServerTime::SkewBucket(TimeSpan skew) {
    const TimeSpan d = skew < TimeSpan::zero() ? -skew : skew;
    // Upper bounds are inclusive: exactly one minute is "within_1m", and -90 minutes gives
    // "neg_1h_1d".
    if (d <= std::chrono::minutes(1)) return "within_1m";
    const std::string sign = skew < TimeSpan::zero() ? "neg" : "pos";
    if (d <= std::chrono::hours(1)) return sign + "_1m_1h";
    if (d <= std::chrono::hours(24)) return sign + "_1h_1d";
    return sign + "_over_1d";
}

DateTime ServerTime::ToUtc(DateTime saved) {
    // Zero keeps its ticks and kind, since shifting it would destroy the "no date" mark.
    // Unspecified values go on and are read as local time.
    if (saved.IsZero() || saved.kind == DateTimeKind::Utc) return saved;
    // Local wall-clock ticks: find the UTC instant whose local reading they are.
    const int64_t wallSeconds = (saved.ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
    // First guess, treating the wall time as if it were UTC. Where +1 becomes +2 at 01:00 UTC,
    // wall time 01:30 looks up +2 and gives 23:30; the offset there is +1, so the second pass
    // arrives at 00:30.
    int64_t utcSeconds = wallSeconds - LocalOffsetSeconds(wallSeconds);
    // Around a DST switch the offset of the guess may differ from the one at the answer.
    utcSeconds = wallSeconds - LocalOffsetSeconds(utcSeconds);
    // Shifting the original ticks by whole seconds keeps the fraction.
    return DateTime::Utc(saved.ticks + (utcSeconds - wallSeconds) * DateTime::kTicksPerSecond);
}

void ServerTime::SetClocks(const platform::IUtcClock* device, const platform::IMonotonicClock* monotonic) {
    GameTime::Current().SetClocks(device, monotonic);
}

void ServerTime::ResetForTests() { GameTime::Current().Reset(); }

} // namespace Orchardy::Scripts::Core
