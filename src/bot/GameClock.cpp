/*
 * Keeps a simulated clock that moves by its own elapsed time, not the machine's: the wall time and
 * the time since boot both derive from one elapsed count, so they advance together. A run's start
 * comes from a calendar day, and the start, the elapsed time and a count of finished orders go to
 * a small JSON file and come back from it. Loading checks the clock's values before it changes any
 * state, and saving replaces the file only once the new text is written.
 */
#include "bot/GameClock.h"

#include "platform/core/Log.h"
#include "platform/json/AtomicFile.h"
#include "platform/json/WholeNumber.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <system_error>

namespace bot {

// Gives seconds since 1970 in UTC, at kStartHour of the day: "2001-01-01" is 978307200 plus that
// hour. On failure the result is empty and `why`, which may be null, gets the reason.
std::optional<std::chrono::seconds> GameClock::StartOn(const std::string& day, std::string* why) {
    const auto fail = [&](const std::string& reason) -> std::optional<std::chrono::seconds> {
        if (why) *why = reason;
        return std::nullopt;
    };
    const bool shaped = day.size() == 10 && day[4] == '-' && day[7] == '-' &&
                        std::all_of(day.begin(), day.end(), [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
    if (!shaped) return fail("'" + day + "' is no date of the form YYYY-MM-DD");
    const int year = std::stoi(day.substr(0, 4));
    const unsigned month = static_cast<unsigned>(std::stoi(day.substr(5, 2)));
    const unsigned dayOfMonth = static_cast<unsigned>(std::stoi(day.substr(8, 2)));
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{dayOfMonth}};
    // The shape alone lets "2023-02-30" through; the calendar check stops it here.
    if (!date.ok()) return fail("'" + day + "' is no day of the calendar");
    if (year < 2001 || year > 2199) return fail("'" + day + "' lies outside the years 2001 to 2199");
    return std::chrono::sys_days{date}.time_since_epoch() + kStartHour;
}

platform::UtcTime GameClock::UtcNow() const {
    return platform::UtcTime{} + std::chrono::duration_cast<platform::UtcTime::duration>(start_ + elapsed_);
}

std::chrono::nanoseconds GameClock::SinceBoot() const { return kBootOffset + elapsed_; }

// False means the clock was left as it was, whether the file gave no text or held bad values; only
// the latter logs a warning.
bool GameClock::Load(const std::filesystem::path& dataDir) {
    const auto text = platform::json::AtomicFile::Read(dataDir / kFileName);
    if (!text) return false;
    // With exceptions off, broken JSON yields a discarded value, which is no object and fails the
    // next check.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("elapsedMs")) return Unreadable(dataDir, "no elapsedMs");
    const auto ms = platform::json::WholeNumberIn<int64_t>(j["elapsedMs"]);
    // The clock's time must stay within what its ticks hold, centuries short of the largest number.
    if (!ms || *ms < 0 || std::chrono::milliseconds(*ms) > kLongestRun)
        return Unreadable(dataDir, "elapsedMs " + j["elapsedMs"].dump() + " is no run's length");
    std::chrono::seconds start = kUnnamedStartUnixSeconds;
    if (const auto named = j.find("startUnixSeconds"); named != j.end()) {
        const auto seconds = platform::json::WholeNumberIn<int64_t>(*named);
        // StartOn adds the start hour, so taking it off lets a start be as early as midnight of
        // the first day.
        const auto earliest = *StartOn("2001-01-01") - kStartHour, latest = *StartOn("2199-12-31");
        if (!seconds || std::chrono::seconds(*seconds) < earliest || std::chrono::seconds(*seconds) > latest)
            return Unreadable(dataDir, "startUnixSeconds " + named->dump() + " is no start of a run");
        start = std::chrono::seconds(*seconds);
    }
    start_ = start;
    elapsed_ = std::chrono::milliseconds(*ms);
    savedAt_ = elapsed_;
    // A bad count costs only the count: the clock's own values have already passed.
    ordersDone = 0;
    if (const auto done = j.find("ordersDone"); done != j.end()) {
        const auto count = platform::json::WholeNumberIn<int64_t>(*done);
        if (count && *count >= 0) ordersDone = *count;
        else platform::Log::Warning("[Bot] {}: ordersDone {} is no count; it starts from 0", kFileName, done->dump());
    }
    return true;
}

bool GameClock::Unreadable(const std::filesystem::path& dataDir, const std::string& why) {
    platform::Log::Warning("[Bot] {} is unreadable ({}); the clock starts afresh", (dataDir / kFileName).string(), why);
    return false;
}

bool GameClock::Save(const std::filesystem::path& dataDir) {
    const nlohmann::json j{{"startUnixSeconds", start_.count()},
                           {"elapsedMs", std::chrono::duration_cast<std::chrono::milliseconds>(elapsed_).count()},
                           {"ordersDone", ordersDone}};
    const std::filesystem::path path = dataDir / kFileName;
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        // The inner scope closes the stream before the rename, since Windows may refuse to move an
        // open file. A failed open also shows up at the flush.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << j.dump();
        if (!out.flush()) return false;
    }
    std::error_code failed;
    std::filesystem::rename(temp, path, failed);
    if (failed) {
        std::filesystem::remove(temp, failed);
        return false;
    }
    // Moves only after the rename, so a failed save still counts as unsaved time.
    savedAt_ = elapsed_;
    return true;
}

} // namespace bot
