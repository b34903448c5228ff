#pragma once
#include "platform/cloud_backend/CloudException.h"
#include "platform/cloud_backend/InProcessCloudBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/task/Scheduler.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace cloudtest {

using namespace platform;
using namespace platform::cloud;

// 2025-01-01T00:00:00Z, so tokens carry a realistic "iat".
inline constexpr int64_t kStartSeconds = 1735689600;
inline constexpr int kLatencyMs = 100;

// A stepped frame loop, the embedded backend's server on a manual clock and a
// data folder of its own. Nothing waits on real time.
class BackendHarness : public ::testing::Test {
protected:
    FrameLoop loop;
    task::Scheduler scheduler{loop};
    ManualClock clock{UtcTime(std::chrono::seconds(kStartSeconds))};
    testsupport::TempDir dir;

    // A game instance: its own stored sessions, the server state in `server`.
    std::unique_ptr<InProcessCloudBackend> Open(const std::string& device = "device-a", const std::string& server = "server",
                                                int64_t ttlSeconds = 3600) {
        InProcessCloudOptions options;
        options.serverFolder = dir / server;
        options.sessionFile = dir / (device + "-sessions.json");
        options.latencyMs = kLatencyMs;
        options.authority.accessTokenTtlSeconds = ttlSeconds;
        options.clock = &clock;
        std::string error;
        auto backend = InProcessCloudBackend::Open(loop, options, &error);
        EXPECT_TRUE(backend) << error;
        return backend;
    }

    // Steps frames until the task ends (at most `maxFrames`).
    template <typename T>
    bool Finish(const task::Task<T>& t, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !t.IsCompleted(); ++i) loop.Step(1);
        return t.IsCompleted();
    }

    template <typename T>
    decltype(auto) Await(const task::Task<T>& t) {
        EXPECT_TRUE(Finish(t)) << "task still pending";
        return t.Result();
    }

    // The error code a task ended with, or -1 when it did not fail with a CloudException.
    template <typename T>
    int ErrorCode(const task::Task<T>& t, bool* wasAuth = nullptr) {
        if (!Finish(t)) return -1;
        try {
            t.Result();
        } catch (const CloudAuthException& e) {
            if (wasAuth) *wasAuth = true;
            return e.code();
        } catch (const CloudException& e) {
            if (wasAuth) *wasAuth = false;
            return e.code();
        }
        return -1;
    }

    void SignIn(ICloudBackend& backend) {
        Await(backend.InitializeAsync("dev"));
        Await(backend.SignInAnonymouslyAsync());
        ASSERT_TRUE(backend.isSignedIn());
    }
};

} // namespace cloudtest
