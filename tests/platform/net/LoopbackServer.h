#pragma once
#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace nettest {

// What the server saw of the last request it handled.
struct SeenRequest {
    std::string method;
    std::string path;
    httplib::Headers headers;
    std::string body;

    // "" when the field was not sent.
    std::string header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

// A cpp-httplib server on 127.0.0.1 with an ephemeral port, serving the
// routes the client tests need, on its own thread.
//   ANY  /echo          answers the request body, with the request's Content-Type
//   GET  /status/<n>    answers status n with body "status n"
//   GET  /slow          answers after kSlowMs
//   GET  /bytes/<n>     n bytes with a Content-Length
//   GET  /chunked/<n>   n bytes in chunks, length not announced
//   GET  /redirect      302 to /echo;  GET /loop  302 to itself
class LoopbackServer {
public:
    static constexpr int kSlowMs = 300;

    // Plain HTTP.
    LoopbackServer();
    // Any server, e.g. an httplib::SSLServer.
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server);
    ~LoopbackServer();

    int port() const { return port_; }
    std::string Url(const std::string& path, const std::string& scheme = "http",
                    const std::string& host = "127.0.0.1") const;
    SeenRequest last() const;

    static std::string Bytes(size_t n);

private:
    void Route();
    void Remember(const httplib::Request& req);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    SeenRequest last_;
};

// A port on 127.0.0.1 that is held bound but never listened on, so a
// connection is refused and no parallel test can take the port meanwhile.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

} // namespace nettest
