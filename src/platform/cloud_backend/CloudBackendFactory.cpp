#include "platform/cloud_backend/CloudBackendFactory.h"

#include "platform/cloud_backend/HttpCloudBackend.h"
#include "platform/cloud_backend/InProcessCloudBackend.h"
#include "platform/core/Log.h"

namespace platform::cloud {

std::unique_ptr<ICloudBackend> CreateCloudBackend(const CloudBackendSettings& settings, FrameLoop& loop,
                                                  net::IHttpClient& http, const std::filesystem::path& dataDir,
                                                  std::string* error, const IUtcClock* clock) {
    const auto folder = dataDir / "cloud";
    if (settings.backend == "http") {
        if (!HttpCloudBackend::IsSafeEndpoint(settings.endpoint)) {
            if (error) *error = "the endpoint must be https, or http to a loopback address";
            return nullptr;
        }
        Log::Info("[Cloud] backend: http at {}", settings.endpoint);
        return std::make_unique<HttpCloudBackend>(
            loop, http, CloudClientOptions{settings.endpoint, settings.projectId, folder / "http-sessions.json", 0});
    }
    InProcessCloudOptions options;
    options.serverFolder = folder;
    options.sessionFile = folder / "embedded-sessions.json";
    options.authority.projectId = settings.projectId;
    options.authority.accessTokenTtlSeconds = settings.accessTokenTtlSeconds;
    options.latencyMs = settings.latencyMs;
    options.clock = clock;
    auto backend = InProcessCloudBackend::Open(loop, options, error);
    if (backend) Log::Info("[Cloud] backend: embedded in {}", folder.string());
    return backend;
}

} // namespace platform::cloud
