#include "fennwick-cloud/CloudDevServer.h"

#include "platform/cloud_backend/CloudApi.h"
#include "platform/cloud_backend/CloudStore.h"
#include "platform/cloud_backend/SigningKey.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"

#include <httplib.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace fennwick_cloud {

using namespace platform::cloud;

namespace {
// Loopback only: the server hands out players to anyone who holds a device id.
constexpr const char* kHost = "127.0.0.1";
} // namespace

struct CloudDevServer::Impl {
    platform::SystemUtcClock clock;
    std::unique_ptr<CloudStore> store;
    std::unique_ptr<CloudAuthority> authority;
    std::unique_ptr<CloudApi> api;
    httplib::Server http;
    // One request at a time: the store has one connection and the log is not
    // shared between threads.
    std::mutex mutex;

    void Serve(const httplib::Request& req, httplib::Response& res) {
        ApiRequest request;
        request.method = req.method;
        request.path = req.path;
        const auto q = req.target.find('?');
        request.query = q == std::string::npos ? std::string() : req.target.substr(q + 1);
        request.authorization = req.get_header_value("authorization");
        request.body = req.body;
        std::lock_guard<std::mutex> lock(mutex);
        ApiResponse answer = api->Handle(request);
        // Path only: player ids are not secrets, but queries and bodies never reach the log.
        platform::Log::Info("[CloudDev] {} {} -> {}", req.method, req.path, answer.status);
        res.status = answer.status;
        if (!answer.body.empty()) res.set_content(answer.body, "application/json");
    }
};

std::unique_ptr<CloudDevServer> CloudDevServer::Open(const CloudDevServerOptions& options, std::string* error) {
    auto key = SigningKey::LoadOrCreate(options.keyFile, error);
    if (!key) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->store = CloudStore::Open(options.database, error);
    if (!impl->store) return nullptr;
    impl->authority = std::make_unique<CloudAuthority>(*impl->store, std::move(*key), impl->clock, options.authority);
    impl->api = std::make_unique<CloudApi>(*impl->authority);
    impl->http.set_payload_max_length(options.maxBodyBytes);
    // Without it a kept-alive connection waits out the peer's delayed
    // acknowledgement on every answer (about 40 ms each).
    impl->http.set_tcp_nodelay(true);
    const auto split = [](int ms) { return std::pair<time_t, time_t>(ms / 1000, (ms % 1000) * 1000); };
    const auto [readSec, readUsec] = split(std::max(1, options.readTimeoutMs));
    const auto [writeSec, writeUsec] = split(std::max(1, options.writeTimeoutMs));
    impl->http.set_read_timeout(readSec, readUsec);
    impl->http.set_write_timeout(writeSec, writeUsec);
    const size_t workers = std::max<size_t>(1, options.workers);
    impl->http.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    // Short, so a stop is not held up long by a client that keeps its connection.
    impl->http.set_keep_alive_timeout(1);
    // A client keeps its connection for a good many requests, as with a real server.
    impl->http.set_keep_alive_max_count(100);
    Impl* raw = impl.get();
    auto handler = [raw](const httplib::Request& req, httplib::Response& res) { raw->Serve(req, res); };
    impl->http.Get(".*", handler);
    impl->http.Post(".*", handler);
    impl->http.Delete(".*", handler);
    impl->http.Put(".*", handler);
    return std::unique_ptr<CloudDevServer>(new CloudDevServer(std::move(impl)));
}

CloudDevServer::CloudDevServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

CloudDevServer::~CloudDevServer() { Stop(); }

int CloudDevServer::Bind(int port) {
    if (port < 0 || port > 65535) return -1;
    if (port == 0) return impl_->http.bind_to_any_port(kHost);
    return impl_->http.bind_to_port(kHost, port) ? port : -1;
}

bool CloudDevServer::Run() { return impl_->http.listen_after_bind(); }

void CloudDevServer::Stop() { impl_->http.stop(); }

} // namespace fennwick_cloud
