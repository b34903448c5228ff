#include "platform/cloud_backend/CloudBackendSettings.h"

#include "platform/cloud_backend/HttpCloudBackend.h"
#include "platform/json/AtomicFile.h"
#include "platform/json/JsonText.h"
#include "platform/json/Reader.h"

#include <nlohmann/json.hpp>

namespace platform::cloud {

namespace {

void Apply(const std::filesystem::path& file, CloudBackendSettings& s, std::vector<std::string>& problems) {
    std::string error;
    auto text = json::AtomicFile::Read(file, &error);
    if (!text) {
        problems.push_back(file.string() + ": " + error);
        return;
    }
    auto root = json::ParseJson(*text, &error);
    if (!root) {
        problems.push_back(file.string() + ": " + error);
        return;
    }
    CloudBackendSettings next = s;
    json::Reader r(*root, file.filename().string());
    r.Optional("backend", next.backend, s.backend);
    r.Optional("endpoint", next.endpoint, s.endpoint);
    r.Optional("projectId", next.projectId, s.projectId);
    r.Optional("latencyMs", next.latencyMs, s.latencyMs);
    r.Optional("accessTokenTtlSeconds", next.accessTokenTtlSeconds, s.accessTokenTtlSeconds);
    if (next.backend != "embedded" && next.backend != "http") r.AddProblem("backend", "must be \"embedded\" or \"http\"");
    if (!HttpCloudBackend::IsSafeEndpoint(next.endpoint))
        r.AddProblem("endpoint", "must be https, or http to a loopback address");
    if (next.projectId.empty()) r.AddProblem("projectId", "must not be empty");
    if (next.latencyMs < 0) r.AddProblem("latencyMs", "must not be negative");
    if (next.accessTokenTtlSeconds < 60) r.AddProblem("accessTokenTtlSeconds", "must be at least 60");
    if (!r.ok()) {
        for (const auto& p : r.problems()) problems.push_back(file.string() + ": " + p);
        return;
    }
    s = next;
}

} // namespace

CloudBackendSettings CloudBackendSettings::Load(const std::filesystem::path& defaultsFile,
                                                const std::filesystem::path& dataDir, std::vector<std::string>* problems) {
    CloudBackendSettings settings;
    std::vector<std::string> found;
    Apply(defaultsFile, settings, found);
    const auto overrideFile = dataDir / kFileName;
    std::error_code ec;
    if (!dataDir.empty() && std::filesystem::exists(overrideFile, ec)) Apply(overrideFile, settings, found);
    if (problems) *problems = std::move(found);
    return settings;
}

} // namespace platform::cloud
