#pragma once
#include "core/time/DateTime.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Analytics {

// The analytics service's record, saved as "AnalyticService".
struct AnalyticServiceSaveData {
    int64_t sessionCount = 1;
    int64_t appLoadedNum = 0;
    std::string userId;
    // UTC: the last pause, quit or start of a new play session.
    Core::DateTime LastPlayerActivityDate{};

    // A first run's record: a fresh random id, activity now.
    static AnalyticServiceSaveData CreateNew(Core::DateTime now);
    // A random GUID in its 36-character hyphenated form.
    static std::string NewUserId();
};

void to_json(nlohmann::json& j, const AnalyticServiceSaveData& record);
void from_json(const nlohmann::json& j, AnalyticServiceSaveData& record);

} // namespace Orchardy::Scripts::Analytics
