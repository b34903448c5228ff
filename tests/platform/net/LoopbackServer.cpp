/*
 * Runs an httplib server on its own thread for client tests, and separately holds a port that
 * refuses connections. The constructor registers the routes, binds, starts the thread and waits
 * for its loop, so requests can follow straight away; the destructor stops the loop and joins.
 * Handlers run off the test's thread, so the last seen request is shared under a mutex.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace nettest {

LoopbackServer::LoopbackServer() : LoopbackServer(std::make_unique<httplib::Server>()) {}

LoopbackServer::LoopbackServer(std::unique_ptr<httplib::Server> server) : server_(std::move(server)) {
    Route();
    // Binding happens here, so connections made before the thread runs wait in the backlog.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("loopback server could not bind");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() is ignored by a server whose loop has not started yet, which
    // would leave the destructor waiting on it for ever.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls about once a millisecond and gives up after five seconds without raising an error.
    while (!server_->is_running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    server_->stop();
    // The thread's lambda uses server_ through this, so it has to end before the members go;
    // destroying a joinable std::thread would also terminate the program.
    if (thread_.joinable()) thread_.join();
}

std::string LoopbackServer::Url(const std::string& path, const std::string& scheme, const std::string& host) const {
    return scheme + "://" + host + ":" + std::to_string(port_) + path;
}

SeenRequest LoopbackServer::last() const {
    // The caller gets a copy made under the lock, because a handler may overwrite last_ while the
    // test is still reading.
    std::lock_guard lock(mutex_);
    return last_;
}

std::string LoopbackServer::Bytes(size_t n) {
    std::string s(n, '\0');
    // The pattern is predictable, so a test can check content as well as length: Bytes(4) is abcd,
    // and Bytes(27) starts over with a final a.
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
    return s;
}

void LoopbackServer::Remember(const httplib::Request& req) {
    std::lock_guard lock(mutex_);
    last_ = SeenRequest{req.method, req.path, req.headers, req.body};
}

void LoopbackServer::Route() {
    auto echo = [this](const httplib::Request& req, httplib::Response& res) {
        // Only this handler calls Remember, so last() reflects /echo requests alone, including
        // those that arrive by way of /redirect.
        Remember(req);
        res.set_content(req.body, req.get_header_value("Content-Type").empty()
                                      ? "application/octet-stream"
                                      : req.get_header_value("Content-Type").c_str());
        res.set_header("X-Seen-Method", req.method);
    };
    server_->Get("/echo", echo);
    server_->Post("/echo", echo);
    server_->Put("/echo", echo);
    server_->Patch("/echo", echo);
    server_->Delete("/echo", echo);
    server_->Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.status = std::stoi(req.matches[1]);
        // A 204 carries no body; one sent anyway would spoil the kept-alive connection.
        if (res.status != 204) res.set_content("status " + std::string(req.matches[1]), "text/plain");
    });
    server_->Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kSlowMs));
        res.set_content("late", "text/plain");
    });
    server_->Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(Bytes(std::stoul(req.matches[1])), "application/octet-stream");
    });
    server_->Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        // The provider is called after this handler has returned, so the body is held by a
        // shared_ptr copied into the lambda.
        auto body = std::make_shared<std::string>(Bytes(std::stoul(req.matches[1])));
        res.set_chunked_content_provider("application/octet-stream", [body](size_t offset, httplib::DataSink& sink) {
            if (offset >= body->size()) {
                sink.done();
                return true;
            }
            // At most 16 KiB a call: 40000 bytes go out as 16384, 16384 and 7232, and the next
            // call, at offset 40000, ends the body. For n = 0 the first call does so.
            size_t n = std::min<size_t>(16 * 1024, body->size() - offset);
            return sink.write(body->data() + offset, n);
        });
    });
    server_->Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo"); });
    server_->Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server_->Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/hostname");
    });
}

RefusingPort::RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // sin_port stays zero, which lets the kernel choose a free port; getsockname then reads the
    // choice back into addr.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("no free port");
    // sockaddr_in holds the port in network byte order.
    port_ = ntohs(addr.sin_port);
}

RefusingPort::~RefusingPort() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace nettest
