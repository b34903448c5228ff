/*
 * Drives LocalRemoteConfig, which plays the configuration server from files in a temporary folder,
 * through fetches, activations, restarts and faults. A fetch reads the shipped file and an
 * optional override and completes after a simulated latency; Activate then turns the fetched
 * values into those that GetValue reports as Remote. Tests pass latency by stepping the frame loop
 * and age the cache by advancing the manual clock. A restart is a second object built over the
 * same data folder, where the cache and override files live.
 */
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/json/AtomicFile.h"
#include "platform/remote_config/LocalRemoteConfig.h"
#include "platform/task/Scheduler.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace platform::remote_config;
using namespace std::chrono_literals;

namespace {

// Member order matters: the scheduler and the config are built on the loop, and reverse
// destruction removes config before the loop and clock it was given.
struct RemoteConfig : ::testing::Test {
    testsupport::TempDir dir;
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    // An arbitrary fixed start, 18,250 days after the 1970 epoch. Cache age changes only when a
    // test advances this clock.
    platform::ManualClock clock{platform::UtcTime(std::chrono::hours(24 * 365 * 50))};
    std::filesystem::path shipped = dir / "remote_config.json";
    std::filesystem::path data = dir / "data";
    std::unique_ptr<LocalRemoteConfig> config;

    void SetUp() override {
        Ship(R"({"fetchLatencyMs": 200, "values": {"shop_enabled": true, "shop_min_level": 5,
                 "energy_balance": {"max": 100}, "ab_group_1_key": "fast", "unset": null}})");
        Make();
    }
    // ASSERT_TRUE returns from this helper alone: a failed write marks the test as failed, but the
    // calling test carries on. The other void helpers behave the same way.
    void Ship(const std::string& text) { ASSERT_TRUE(platform::json::AtomicFile::Write(shipped, text)); }
    void Override(const std::string& text) {
        std::filesystem::create_directories(data);
        ASSERT_TRUE(platform::json::AtomicFile::Write(data / LocalRemoteConfig::kOverrideFile, text));
    }
    void Make() {
        // Without this, make_unique would build the new object while the old one still existed,
        // and the two would share one data folder. Destroying the old one first makes the call a
        // true restart.
        config.reset();
        config = std::make_unique<LocalRemoteConfig>(loop, clock, shipped, data);
    }
    // Steps the loop frame by frame until the task ends or the budget runs out, and returns false
    // in the latter case. A faulted task counts as completed, so callers check success separately.
    // The 600 frames are ten seconds at 60 frames a second, far beyond the latencies used here.
    template <typename T>
    bool Run(const task::Task<T>& t, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !t.IsCompleted(); ++i) loop.Step(1);
        return t.IsCompleted();
    }
    // The default expiration of zero bypasses the cache, so a plain call picks up whatever the
    // files hold now.
    void FetchAndActivate(std::chrono::seconds expiration = 0s) {
        auto f = config->Fetch(expiration);
        ASSERT_TRUE(Run(f));
        ASSERT_TRUE(f.IsCompletedSuccessfully());
        auto a = config->Activate();
        ASSERT_TRUE(Run(a));
    }
    // Result() rethrows the failure of a faulted task, and its message is what the tests compare.
    // An exception not derived from std::runtime_error would pass through and fail the test.
    std::string FetchError(const task::Task<void>& f) {
        try {
            f.Result();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "no error";
    }
};

} // namespace

TEST_F(RemoteConfig, OnlyActivatedServerValuesCountAsRemote) {
    // shop_min_level is also sent by the server and local_only is not, so the test can tell an
    // overridden default from one that stays in force.
    config->SetDefaults({{"shop_min_level", "1"}, {"local_only", "x"}});
    EXPECT_EQ(config->GetValue("shop_min_level").source(), ValueSource::Default);
    EXPECT_EQ(config->GetValue("nobody").source(), ValueSource::Static);
    EXPECT_EQ(config->GetValue("nobody").AsString(), "");

    auto fetch = config->Fetch(0s);
    EXPECT_EQ(config->fetchInfo().lastFetchStatus, FetchStatus::Pending);
    // Six frames are 100 ms at 60 frames a second, half of the shipped latency.
    loop.Step(6);
    EXPECT_FALSE(fetch.IsCompleted()) << "the server takes 200 ms";
    ASSERT_TRUE(Run(fetch));
    EXPECT_EQ(config->fetchInfo().lastFetchStatus, FetchStatus::Success);
    EXPECT_EQ(config->GetValue("shop_min_level").source(), ValueSource::Default) << "fetched is not active yet";

    auto activated = config->Activate();
    ASSERT_TRUE(Run(activated));
    EXPECT_TRUE(activated.Result());
    EXPECT_EQ(config->GetValue("shop_min_level").source(), ValueSource::Remote);
    EXPECT_EQ(config->GetValue("shop_min_level").AsLong(), 5);
    EXPECT_EQ(config->GetValue("shop_enabled").AsBool(), true);
    EXPECT_EQ(config->GetValue("energy_balance").AsString(), R"({"max":100})") << "JSON values arrive as JSON text";
    EXPECT_EQ(config->GetValue("unset").source(), ValueSource::Static) << "null means the server does not send it";
    EXPECT_EQ(config->GetValue("local_only").source(), ValueSource::Default);
    // The list joins defaults and active values in sorted order: shop_min_level, present in both,
    // appears once, and the null entry is left out.
    EXPECT_EQ(config->Keys(), (std::vector<std::string>{"ab_group_1_key", "energy_balance", "local_only", "shop_enabled",
                                                        "shop_min_level"}));
    auto again = config->Activate();
    ASSERT_TRUE(Run(again));
    EXPECT_FALSE(again.Result()) << "nothing new to activate";
}

TEST_F(RemoteConfig, FetchInsideTheCacheLifetimeIsAnsweredFromTheCache) {
    FetchAndActivate(300s);
    // The new value marks who answered: 5 means the cache, 9 means the files were read again.
    Override(R"({"values": {"shop_min_level": 9}})");

    // One second short of the 300 s lifetime; the further 2 s below bring the age to 301 s, just
    // past it.
    clock.Advance(299s);
    auto cached = config->Fetch(300s);
    EXPECT_TRUE(cached.IsCompletedSuccessfully()) << "no server round trip";
    ASSERT_TRUE(Run(config->Activate()));
    EXPECT_EQ(config->GetValue("shop_min_level").AsLong(), 5);

    clock.Advance(2s);
    FetchAndActivate(300s);
    EXPECT_EQ(config->GetValue("shop_min_level").AsLong(), 9) << "expired: the server (with the override) answers";
    EXPECT_EQ(config->GetValue("ab_group_1_key").AsString(), "fast") << "keys not overridden keep the shipped value";

    // The clock has not moved since the last fetch, so only the zero expiration can bring in the
    // 11.
    Override(R"({"values": {"shop_min_level": 11}})");
    FetchAndActivate(0s);
    EXPECT_EQ(config->GetValue("shop_min_level").AsLong(), 11) << "expiration 0 always asks the server";
}

TEST_F(RemoteConfig, ActiveValuesAndTheCacheSurviveARestart) {
    FetchAndActivate();
    Make();
    EXPECT_EQ(config->GetValue("shop_min_level").source(), ValueSource::Remote) << "last run's active values";
    EXPECT_EQ(config->GetValue("shop_min_level").AsLong(), 5);
    // The clock stood still across the restart, so the saved fetch has age zero and completes
    // without a single frame.
    auto f = config->Fetch(300s);
    EXPECT_TRUE(f.IsCompletedSuccessfully()) << "the cache of the last run is still fresh";
}

// The cache keeps what was fetched apart from what was active: values fetched
// but not yet activated come back as fetched after a restart, every one of
// them, and the active ones stay as they were until the next activation.
TEST_F(RemoteConfig, FetchedAndActiveValuesComeBackApartAfterARestart) {
    FetchAndActivate();
    // This file drops shop_enabled and ab_group_1_key, changes two values and adds a long one, so
    // an activation that merged instead of replacing would leave old keys behind.
    Ship(R"({"fetchLatencyMs": 200, "values": {"shop_min_level": 7, "long_text": ")" + std::string(5000, 'x') +
         R"(", "energy_balance": {"max": 120}}})");
    auto fetch = config->Fetch(0s);
    ASSERT_TRUE(Run(fetch));
    // The restart falls between fetch and activation, the moment when the fetched and the active
    // sets differ and both have to be restored.
    Make();
    EXPECT_EQ(config->GetValue("shop_min_level").AsLong(), 5) << "the active values of the last run";
    EXPECT_EQ(config->GetValue("ab_group_1_key").AsString(), "fast");
    EXPECT_EQ(config->GetValue("long_text").source(), ValueSource::Static) << "fetched, not active";
    auto activated = config->Activate();
    ASSERT_TRUE(Run(activated));
    EXPECT_TRUE(activated.Result()) << "the fetched values differ from the active ones";
    EXPECT_EQ(config->GetValue("shop_min_level").AsLong(), 7);
    EXPECT_EQ(config->GetValue("long_text").AsString(), std::string(5000, 'x'));
    EXPECT_EQ(config->GetValue("energy_balance").AsString(), R"({"max":120})");
    EXPECT_EQ(config->GetValue("ab_group_1_key").source(), ValueSource::Static) << "no longer sent";
    EXPECT_EQ(config->Keys(), (std::vector<std::string>{"energy_balance", "long_text", "shop_min_level"}));
}

TEST_F(RemoteConfig, ADamagedCacheIsDiscardedWithItsCauseAndTheServerAsked) {
    struct Case {
        std::string cache;
        const char* cause;
    };
    // Every cache that gets past parsing except the array one carries a plausible value of "7",
    // which would show up if part of a bad file were accepted. 1e300 is a number but no int64_t,
    // while the largest int64_t is whole yet beyond the accepted range. In the last case the first
    // 256 brackets are allowed, so the error falls on column 257.
    const Case cases[] = {
        {R"({"fetchTimeMs": "soon", "active": {"shop_min_level": "7"}})", "fetchTimeMs is not a whole number"},
        {R"({"fetchTimeMs": 1e300, "active": {"shop_min_level": "7"}})", "fetchTimeMs is not a whole number"},
        {R"({"fetchTimeMs": 9223372036854775807, "active": {"shop_min_level": "7"}})", "fetchTimeMs is out of range"},
        {R"({"fetchTimeMs": -5, "active": {"shop_min_level": "7"}})", "fetchTimeMs is out of range"},
        {R"({"fetchTimeMs": 1, "active": ["shop_min_level"]})", "active is not an object"},
        {R"({"fetchTimeMs": 1, "active": {"shop_min_level": "7"}, "fetchedIsActive": "yes"})",
         "fetchedIsActive is not a boolean"},
        {R"({"fetchTimeMs": 1, "active": {"shop_min_level": "7"}, "fetched": 3})", "fetched is not an object"},
        {std::string(100000, '['), "parse error at line 1, column 257: syntax error: nesting deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        // The old object goes before its cache file is replaced, so it cannot take part in what
        // the next one loads.
        config.reset();
        std::filesystem::create_directories(data);
        ASSERT_TRUE(platform::json::AtomicFile::Write(data / LocalRemoteConfig::kCacheFile, c.cache));
        // The count of exactly one below is per case, so messages from earlier rounds must be gone
        // before Make logs its own.
        platform::Log::ClearRecent();
        Make();
        EXPECT_EQ(testsupport::LogLinesWith(std::string("ignoring an unreadable cache file: ") + c.cause), 1) << c.cause;
        EXPECT_EQ(config->GetValue("shop_min_level").source(), ValueSource::Static) << "nothing of it is taken: " << c.cause;
        // A lifetime of 300 s would let a fresh cache answer at once; a task still pending shows
        // that the discarded file left no fetch time behind.
        auto fetch = config->Fetch(300s);
        EXPECT_FALSE(fetch.IsCompleted()) << "no cached fetch stands, the server is asked: " << c.cause;
        ASSERT_TRUE(Run(fetch));
        EXPECT_TRUE(fetch.IsCompletedSuccessfully()) << c.cause;
    }
}

TEST_F(RemoteConfig, ErrorFaultsFailTheFetchAndKeepTheValues) {
    FetchAndActivate();
    struct Case {
        const char* what;
        void (*set)(FaultSwitch&);
        const char* error;
    };
    const Case cases[] = {
        {"offline", [](FaultSwitch& f) { f.offline = true; }, "offline"},
        {"fail", [](FaultSwitch& f) { f.failWithError = "HTTP 500"; }, "HTTP 500"},
    };
    for (const auto& c : cases) {
        // Clears the previous round's fault, so that each case fails for its own reason.
        config->faults() = {};
        c.set(config->faults());
        auto f = config->Fetch(0s);
        ASSERT_TRUE(Run(f)) << c.what;
        EXPECT_TRUE(f.IsFaulted()) << c.what;
        EXPECT_NE(FetchError(f).find(c.error), std::string::npos) << c.what << ": " << FetchError(f);
        EXPECT_EQ(config->fetchInfo().lastFetchStatus, FetchStatus::Failure);
        EXPECT_EQ(config->fetchInfo().failureReason, FetchFailureReason::Error);
        // The 5 comes from the activation before the loop: a failed fetch must leave the active
        // values alone.
        EXPECT_EQ(config->GetValue("shop_min_level").AsLong(), 5) << c.what;
    }
}

TEST_F(RemoteConfig, StaleCacheIsAThrottledFetchThatKeepsTheOldValues) {
    FetchAndActivate();
    Override(R"({"values": {"shop_min_level": 9}})");
    config->faults().staleCache = true;
    // A day is far beyond the 300 s lifetime, so the fetch cannot be answered as fresh and has to
    // run into the throttle.
    clock.Advance(24h);
    auto f = config->Fetch(300s);
    ASSERT_TRUE(Run(f));
    EXPECT_TRUE(f.IsCompletedSuccessfully()) << "throttling is not an error";
    EXPECT_EQ(config->fetchInfo().lastFetchStatus, FetchStatus::Failure);
    EXPECT_EQ(config->fetchInfo().failureReason, FetchFailureReason::Throttled);
    // Activating after a throttled fetch must not bring in the override's 9, even though the task
    // itself succeeded.
    ASSERT_TRUE(Run(config->Activate()));
    EXPECT_EQ(config->GetValue("shop_min_level").AsLong(), 5);
}

TEST_F(RemoteConfig, SlowSwitchAddsLatencyAndBrokenFilesAreInvalid) {
    // Added to the shipped 200 ms, this makes 1200 ms, or 72 frames, well within Run's budget.
    config->faults().slowMs = 1000;
    auto slow = config->Fetch(0s);
    loop.Step(60);  // 1000 ms: still short of 1200
    EXPECT_FALSE(slow.IsCompleted());
    ASSERT_TRUE(Run(slow));
    EXPECT_TRUE(slow.IsCompletedSuccessfully());

    config->faults() = {};
    // The shipped file is still sound, so this shows that a malformed override fails the whole
    // fetch instead of being skipped. The reason is Invalid, unlike the Error of an unreachable
    // server.
    Override("{broken");
    auto broken = config->Fetch(0s);
    ASSERT_TRUE(Run(broken));
    EXPECT_NE(FetchError(broken).find("unreadable configuration file"), std::string::npos) << FetchError(broken);
    EXPECT_EQ(config->fetchInfo().failureReason, FetchFailureReason::Invalid);
}

TEST_F(RemoteConfig, DependencyCheckTakesTimeAndHonoursTheFault) {
    auto ok = config->CheckDependencies(true);
    EXPECT_FALSE(ok.IsCompleted());
    ASSERT_TRUE(Run(ok));
    EXPECT_EQ(ok.Result(), DependencyStatus::Available);
    // Faults are read from the live object, so the same config answers differently from one check
    // to the next.
    config->faults().dependenciesUnavailable = true;
    auto bad = config->CheckDependencies(false);
    ASSERT_TRUE(Run(bad));
    EXPECT_EQ(bad.Result(), DependencyStatus::UnavailableOther);
    EXPECT_EQ(ToString(bad.Result()), "UnavailableOther");
}

// The start checks the server and then fetches from it: the file is parsed
// once for both, and a file that changed in between is read anew.
TEST_F(RemoteConfig, AServerFileIsParsedAgainOnlyWhenItsTextChanged) {
    // The check alone has to parse the shipped file, which sets the count that the following
    // fetches are measured against.
    ASSERT_TRUE(Run(config->CheckDependencies(false)));
    EXPECT_EQ(config->serverParses(), 1);
    FetchAndActivate();
    EXPECT_EQ(config->serverParses(), 1) << "the fetch after the check parsed the unchanged file again";
    EXPECT_EQ(config->GetValue("shop_min_level").AsLong(), 5);

    Ship(R"({"fetchLatencyMs": 200, "values": {"shop_min_level": 7}})");
    // Zero expiration matters here: with a cached answer the changed file would not be looked at
    // and the parse count would prove nothing.
    FetchAndActivate();
    EXPECT_EQ(config->serverParses(), 2);
    EXPECT_EQ(config->GetValue("shop_min_level").AsLong(), 7) << "a changed shipped file served its old values";
    EXPECT_EQ(config->GetValue("shop_enabled").source(), ValueSource::Static) << "a value gone from the file stayed";

    // The override parsed on its own; the unchanged shipped file is not parsed again.
    Override(R"({"values": {"shop_min_level": 9}})");
    FetchAndActivate();
    EXPECT_EQ(config->serverParses(), 3);
    EXPECT_EQ(config->GetValue("shop_min_level").AsLong(), 9);

    // An override with a latency out of range fails the fetch every time, parsed or not.
    Override(R"({"fetchLatencyMs": -5, "values": {}})");
    // The count rises only from 3 to 4 over both attempts, so the second one reuses the parsed
    // override and must still report the bad latency.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto fetch = config->Fetch(0s);
        ASSERT_TRUE(Run(fetch));
        EXPECT_NE(FetchError(fetch).find("out of range"), std::string::npos) << attempt << ": " << FetchError(fetch);
    }
    EXPECT_EQ(config->serverParses(), 4);
}
