#pragma once
#include "core/time/DateTime.h"
#include "platform/core/Clock.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

// Header-only, so that only the benches that boot the app (and link the game's
// core already) pull in what it needs.
namespace fwbench {

// The calendar's schedule, as its remote value holds it, of one run of
// `feature` in the configuration `configId` from `start` to `end`, announced
// no earlier than it starts.
inline std::string OneRunSchedule(const std::string& feature, const std::string& configId, platform::UtcTime start,
                                  platform::UtcTime end) {
    const auto stamp = [](platform::UtcTime at) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
        return Orchardy::Scripts::Core::DateTime::FromUnixMilliseconds(ms).ToIso8601().substr(0, 19) + "Z";
    };
    return nlohmann::json::array({{{"featureName", feature}, {"startDate", stamp(start)}, {"endDate", stamp(end)},
                                   {"configId", configId}, {"comingSoonHours", 0}}})
        .dump();
}

// Writes the remote values the local stand-in serves from the data folder
// under `root`, before the boot reads them.
inline void WriteRemoteValues(const std::filesystem::path& root, const nlohmann::json& values) {
    std::filesystem::create_directories(root / "data");
    std::ofstream(root / "data" / "remote_config.json") << nlohmann::json{{"values", values}}.dump();
}

} // namespace fwbench
