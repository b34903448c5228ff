#pragma once
#include "platform/cloud_backend/CloudAuthority.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace fennwick_cloud {

struct CloudDevServerOptions {
    std::filesystem::path database;
    // Made at first start (32 random bytes, 0600) when missing.
    std::filesystem::path keyFile;
    platform::cloud::CloudAuthoritySettings authority;
    // Largest request body, with a length or chunked (counted as decoded).
    size_t maxBodyBytes = size_t{16} * 1024 * 1024;
    // Longest wait for the next bytes of a request, and for a client to take
    // the next bytes of an answer: a client that sends or reads slower than
    // that is dropped.
    int readTimeoutMs = 250;
    int writeTimeoutMs = 2000;
    // Longest time from a request's first byte to its last, headers and body:
    // a client that trickles just under the read time-out is dropped too.
    int requestTimeoutMs = 5000;
    // Connections served at once; one more is answered 503 and closed.
    size_t maxConnections = 1024;
    // Answer bytes held for all clients together: past it, requests wait in
    // their connections until clients take theirs or are dropped.
    size_t answerBudgetBytes = size_t{48} * 1024 * 1024;
};

// The cloud backend's REST API over HTTP/1.1 on 127.0.0.1 only, with the same
// CloudAuthority and SQLite store the embedded backend uses, so several game
// instances can share one account as several devices would. One thread reads
// and writes every connection without blocking and answers one request at a
// time, so a slow or stalled client holds nothing another client waits for;
// a connection holds at most one unread answer and one waiting request.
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
    // Safe from another thread, before or during Run.
    void Stop();

    // The log's form of a request path: control characters as \xNN, so a
    // client cannot write raw bytes (a NUL, a line break) into the log.
    static std::string Printable(const std::string& path);

private:
    struct Impl;
    explicit CloudDevServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace fennwick_cloud
