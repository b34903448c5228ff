#include "bot/GameClock.h"

#include "platform/json/AtomicFile.h"

#include <nlohmann/json.hpp>

namespace bot {

platform::UtcTime GameClock::UtcNow() const {
    return platform::UtcTime{} + std::chrono::duration_cast<platform::UtcTime::duration>(kStartUnixSeconds + elapsed_);
}

std::chrono::nanoseconds GameClock::SinceBoot() const { return kBootOffset + elapsed_; }

bool GameClock::Load(const std::filesystem::path& dataDir) {
    const auto text = platform::json::AtomicFile::Read(dataDir / kFileName);
    if (!text) return false;
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("elapsedMs") || !j["elapsedMs"].is_number_integer()) return false;
    const int64_t ms = j["elapsedMs"].get<int64_t>();
    if (ms < 0) return false;
    elapsed_ = std::chrono::milliseconds(ms);
    ordersDone = std::max<int64_t>(0, j.value("ordersDone", int64_t{0}));
    return true;
}

bool GameClock::Save(const std::filesystem::path& dataDir) const {
    const nlohmann::json j{{"elapsedMs", std::chrono::duration_cast<std::chrono::milliseconds>(elapsed_).count()},
                           {"ordersDone", ordersDone}};
    return platform::json::AtomicFile::Write(dataDir / kFileName, j.dump());
}

} // namespace bot
