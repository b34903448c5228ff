#pragma once
#include "core/time/DateTime.h"

#include <nlohmann/json_fwd.hpp>

namespace Orchardy::Scripts::Analytics {

// Saved as "GlobalAnalyticReporter": the UTC date of the player's first run.
struct GlobalAnalyticSaveData {
    Core::DateTime GameStartedDate{};
};

void to_json(nlohmann::json& j, const GlobalAnalyticSaveData& record);
void from_json(const nlohmann::json& j, GlobalAnalyticSaveData& record);

} // namespace Orchardy::Scripts::Analytics
