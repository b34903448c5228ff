#pragma once
#include "platform/cloud_backend/CloudBackendSettings.h"
#include "platform/cloud_backend/ICloudBackend.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform {
class FrameLoop;
class IUtcClock;
} // namespace platform

namespace platform::cloud {

// The backend the settings pick. Everything it keeps goes to
// "<dataDir>/cloud/": the embedded server's "embedded.sqlite" and
// "signing.key", and the stored sessions ("embedded-sessions.json" or
// "http-sessions.json", so switching backends never mixes their sessions).
// `http` carries the requests of the "http" backend and must outlive it;
// `clock` is the embedded server's (the system clock when null). Null, with
// the reason in `error`, when the embedded server's files cannot be used.
std::unique_ptr<ICloudBackend> CreateCloudBackend(const CloudBackendSettings& settings, FrameLoop& loop,
                                                  net::IHttpClient& http, const std::filesystem::path& dataDir,
                                                  std::string* error, const IUtcClock* clock = nullptr);

} // namespace platform::cloud
