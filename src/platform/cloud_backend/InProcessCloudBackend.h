#pragma once
#include "platform/cloud_backend/CloudBackend.h"
#include "platform/cloud_backend/EmbeddedCloudServer.h"

#include <memory>
#include <string>

namespace platform::cloud {

struct InProcessCloudOptions {
    // The server's state: "embedded.sqlite" and "signing.key" (0600) live
    // here. Empty: all in memory, for tests.
    std::filesystem::path serverFolder;
    // The client's stored sessions; empty keeps them in memory.
    std::filesystem::path sessionFile;
    CloudAuthoritySettings authority;
    // Simulated network latency of every request.
    int latencyMs = 0;
    const IUtcClock* clock = nullptr;
};

namespace detail {
// Constructed before the client side and destroyed after it.
struct EmbeddedServerHolder {
    std::unique_ptr<EmbeddedCloudServer> server;
};
} // namespace detail

// The default backend: the backend's server runs inside the game, storing
// in SQLite in the data folder, reached through the same REST API as the dev
// server, with latency and faults counted on the frame loop.
class InProcessCloudBackend final : private detail::EmbeddedServerHolder, public CloudBackend {
public:
    static std::unique_ptr<InProcessCloudBackend> Open(FrameLoop& loop, const InProcessCloudOptions& options, std::string* error);

    // The server's side, for tests that check what the server holds.
    CloudAuthority& authority() { return server->authority(); }

private:
    InProcessCloudBackend(FrameLoop& loop, std::unique_ptr<EmbeddedCloudServer> embedded, const InProcessCloudOptions& options);
};

} // namespace platform::cloud
