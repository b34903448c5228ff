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
    // Threads that read, answer and write connections; a connection waits
    // for a free one. Bounds the memory held by answers in flight.
    size_t workers = 32;
    // Longest wait for the next bytes of a request, and for a client to take
    // the next bytes of an answer: a client that sends or reads slower than
    // that is dropped instead of holding a worker.
    int readTimeoutMs = 250;
    int writeTimeoutMs = 2000;
};

// The cloud backend's REST API over HTTP on 127.0.0.1 only, with the same
// CloudAuthority and SQLite store the embedded backend uses, so several game
// instances can share one account as several devices would. Connections are
// read and written by a bounded pool of workers; the API itself answers one
// request at a time.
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
