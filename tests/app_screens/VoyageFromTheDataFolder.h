#pragma once
// An in-process game whose data folder switches the traveler on from level 1
// and schedules "mm_voyage" from an hour before the app's clock to 30 hours
// after it, over the shipped traveler balance, so the voyage is running as
// soon as the boot reaches gameplay.
#include "InProcessApp.h"

#include "core/time/DateTime.h"
#include "core/time/ServerTime.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace appscreens {

// `values` adds to the remote configuration written (or replaces its keys).
inline void ScheduleVoyageInTheDataFolder(InProcessApp& app, const nlohmann::json& values = nlohmann::json::object()) {
    namespace Core = Orchardy::Scripts::Core;
    const auto now = app.clock.UtcNow();
    const auto stamp = [](platform::UtcTime at) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
        return Core::DateTime::FromUnixMilliseconds(ms).ToIso8601().substr(0, 19) + "Z";
    };
    const nlohmann::json shipped = nlohmann::json::parse(std::ifstream(testsupport::SourceDir() / "assets" / "platform" / "remote_config.json"));
    const nlohmann::json schedule = nlohmann::json::array(
        {{{"featureName", "MiniMergeTravelerSpecialEvent"}, {"startDate", stamp(now - std::chrono::hours(1))},
          {"endDate", stamp(now + std::chrono::hours(30))}, {"configId", "mm_voyage"}, {"comingSoonHours", 0}}});
    nlohmann::json all = {{"event_calendar_schedule", schedule.dump()},
                          {"mini_merge_traveler_enabled", true},
                          {"mini_merge_traveler_min_level", 1},
                          {"mini_merge_traveler_balance", shipped.at("values").at("mini_merge_traveler_balance")}};
    all.update(values);
    std::filesystem::create_directories(app.root / "data");
    std::ofstream(app.root / "data" / "remote_config.json") << nlohmann::json{{"values", all}}.dump();
}

} // namespace appscreens
