#pragma once
#include "platform/cloud_backend/CloudAuthority.h"
#include "platform/core/FrameLoop.h"
#include "platform/net/IHttpClient.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class IUtcClock;
}

namespace platform::cloud {

class CloudApi;
class CloudStore;

struct EmbeddedCloudOptions {
    // Holds "embedded.sqlite" and "signing.key". Empty: everything in memory,
    // with a key made for this run only (tests).
    std::filesystem::path folder;
    CloudAuthoritySettings authority;
    // The server's clock; the system clock when null. Must outlive the server.
    const IUtcClock* clock = nullptr;
};

// The cloud backend's server, inside the game's process: it answers HTTP
// requests to kEndpoint with the same REST API the dev server speaks,
// without any socket. Answers come on the next frame, never inside Send.
class EmbeddedCloudServer final : public net::IHttpClient {
public:
    // Never resolves: the name is reserved, so nothing can answer it by mistake.
    static constexpr const char* kEndpoint = "http://cloud.embedded.invalid";

    static std::unique_ptr<EmbeddedCloudServer> Open(FrameLoop& loop, const EmbeddedCloudOptions& options, std::string* error);
    ~EmbeddedCloudServer() override;
    EmbeddedCloudServer(const EmbeddedCloudServer&) = delete;
    EmbeddedCloudServer& operator=(const EmbeddedCloudServer&) = delete;

    net::RequestHandle Send(net::HttpRequest request, net::HttpCallback callback) override;

    CloudAuthority& authority() { return *authority_; }

private:
    struct Pending;
    EmbeddedCloudServer(FrameLoop& loop, std::unique_ptr<CloudStore> store, std::string key, const EmbeddedCloudOptions& options);
    net::HttpResponse Answer(const net::HttpRequest& request);
    void Tick();
    void Finish(Pending& p, net::HttpResponse response);

    FrameLoop& loop_;
    FrameLoop::Handle tick_;
    std::unique_ptr<IUtcClock> ownClock_;
    std::unique_ptr<CloudStore> store_;
    std::unique_ptr<CloudAuthority> authority_;
    std::unique_ptr<CloudApi> api_;
    std::vector<std::shared_ptr<Pending>> pending_;
};

} // namespace platform::cloud
