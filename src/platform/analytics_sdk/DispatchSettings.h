#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace platform::analytics_sdk {

// How an SDK batches: a batch leaves when `batchSize` records wait or
// `flushIntervalMs` passed since the last one, and reaches the backend
// `latencyMs` later. At most `maxQueue` records wait; older ones are dropped.
struct DispatchSettings {
    int flushIntervalMs = 2000;
    size_t batchSize = 20;
    int latencyMs = 300;
    size_t maxQueue = 1000;

    // `j` is one SDK's object of "assets/platform/analytics_sdk.json".
    static DispatchSettings FromJson(const nlohmann::json& j, const std::string& context, std::vector<std::string>* problems);
};

} // namespace platform::analytics_sdk
