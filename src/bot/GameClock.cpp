#include "bot/GameClock.h"

#include "platform/core/Log.h"
#include "platform/json/AtomicFile.h"
#include "platform/json/WholeNumber.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

namespace bot {

platform::UtcTime GameClock::UtcNow() const {
    return platform::UtcTime{} + std::chrono::duration_cast<platform::UtcTime::duration>(kStartUnixSeconds + elapsed_);
}

std::chrono::nanoseconds GameClock::SinceBoot() const { return kBootOffset + elapsed_; }

bool GameClock::Load(const std::filesystem::path& dataDir) {
    const auto text = platform::json::AtomicFile::Read(dataDir / kFileName);
    if (!text) return false;
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("elapsedMs")) return Unreadable(dataDir, "no elapsedMs");
    const auto ms = platform::json::WholeNumberIn<int64_t>(j["elapsedMs"]);
    // The clock's time must stay within what its ticks hold, centuries short of the largest number.
    if (!ms || *ms < 0 || std::chrono::milliseconds(*ms) > kLongestRun)
        return Unreadable(dataDir, "elapsedMs " + j["elapsedMs"].dump() + " is no run's length");
    elapsed_ = std::chrono::milliseconds(*ms);
    savedAt_ = elapsed_;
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
    const nlohmann::json j{{"elapsedMs", std::chrono::duration_cast<std::chrono::milliseconds>(elapsed_).count()},
                           {"ordersDone", ordersDone}};
    const std::filesystem::path path = dataDir / kFileName;
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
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
    savedAt_ = elapsed_;
    return true;
}

} // namespace bot
