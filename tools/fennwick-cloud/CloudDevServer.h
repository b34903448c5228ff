#pragma once
#include "platform/cloud_backend/CloudAuthority.h"

#include <filesystem>
#include <memory>
#include <string>

namespace fennwick_cloud {

struct CloudDevServerOptions {
    std::filesystem::path database;
    // Made at first start (32 random bytes, 0600) when missing.
    std::filesystem::path keyFile;
    platform::cloud::CloudAuthoritySettings authority;
    size_t maxBodyBytes = size_t{16} * 1024 * 1024;
};

// The cloud backend's REST API over HTTP on 127.0.0.1 only, with the same
// CloudAuthority and SQLite store the embedded backend uses, so several game
// instances can share one account as several devices would. Requests are
// served one at a time.
class CloudDevServer {
public:
    static std::unique_ptr<CloudDevServer> Open(const CloudDevServerOptions& options, std::string* error);
    ~CloudDevServer();
    CloudDevServer(const CloudDevServer&) = delete;
    CloudDevServer& operator=(const CloudDevServer&) = delete;

    // Binds 127.0.0.1:port (0: any free port); the port bound, or -1.
    int Bind(int port);
    // Serves until Stop; false when it could not.
    bool Run();
    // Safe from another thread.
    void Stop();

private:
    struct Impl;
    explicit CloudDevServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace fennwick_cloud
