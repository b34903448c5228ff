#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::cloud {

// Which cloud backend the game talks to, from "assets/platform/cloud_backend.json"
// with members overridden by "cloud_backend.json" in the data folder.
struct CloudBackendSettings {
    static constexpr const char* kFileName = "cloud_backend.json";

    // "embedded" (in process, the default) or "http".
    std::string backend = "embedded";
    // Base address of the REST API for "http".
    std::string endpoint = "http://127.0.0.1:8787";
    std::string projectId = "fennwick-dev";
    // Simulated latency of the embedded backend.
    int latencyMs = 120;
    // Lifetime of the embedded backend's access tokens.
    int64_t accessTokenTtlSeconds = 3600;

    // Reads the defaults, then the override; a missing override is fine. A
    // broken file or value is reported in `problems` and leaves the value
    // before it in place.
    static CloudBackendSettings Load(const std::filesystem::path& defaultsFile, const std::filesystem::path& dataDir,
                                     std::vector<std::string>* problems);
};

} // namespace platform::cloud
