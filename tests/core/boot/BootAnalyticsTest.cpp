/*
 * Checks how boot analytics numbers launches, queues step events and sends them once the platform
 * is ready. Start counts the launch and asks for a dependency check; events wait until that check
 * reports Available or MarkReady is called, and Finish ends reporting. BootAnalytics is reached
 * through static calls, so the fixture configures it before each test and clears it afterwards.
 * Fakes for telemetry and remote configuration record what they receive, and a manual clock makes
 * the reported times exact.
 */
#include "core/boot/BootAnalytics.h"

#include "FakeLoadingServices.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/Reachability.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/remote_config/IRemoteConfig.h"
#include "platform/task/CompletionSource.h"

#include <gtest/gtest.h>

#include <limits>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Orchardy::Scripts::Core;
using platform::analytics_sdk::TelemetryParam;

namespace {

class RecordingTelemetry : public platform::analytics_sdk::ITelemetry {
public:
    void SetUserId(std::string_view) override {}
    void SetUserProperty(std::string_view, std::string_view) override {}
    void LogEvent(std::string_view name, std::vector<TelemetryParam> params) override {
        // Throws before anything is stored, so a failed send leaves no event behind.
        if (failing) throw std::runtime_error("sdk not bound");
        // The name arrives as a view and is copied, because the record has to outlive the call.
        events.push_back({std::string(name), std::move(params)});
    }
    platform::analytics_sdk::FaultSwitch& faults() override { return faultSwitch; }

    struct Sent {
        std::string name;
        std::vector<TelemetryParam> params;
        // The result points into this record's own params and is null for an absent key. The tests
        // dereference it directly, so the key they name must have been sent.
        const TelemetryParam* Find(std::string_view key) const {
            for (const auto& p : params)
                if (p.key == key) return &p;
            return nullptr;
        }
    };
    std::vector<Sent> events;
    bool failing = false;
    platform::analytics_sdk::FaultSwitch faultSwitch;
};

// Only the dependency check matters to boot analytics.
class DependencyCheck : public platform::remote_config::IRemoteConfig {
public:
    task::Task<platform::remote_config::DependencyStatus> CheckDependencies(bool fix) override {
        askedToFix = fix;
        // The task stays pending until the test sets the answer, which holds the events in their
        // queue for as long as needed.
        return answer.task();
    }
    void SetDefaults(std::map<std::string, std::string>) override {}
    // The source is a temporary that nobody completes, so this fetch does not finish.
    task::Task<void> Fetch(std::chrono::seconds) override { return task::CompletionSource<void>().task(); }
    task::Task<bool> Activate() override { return task::CompletionSource<bool>().task(); }
    platform::remote_config::ConfigValue GetValue(const std::string&) const override { return {}; }
    std::vector<std::string> Keys() const override { return {}; }
    const platform::remote_config::FetchInfo& fetchInfo() const override { return info; }
    platform::remote_config::FaultSwitch& faults() override { return faultSwitch; }

    task::CompletionSource<platform::remote_config::DependencyStatus> answer;
    // Starts as true so that a later false proves the check was really made with fix off.
    bool askedToFix = true;
    platform::remote_config::FetchInfo info;
    platform::remote_config::FaultSwitch faultSwitch;
};

class OfflineDevice : public platform::device::IReachability {
public:
    platform::device::Reachability Current() const override { return platform::device::Reachability::NotReachable; }
};

class BootAnalyticsTest : public ::testing::Test {
protected:
    BootAnalyticsTest() : prefs(platform::prefs::SqlitePreferences::OpenInMemory()) {}
    void SetUp() override {
        // The fourth argument, reachability, is null here; events then report online=1, as the log
        // line expected further down shows.
        BootAnalytics::Configure({prefs.get(), &telemetry, &remote, nullptr, &clock});
        // The log is shared by the whole process, so earlier lines are cleared to keep the counts
        // to this test.
        platform::Log::ClearRecent();
    }
    void TearDown() override {
        // The static state outlives the fixture. Reset and the empty configuration drop its
        // pointers to the preferences, telemetry and clock before those are destroyed.
        BootAnalytics::Reset();
        BootAnalytics::Configure({});
    }
    int CountLogLines(std::string_view text) {
        int n = 0;
        for (const auto& line : platform::Log::RecentLines())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    std::unique_ptr<platform::prefs::SqlitePreferences> prefs;
    RecordingTelemetry telemetry;
    DependencyCheck remote;
    platform::ManualClock clock;
};

TEST_F(BootAnalyticsTest, EveryStartCountsTheLaunchAndCommitsItBeforeTheFirstEvent) {
    BootAnalytics::Start();
    EXPECT_EQ(prefs->GetInt("boot_launch_num"), 1);
    // With the counter already stored, a launch that dies early is still counted.
    EXPECT_FALSE(prefs->HasPendingChanges()) << "the counter is committed at once";
    BootAnalytics::MarkReady();
    ASSERT_EQ(telemetry.events.size(), 1u);
    EXPECT_EQ(std::get<std::string>(telemetry.events[0].Find("step")->value), "gate_start");
    EXPECT_EQ(std::get<int64_t>(telemetry.events[0].Find("launch")->value), 1);

    BootAnalytics::Start();
    BootAnalytics::MarkReady();
    EXPECT_EQ(prefs->GetInt("boot_launch_num"), 2);
    EXPECT_EQ(std::get<int64_t>(telemetry.events.back().Find("launch")->value), 2);
}

TEST_F(BootAnalyticsTest, ADamagedLaunchCountSaturatesWithAWarning) {
    struct Case {
        int64_t stored;
        int64_t launch;
    };
    constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
    // The largest value cannot be raised without overflow, so it stays and a warning is logged. A
    // negative count is treated as none and becomes 1, also with a warning. One below the largest
    // is still a proper count and goes up by one quietly.
    for (const Case c : {Case{kLargest, kLargest}, Case{-7, 1}, Case{kLargest - 1, kLargest}}) {
        prefs->SetInt("boot_launch_num", c.stored);
        platform::Log::ClearRecent();
        BootAnalytics::Start();
        EXPECT_EQ(prefs->GetInt("boot_launch_num"), c.launch) << c.stored;
        EXPECT_EQ(CountLogLines("which is no launch count"), c.stored == kLargest - 1 ? 0 : 1) << c.stored;
    }
}

TEST_F(BootAnalyticsTest, EventsWaitForTheDependencyCheckThenGoOutInOrder) {
    BootAnalytics::Start();
    EXPECT_FALSE(remote.askedToFix) << "boot analytics only checks";
    clock.Advance(std::chrono::milliseconds(1500));
    BootAnalytics::SetStage(BootStepLog::STAGE_IDENTITY);
    BootAnalytics::Report(BootStepLog::IDENTITY_START);
    // Two events are waiting by now: gate_start from Start and identity_start.
    EXPECT_TRUE(telemetry.events.empty());

    remote.answer.TrySetResult(platform::remote_config::DependencyStatus::Available);
    clock.Advance(std::chrono::milliseconds(500));
    BootAnalytics::Report(BootStepLog::IDENTITY_DONE, "passed", 420);

    ASSERT_EQ(telemetry.events.size(), 3u);
    EXPECT_EQ(std::get<std::string>(telemetry.events[1].Find("step")->value), "identity_start");
    // The time is measured from Start and taken when the step is reported, so waiting in the queue
    // does not change it.
    EXPECT_EQ(std::get<int64_t>(telemetry.events[1].Find("t_ms")->value), 1500);
    // step_ms is the gap to the previous step, 2000 - 1500 = 500, while focus_ms passes on the 420
    // given to Report.
    EXPECT_EQ(std::get<int64_t>(telemetry.events[2].Find("step_ms")->value), 500);
    EXPECT_EQ(std::get<int64_t>(telemetry.events[2].Find("focus_ms")->value), 420);
    EXPECT_EQ(CountLogLines("[BootAnalytics] boot_step step=identity_done t_ms=2000 launch=1 pass=1 online=1 "
                            "result=passed step_ms=500 focus_ms=420"),
              1);
}

TEST_F(BootAnalyticsTest, UnavailablePlatformKeepsEventsQueued) {
    BootAnalytics::Start();
    remote.answer.TrySetResult(platform::remote_config::DependencyStatus::UnavailableMissing);
    // An answer other than Available does not open the queue, and the event is kept without being
    // sent.
    BootAnalytics::Report(BootStepLog::RETRY);
    EXPECT_TRUE(telemetry.events.empty());
}

TEST_F(BootAnalyticsTest, OfflineStartAndLoopTicksNameThePendingServices) {
    OfflineDevice offline;
    // No remote configuration is given, so there is no dependency check to wait for and MarkReady
    // releases the queue instead.
    BootAnalytics::Configure({prefs.get(), &telemetry, nullptr, &offline, &clock});
    BootAnalytics::Start();
    BootAnalytics::MarkReady();
    boottest::StaticDataService data;
    BootAnalytics::ReportLoopTick(10000, {&data});

    ASSERT_EQ(telemetry.events.size(), 2u);
    EXPECT_EQ(std::get<int64_t>(telemetry.events[0].Find("online")->value), 0);
    // The tick carries the name of the service passed as still pending.
    EXPECT_EQ(std::get<std::string>(telemetry.events[1].Find("pending")->value), "StaticDataService");
}

TEST_F(BootAnalyticsTest, ReportingFailuresNeverReachTheBootAndOnlyTheFirstIsLogged) {
    BootAnalytics::Start();
    // Set after Start, so the queued gate_start is the first event to hit the failure when
    // MarkReady sends it.
    telemetry.failing = true;
    EXPECT_NO_THROW(BootAnalytics::MarkReady());
    EXPECT_NO_THROW(BootAnalytics::Report(BootStepLog::RETRY));
    EXPECT_EQ(CountLogLines("[BootAnalytics] reporting failed, boot goes on: runtime_error sdk not bound"), 1);
    // The broader search also gives 1, so the second failure was swallowed without a line of its
    // own. The logged line carries the exception's type and text.
    EXPECT_EQ(CountLogLines("reporting failed"), 1);
}

TEST_F(BootAnalyticsTest, NothingIsReportedBeforeStartOrAfterFinish) {
    // A report made before Start is dropped, not saved: the single event at the end of the test is
    // the gate_start of the later Start, and the report after Finish adds nothing.
    BootAnalytics::Report(BootStepLog::RETRY);
    BootAnalytics::MarkReady();
    EXPECT_TRUE(telemetry.events.empty());

    BootAnalytics::Start();
    BootAnalytics::MarkReady();
    BootAnalytics::Finish();
    BootAnalytics::Report(BootStepLog::RETRY);
    EXPECT_EQ(telemetry.events.size(), 1u);
}

} // namespace
