/*
 * Checks how TelemetryBootstrapService turns one dependency check into a started or failed
 * telemetry platform, and what the boot around it does. Init runs the check on the fake client;
 * once a test answers it with Available, the bootstrap hands the player's identity to the crash
 * reporter and telemetry, becomes ready, and so lets RemoteConfigService begin its fetch. Queued
 * boot steps and the cloud player id live in static boot classes, so SetUp and TearDown put these
 * back around each test. The stall test adds the watchdog and the retry guard to follow a failed
 * start through to a completed boot.
 */
#include "support/LogLines.h"
#include "FakeRemoteClient.h"

#include "core/boot/BootAnalytics.h"
#include "core/boot/BootDiagnostics.h"
#include "core/boot/BootWatchdog.h"
#include "core/boot/RetryGuard.h"
#include "data/remote_config/RemoteConfigService.h"
#include "data/remote_config/TelemetryBootstrapService.h"
#include "platform/analytics_sdk/ITelemetry.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/crash/ICrashReporter.h"
#include "platform/task/Scheduler.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Orchardy::Scripts::Core;
using platform::remote_config::DependencyStatus;

namespace {

using testsupport::LogLinesWith;

class RecordingTelemetry final : public platform::analytics_sdk::ITelemetry {
public:
    void SetUserId(std::string_view id) override {
        // Plays an SDK that breaks during the start, after the dependency check has already
        // succeeded.
        if (failing) throw std::runtime_error("telemetry not bound");
        userId = id;
    }
    void SetUserProperty(std::string_view key, std::string_view value) override {
        properties[std::string(key)] = value;
    }
    void LogEvent(std::string_view name, std::vector<platform::analytics_sdk::TelemetryParam>) override {
        events.emplace_back(name);
    }
    platform::analytics_sdk::FaultSwitch& faults() override { return faultSwitch; }

    bool failing = false;
    std::string userId;
    std::map<std::string, std::string> properties;
    std::vector<std::string> events;
    platform::analytics_sdk::FaultSwitch faultSwitch;
};

class RecordingCrashReporter final : public platform::crash::ICrashReporter {
public:
    void SetUserId(std::string_view id) override { userId = id; }
    void SetCustomKey(std::string_view, std::string_view) override {}
    void Log(std::string_view) override {}
    void RecordException(std::string_view, std::string_view, std::string_view) override {}
    void SetReportUncaughtExceptionsAsFatal(bool fatal) override { uncaughtAsFatal = fatal; }
    void RecordUncaughtException(std::string_view, std::string_view, std::string_view) override {}
    platform::crash::FaultSwitch& faults() override { return faultSwitch; }

    std::string userId;
    bool uncaughtAsFatal = false;
    platform::crash::FaultSwitch faultSwitch;
};

class TelemetryBootstrapTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::ClearRecent();
        // BootAnalytics gets a plain pointer, so it must let go of it before the fixture's
        // telemetry is destroyed; TearDown sees to that.
        BootAnalytics::Configure({nullptr, telemetry.get(), nullptr, nullptr, &clock});
        BootAnalytics::Start();
        BootDiagnostics::setCloudPlayerId("");
        bootstrap = std::make_shared<TelemetryBootstrapService>(client, crash, telemetry);
        // Initialised before any Init call, so it has to wait for the bootstrap; the bootstrap and
        // this service are new on each SetUp, while client, crash and telemetry stay the same
        // objects.
        remote = std::make_shared<RemoteConfigService>(bootstrap, client, RemoteConfigService::Options{false, &loop});
        remote->Initialize();
    }
    void TearDown() override {
        BootAnalytics::Reset();
        BootAnalytics::Configure({});
        BootDiagnostics::setCloudPlayerId("");
    }
    // Starts one Init; the outcome stays empty until the check is answered.
    std::shared_ptr<std::optional<bool>> Init() {
        // Shared with the callback, so the result stays valid however long the check remains open
        // and whoever lets go first.
        auto outcome = std::make_shared<std::optional<bool>>();
        bootstrap->Init("player-7", [outcome](bool ok) { *outcome = ok; });
        return outcome;
    }
    // Steps of a tenth of a second: 95 seconds take about 950 frames.
    void StepSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) loop.RunFrame(0.1f);
    }

    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::ManualClock clock;
    std::shared_ptr<remotetest::FakeRemoteClient> client = std::make_shared<remotetest::FakeRemoteClient>();
    std::shared_ptr<RecordingCrashReporter> crash = std::make_shared<RecordingCrashReporter>();
    std::shared_ptr<RecordingTelemetry> telemetry = std::make_shared<RecordingTelemetry>();
    std::shared_ptr<TelemetryBootstrapService> bootstrap;
    std::shared_ptr<RemoteConfigService> remote;
};

TEST_F(TelemetryBootstrapTest, SuccessGivesTheIdentityAndReleasesQueuedBootSteps) {
    BootDiagnostics::setCloudPlayerId("cloud-3");
    EXPECT_TRUE(telemetry->events.empty()) << "boot steps wait for the platform";
    auto outcome = Init();
    EXPECT_FALSE(outcome->has_value()) << "nothing is answered before the check ends";
    // No frame runs after this, so the identity, the queued events and the whole remote load are
    // expected to happen inside this call.
    client->AnswerCheck(DependencyStatus::Available);

    EXPECT_EQ(*outcome, std::optional<bool>(true));
    EXPECT_TRUE(bootstrap->isReady());
    EXPECT_EQ(crash->userId, "player-7");
    EXPECT_TRUE(crash->uncaughtAsFatal);
    EXPECT_EQ(telemetry->userId, "player-7");
    EXPECT_EQ(telemetry->properties["game_user_id"], "player-7");
    EXPECT_EQ(telemetry->properties["cloud_player_id"], "cloud-3");
    EXPECT_FALSE(telemetry->events.empty()) << "the queued boot steps went out";
    EXPECT_EQ(remote->loadingState().Value(), ELoadingState::Loaded);
}

TEST_F(TelemetryBootstrapTest, FailedStartsAnswerFalseAndLeaveItNotReady) {
    struct Case {
        const char* name;
        void (*answer)(remotetest::FakeRemoteClient&, RecordingTelemetry&);
        const char* logged;
    };
    const Case cases[] = {
        {"unavailable",
         [](remotetest::FakeRemoteClient& c, RecordingTelemetry&) { c.AnswerCheck(DependencyStatus::UnavailableMissing); },
         "could not resolve all dependencies: UnavailableMissing"},
        {"check faulted", [](remotetest::FakeRemoteClient& c, RecordingTelemetry&) { c.FailCheck("play services gone"); },
         "the dependency check did not complete: play services gone"},
        {"sdk throws",
         [](remotetest::FakeRemoteClient& c, RecordingTelemetry& t) {
             // Set before the answer, because the bootstrap passes on the player id as soon as the
             // check succeeds.
             t.failing = true;
             c.AnswerCheck(DependencyStatus::Available);
         },
         "initialisation failed: telemetry not bound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a bootstrap that has not been started and an empty log, so the loop
        // calls SetUp and TearDown itself, on top of the calls the framework makes around the
        // test.
        SetUp();
        auto outcome = Init();
        c.answer(*client, *telemetry);
        EXPECT_EQ(*outcome, std::optional<bool>(false));
        EXPECT_FALSE(bootstrap->isReady());
        EXPECT_EQ(LogLinesWith(c.logged), 1);
        // Telemetry outlives the case, so the flag would otherwise make later starts fail too.
        telemetry->failing = false;
        TearDown();
    }
}

TEST_F(TelemetryBootstrapTest, StalledBootRetriesTheStartAndRemoteConfigGoesOn) {
    RetryGuard guard;
    std::optional<bool> lastOutcome;
    // The analytics service's start and retry, as the boot drives them.
    auto attempt = [&] {
        guard.TryRun([&] {
            bootstrap->Init("player-7", [&](bool ok) {
                lastOutcome = ok;
                // Called for a failed start as well as for a good one, so the guard lets the
                // second attempt through.
                guard.Complete();
            });
        });
    };
    attempt();
    client->AnswerCheck(DependencyStatus::UnavailableOther);
    ASSERT_EQ(lastOutcome, std::optional<bool>(false));

    // Runs the frames for the same 95 seconds that are handed to the watchdog as 95000 below.
    StepSeconds(95);
    EXPECT_EQ(remote->loadingState().Value(), ELoadingState::Loading) << "remote configuration keeps waiting";
    EXPECT_TRUE(client->expirations.empty());
    BootWatchdog watchdog(BootWatchdog::BUDGET_MS, BootWatchdog::OFFLINE_GRACE_MS);
    const BootWatchdog::Services services{remote.get()};
    const BootStatus stalled = watchdog.Evaluate(&services, 95000, true, false);
    EXPECT_EQ(stalled.verdict, EBootVerdict::Failed);
    EXPECT_EQ(stalled.reason, EBootFailureReason::Stalled);
    EXPECT_EQ(BootWatchdog::DescribePending(&services), "RemoteConfigService");

    attempt();
    EXPECT_EQ(client->checks, 2) << "the retry runs the dependency check again";
    client->AnswerCheck(DependencyStatus::Available);
    EXPECT_EQ(lastOutcome, std::optional<bool>(true));
    EXPECT_EQ(remote->loadingState().Value(), ELoadingState::Loaded);
    // The state decides here and not the time: Loaded gives Completed even with 0 in place of
    // 95000.
    EXPECT_EQ(watchdog.Evaluate(&services, 0, true, false).verdict, EBootVerdict::Completed);
}

TEST_F(TelemetryBootstrapTest, ReadyCompletesOnceAcrossRepeatedStarts) {
    auto first = Init();
    client->AnswerCheck(DependencyStatus::Available);
    // Asked for once the bootstrap is ready and checked after a second start, which must not
    // disturb it.
    auto ready = bootstrap->WhenReady();
    auto second = Init();
    client->AnswerCheck(DependencyStatus::Available);
    EXPECT_EQ(*first, std::optional<bool>(true));
    EXPECT_EQ(*second, std::optional<bool>(true));
    EXPECT_TRUE(ready.IsCompletedSuccessfully());
    // Both starts answer true, but the load hangs on the first readiness alone; a second load
    // would raise this to 2.
    EXPECT_EQ(client->activations, 1) << "remote configuration loads once per run";
}

} // namespace
