// fennwick-cloud: the cloud backend as a loopback dev server, so several game
// instances (each with its own data folder) can share one cloud account.
#include "fennwick-cloud/CloudDevServer.h"

#include "platform/core/Log.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

int main(int argc, char** argv) {
    CLI::App app{"Fennwick cloud backend dev server (127.0.0.1 only)"};
    int port = 8787;
    std::string database = "fennwick-cloud-data/cloud.sqlite";
    std::string keyFile;
    fennwick_cloud::CloudDevServerOptions options;
    app.add_option("--port", port, "port on 127.0.0.1; 0 picks a free one")->check(CLI::Range(0, 65535));
    app.add_option("--db", database, "SQLite file of the server's data");
    app.add_option("--key-file", keyFile, "token signing key (made at first start; default: signing.key beside the database)");
    app.add_option("--project-id", options.authority.projectId, "cloud project id the game uses");
    app.add_option("--token-ttl", options.authority.accessTokenTtlSeconds, "access token lifetime in seconds")
        ->check(CLI::Range(int64_t{60}, int64_t{86400}));
    app.add_option("--max-connections", options.maxConnections, "connections served at once; more are answered 503")
        ->check(CLI::Range(1, 100000));
    app.add_option("--read-timeout-ms", options.readTimeoutMs, "longest wait for the next bytes of a request")
        ->check(CLI::Range(1, 600000));
    app.add_option("--write-timeout-ms", options.writeTimeoutMs, "longest wait for a client to take the next bytes of an answer")
        ->check(CLI::Range(1, 600000));
    app.add_option("--request-timeout-ms", options.requestTimeoutMs, "longest time for a whole request, headers and body")
        ->check(CLI::Range(1, 600000));
    CLI11_PARSE(app, argc, argv);

    options.database = database;
    options.keyFile = keyFile.empty() ? options.database.parent_path() / "signing.key" : std::filesystem::path(keyFile);

    // SIGINT and SIGTERM are taken by one waiting thread, which stops the
    // server in an orderly way; no work happens in a signal handler.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::string error;
    auto server = fennwick_cloud::CloudDevServer::Open(options, &error);
    if (!server) {
        platform::Log::Error("[CloudDev] cannot start: {}", error);
        return 1;
    }
    const int bound = server->Bind(port);
    if (bound < 0) {
        platform::Log::Error("[CloudDev] cannot listen on 127.0.0.1:{}", port);
        return 1;
    }
    std::printf("fennwick-cloud listening on http://127.0.0.1:%d\n", bound);
    std::fflush(stdout);

    std::thread waiter([&] {
        int received = 0;
        sigwait(&signals, &received);
        server->Stop();
    });
    const bool ok = server->Run();
    // Run also ends without a signal when listening fails; wake the waiter then.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return ok ? 0 : 1;
}
