// A request to the cloud dev server on a kept-alive connection against one on
// a fresh connection each time, measured in this run. The ratio printed at
// the end is the figure to watch: a reused connection must cost no more than
// a new one (it did cost about 40 ms a request while answers waited for the
// client's delayed acknowledgement). The second figure is the 99th percentile
// of a request's time with 100 clients at once against one client alone: the
// server answers one request at a time, so it grows with the clients, but no
// client may be held by another's connection.
#include "fennwick-cloud/CloudDevServer.h"

#include "platform/core/Log.h"
#include "support/RatioReporter.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

// The server in this process, on an ephemeral loopback port, over a store in a temporary folder.
class Server {
public:
    Server() {
        folder_ = std::filesystem::temp_directory_path() / ("fennwick-cloud-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        fennwick_cloud::CloudDevServerOptions options;
        options.database = folder_ / "cloud.sqlite";
        options.keyFile = folder_ / "signing.key";
        std::string error;
        server_ = fennwick_cloud::CloudDevServer::Open(options, &error);
        if (!server_) return;
        port_ = server_->Bind(0);
        if (port_ > 0) thread_ = std::thread([this] { server_->Run(); });
    }
    ~Server() {
        if (server_) server_->Stop();
        if (thread_.joinable()) thread_.join();
        server_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    int port() const { return port_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<fennwick_cloud::CloudDevServer> server_;
    std::thread thread_;
    int port_ = -1;
};

Server& TheServer() {
    static Server server;
    return server;
}

int Connect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

// Sends one request and reads its whole answer (headers and the body its
// Content-Length names). False when the connection ended first.
bool RoundTrip(int fd, const std::string& request) {
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) return false;
    std::string text;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    size_t total = 0;
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        text.append(buffer, static_cast<size_t>(n));
        if (headerEnd == std::string::npos) {
            headerEnd = text.find("\r\n\r\n");
            if (headerEnd == std::string::npos) continue;
            size_t length = 0;
            const auto at = text.find("Content-Length: ");
            if (at != std::string::npos && at < headerEnd) length = std::stoul(text.substr(at + 16));
            total = headerEnd + 4 + length;
        }
        if (text.size() >= total) return true;
    }
}

std::string Request(bool keepAlive) {
    return std::string("GET /v1/data/projects/fennwick-dev/players/nobody/items?keys=save HTTP/1.1\r\nHost: 127.0.0.1\r\n") +
           (keepAlive ? "" : "Connection: close\r\n") + "\r\n";
}

void FreshConnection(benchmark::State& state) {
    const int port = TheServer().port();
    if (port <= 0) return state.SkipWithError("the dev server did not start");
    const std::string request = Request(false);
    for (auto _ : state) {
        const int fd = Connect(port);
        if (fd < 0 || !RoundTrip(fd, request)) state.SkipWithError("no answer");
        if (fd >= 0) ::close(fd);
    }
}

void ReusedConnection(benchmark::State& state) {
    const int port = TheServer().port();
    if (port <= 0) return state.SkipWithError("the dev server did not start");
    const std::string request = Request(true);
    int fd = Connect(port);
    for (auto _ : state) {
        // The server ends a kept-alive connection after a number of requests, as servers do.
        if (fd < 0 || !RoundTrip(fd, request)) {
            if (fd >= 0) ::close(fd);
            fd = Connect(port);
            if (fd < 0 || !RoundTrip(fd, request)) state.SkipWithError("no answer");
        }
    }
    if (fd >= 0) ::close(fd);
}

// The 99th percentile of request times when `range(0)` clients each send
// requests on their own kept-alive connection at once.
std::map<int64_t, double>& P99Seconds() {
    static std::map<int64_t, double> seconds;
    return seconds;
}

void ConcurrentClients(benchmark::State& state) {
    const int port = TheServer().port();
    if (port <= 0) return state.SkipWithError("the dev server did not start");
    const int clients = static_cast<int>(state.range(0));
    constexpr int kRequestsEach = 20;
    const std::string request = Request(true);
    std::vector<double> all;
    for (auto _ : state) {
        std::vector<std::vector<double>> times(static_cast<size_t>(clients));
        std::vector<std::thread> threads;
        for (int c = 0; c < clients; ++c) {
            threads.emplace_back([&, c] {
                int fd = Connect(port);
                for (int r = 0; r < kRequestsEach && fd >= 0; ++r) {
                    const auto start = std::chrono::steady_clock::now();
                    if (!RoundTrip(fd, request)) break;
                    times[static_cast<size_t>(c)].push_back(
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
                }
                if (fd >= 0) ::close(fd);
            });
        }
        for (auto& thread : threads) thread.join();
        for (const auto& each : times) all.insert(all.end(), each.begin(), each.end());
    }
    if (all.size() < static_cast<size_t>(clients * kRequestsEach)) return state.SkipWithError("requests went unanswered");
    std::sort(all.begin(), all.end());
    const double p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    P99Seconds()[clients] = p99;
    state.counters["p99_ms"] = p99 * 1000;
    state.counters["max_ms"] = all.back() * 1000;
}

BENCHMARK(FreshConnection)->UseRealTime();
BENCHMARK(ReusedConnection)->UseRealTime();
BENCHMARK(ConcurrentClients)->Arg(1)->Arg(100)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    platform::Log::SetStderrEnabled(false);
    fwbench::RatioReporter reporter;
    if (!fwbench::RunBenchmarks(argc, argv, reporter)) return 1;
    std::printf("\nratio (lower is better, goal at most 1)\n");
    reporter.PrintRatio("request on a reused vs a fresh connection", "ReusedConnection/real_time", "FreshConnection/real_time");
    const auto& p99 = P99Seconds();
    if (p99.contains(1) && p99.contains(100) && p99.at(1) > 0)
        std::printf("%-52s %6.2f  (p99 %.2f ms / %.2f ms; each of 100 waits its turn, goal well under 2 s)\n",
                    "p99 of 100 connections at once vs one connection", p99.at(100) / p99.at(1), p99.at(100) * 1000,
                    p99.at(1) * 1000);
    return 0;
}
