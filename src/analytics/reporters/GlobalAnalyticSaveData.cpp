/*
 * Maps the first-run record to and from a JSON object with one key.
 */
#include "analytics/reporters/GlobalAnalyticSaveData.h"

#include "core/time/DateTimeJson.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Analytics {

void to_json(nlohmann::json& j, const GlobalAnalyticSaveData& record) {
    j = nlohmann::json::object();
    j["GameStartedDate"] = record.GameStartedDate;
}

void from_json(const nlohmann::json& j, GlobalAnalyticSaveData& record) {
    // Resets the record first, so a missing or null key yields the default date, not an old value.
    record = GlobalAnalyticSaveData{};
    if (auto it = j.find("GameStartedDate"); it != j.end() && !it->is_null()) it->get_to(record.GameStartedDate);
}

} // namespace Orchardy::Scripts::Analytics
