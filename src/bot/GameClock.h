#pragma once
#include "platform/core/Clock.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace bot {

// The clock a bot's run lives by: wall and boot time both start at fixed
// instants and move only when the run steps them, so one seed plays the same
// game whatever the real time is. Its reading is kept in the data folder,
// so a run restarted on that folder goes on from where the last one was.
class GameClock final : public platform::IUtcClock, public platform::IMonotonicClock {
public:
    // A Monday morning with the calendar's runs under way (the season pass
    // running, the cup and the energy pact beginning within the hour), so a
    // run meets the timed features a player of the shipped game meets.
    static constexpr std::chrono::seconds kStartUnixSeconds{1799053200}; // 2027-01-04 09:00 UTC
    // Where readings written before they kept their start began: their
    // folders' saved dates lie in 2030 and go on from there.
    static constexpr std::chrono::seconds kUnnamedStartUnixSeconds{1893488400}; // 2030-01-01 09:00 UTC
    // The hour of the day a run started from a date begins.
    static constexpr std::chrono::hours kStartHour{9};
    static constexpr std::chrono::hours kBootOffset{1};
    static constexpr const char* kFileName = "bot_clock.json";
    // Longer than any run, far shorter than what the clock's ticks hold.
    static constexpr std::chrono::hours kLongestRun{24 * 366 * 10};
    // Game time between two saves of the reading during a run: a run killed
    // in between goes on, after its restart, from up to this much earlier.
    static constexpr std::chrono::minutes kSaveEvery{3};

    // The start of a run begun on the day "YYYY-MM-DD" (a real date of the
    // years 2001 to 2199) at kStartHour UTC; none, with why in `why`, for
    // any other text.
    static std::optional<std::chrono::seconds> StartOn(const std::string& day, std::string* why = nullptr);

    platform::UtcTime UtcNow() const override;
    std::chrono::nanoseconds SinceBoot() const override;

    std::chrono::nanoseconds elapsed() const { return elapsed_; }
    void Advance(std::chrono::nanoseconds step) { elapsed_ += step; }
    std::chrono::seconds start() const { return start_; }
    // For a clock not yet loaded from a folder: a loaded reading keeps its own start.
    void SetStart(std::chrono::seconds start) { start_ = start; }

    // False (the clock at its start) when the folder keeps no readable clock.
    bool Load(const std::filesystem::path& dataDir);
    // Replaces the reading whole (a kill leaves the old one or the new one),
    // without waiting for the disk: a reading lost to a power cut is
    // damage, which starts the clock afresh, and the run's own state is in
    // the game's save.
    bool Save(const std::filesystem::path& dataDir);
    // kSaveEvery of game time has passed since the last save or load.
    bool SaveDue() const { return elapsed_ - savedAt_ >= kSaveEvery; }

    // Counters of the run that go on after a restart, kept beside the clock.
    int64_t ordersDone = 0;

private:
    static bool Unreadable(const std::filesystem::path& dataDir, const std::string& why);

    std::chrono::seconds start_ = kStartUnixSeconds;
    std::chrono::nanoseconds elapsed_{0};
    std::chrono::nanoseconds savedAt_{0};
};

} // namespace bot
