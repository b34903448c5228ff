#pragma once
#include "platform/cloud_backend/CloudBackend.h"

#include <string_view>

namespace platform::cloud {

// The backend reached over HTTP: the loopback dev server (tools/fennwick-cloud)
// or any server speaking the same REST API.
class HttpCloudBackend final : public CloudBackend {
public:
    // `http` must outlive the backend.
    HttpCloudBackend(FrameLoop& loop, net::IHttpClient& http, CloudClientOptions options)
        : CloudBackend(loop, http, std::move(options)) {}

    // Bearer tokens may only travel encrypted, or stay on this machine: https
    // anywhere, plain http only to a loopback address.
    static bool IsSafeEndpoint(std::string_view endpoint);
};

} // namespace platform::cloud
