/*
 * Reads one SDK's batching settings from JSON, starting from the struct's defaults and collecting
 * problems instead of stopping at the first.
 */
#include "platform/analytics_sdk/DispatchSettings.h"

#include "platform/json/Reader.h"

#include <nlohmann/json.hpp>

namespace platform::analytics_sdk {

DispatchSettings DispatchSettings::FromJson(const nlohmann::json& j, const std::string& context,
                                            std::vector<std::string>* problems) {
    DispatchSettings s;
    json::Reader r(j, context);
    // Read as signed numbers so that a negative entry can be caught before the conversion to
    // size_t. A batchSize of 0 is reported and the default of 20 stays.
    int batch = static_cast<int>(s.batchSize), queue = static_cast<int>(s.maxQueue);
    r.Optional("flushIntervalMs", s.flushIntervalMs, s.flushIntervalMs);
    r.Optional("batchSize", batch, batch);
    r.Optional("latencyMs", s.latencyMs, s.latencyMs);
    r.Optional("maxQueue", queue, queue);
    if (batch < 1) r.AddProblem("batchSize", "must be at least 1");
    else s.batchSize = static_cast<size_t>(batch);
    if (queue < 1) r.AddProblem("maxQueue", "must be at least 1");
    else s.maxQueue = static_cast<size_t>(queue);
    if (s.flushIntervalMs < 0 || s.latencyMs < 0) r.AddProblem("times must not be negative");
    // Replaces whatever the caller's list held.
    if (problems) *problems = r.problems();
    return s;
}

} // namespace platform::analytics_sdk
