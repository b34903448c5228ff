/*
 * Runs RemoteConfigService against the scripted client and checks what its typed getters, the
 * balance reader and the feature gate return. The fixture wires the client, the telemetry
 * bootstrap and the service together; the service then waits in Loading until InitTelemetry
 * answers the dependency check, which starts the first fetch. Tests edit the client's maps and
 * script between Start and InitTelemetry, because a successful fetch copies the server map at that
 * moment. Retries need game time, which StepSeconds supplies through the frame loop, while log
 * texts are read back from the recent lines.
 */
#include "support/LogLines.h"
#include "FakeRemoteClient.h"

#include "data/remote_config/RemoteBalanceReader.h"
#include "data/remote_config/RemoteConfigJson.h"
#include "data/remote_config/RemoteConfigService.h"
#include "data/remote_config/RemoteFeatureGate.h"
#include "data/remote_config/TelemetryBootstrapService.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/json/Reader.h"
#include "platform/task/Scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Orchardy::Scripts::Core;
using platform::remote_config::DependencyStatus;
using Outcome = remotetest::FakeRemoteClient::Outcome;

namespace {

using testsupport::LogLinesWith;

constexpr float kFrame = 1.0f / 60.0f;

struct EnergyBalance {
    int64_t refillSeconds = 0;
    std::vector<std::string> packs;
};
void from_json(const nlohmann::json& j, EnergyBalance& b) {
    // at() throws on an absent key and get_to() on a wrong type; those exceptions are what
    // GetJsonValue has to turn into an empty result and a log line.
    j.at("refillSeconds").get_to(b.refillSeconds);
    j.at("packs").get_to(b.packs);
}

class RemoteConfigServiceTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Log::ClearRecent(); }

    // Builds a new client, bootstrap and service, so a second call in one test starts from scratch
    // with empty counters and the standard server values. The service is initialised but has
    // fetched nothing yet.
    void Start(bool developmentBuild = false) {
        client = std::make_shared<remotetest::FakeRemoteClient>();
        client->server = {{"flag", "true"}, {"count", "42"}, {"ratio", "0.25"}, {"name", "orchard"},
                          {"blank", ""},    {"bad_bool", "maybe"}, {"bad_long", "12abc"},
                          {"bad_double", "fast"}};
        client->SetDefaults({{"only_default", "true"}});
        bootstrap = std::make_shared<TelemetryBootstrapService>(client, nullptr, nullptr);
        service = std::make_shared<RemoteConfigService>(
            bootstrap, client, RemoteConfigService::Options{developmentBuild, &loop});
        service->Initialize();
    }
    // The bootstrap as the analytics service drives it; the check answers at once.
    bool InitTelemetry(DependencyStatus status = DependencyStatus::Available) {
        // Stays empty if Init does not call back, which then reads as false. The callback refers
        // to this local, so the answer has to arrive before the function returns.
        std::optional<bool> outcome;
        bootstrap->Init("player-7", [&](bool ok) { outcome = ok; });
        client->AnswerCheck(status);
        return outcome.value_or(false);
    }
    void Load() {
        Start();
        ASSERT_TRUE(InitTelemetry());
        ASSERT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
    }
    // Runs whole frames until the given time is covered: 1.9 seconds take about 114 frames at 60 a
    // second.
    void StepSeconds(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) loop.RunFrame(kFrame);
    }

    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    std::shared_ptr<remotetest::FakeRemoteClient> client;
    std::shared_ptr<TelemetryBootstrapService> bootstrap;
    std::shared_ptr<RemoteConfigService> service;
};

TEST_F(RemoteConfigServiceTest, OnlyServerValuesCountAndOnlyOnceLoaded) {
    Start();
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loading);
    // Longer than the two second retry delay, so a fetch that merely waited for a timer would show
    // up here.
    StepSeconds(3);
    EXPECT_TRUE(client->expirations.empty()) << "nothing is fetched before the telemetry bootstrap is ready";
    EXPECT_FALSE(service->GetBoolValue("flag", false));
    EXPECT_EQ(service->GetLongValue("count", 7), 7);

    ASSERT_TRUE(InitTelemetry());
    ASSERT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
    EXPECT_TRUE(service->GetBoolValue("flag", false));
    EXPECT_EQ(service->GetLongValue("count", 7), 42);
    EXPECT_DOUBLE_EQ(service->GetDoubleValue("ratio", 1.0), 0.25);
    EXPECT_EQ(service->GetStringValue("name", "x"), "orchard");
    EXPECT_EQ(service->GetStringValue("blank", "x"), "") << "an empty server text is a value";
    // A key the server does not send, and one known only as an in-app default.
    EXPECT_FALSE(service->GetBoolValue("unknown", false));
    EXPECT_TRUE(service->GetBoolValue("unknown", true));
    // The client would answer true with source Default; the service ignores that source and
    // returns the caller's own fallback.
    EXPECT_FALSE(service->GetBoolValue("only_default", false));
    EXPECT_EQ(service->GetStringValue("only_default", "mine"), "mine");
}

TEST_F(RemoteConfigServiceTest, UnreadableTypedValuesLogAndFallBack) {
    Load();
    EXPECT_TRUE(service->GetBoolValue("bad_bool", true));
    // The leading digits of 12abc do not count as 12: the text has to be a number as a whole.
    EXPECT_EQ(service->GetLongValue("bad_long", -1), -1);
    EXPECT_DOUBLE_EQ(service->GetDoubleValue("bad_double", 2.5), 2.5);
    EXPECT_EQ(LogLinesWith("RemoteConfig key 'bad_bool' has value 'maybe' that is not a bool. Default is used."), 1);
    EXPECT_EQ(LogLinesWith("RemoteConfig key 'bad_long' has value '12abc' that is not a long. Default is used."), 1);
    EXPECT_EQ(LogLinesWith("RemoteConfig key 'bad_double' has value 'fast' that is not a double. Default is used."),
              1);
}

TEST_F(RemoteConfigServiceTest, FailedFetchesRetryEveryTwoSecondsOfGameTime) {
    Start();
    // The first outcome is used up inside InitTelemetry, the other two by the retries at about two
    // and four seconds.
    client->script = {Outcome::Failure, Outcome::Throws, Outcome::Success};
    ASSERT_TRUE(InitTelemetry());
    EXPECT_EQ(client->expirations.size(), 1u);
    StepSeconds(1.9f);
    EXPECT_EQ(client->expirations.size(), 1u) << "no retry before the delay";
    StepSeconds(0.2f);
    EXPECT_EQ(client->expirations.size(), 2u);
    EXPECT_EQ(LogLinesWith("RemoteConfig fetch failed, retrying. Exception: connection reset"), 1);
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loading);
    StepSeconds(2.1f);
    EXPECT_EQ(client->expirations.size(), 3u);
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
    EXPECT_EQ(service->GetLongValue("count", 0), 42);
}

// A server that never answers well (garbage, too deep, an impossible latency)
// holds the boot only for ten attempts; then what the cache held stands.
TEST_F(RemoteConfigServiceTest, AfterTenFailedFetchesTheCachedValuesStandAndTheLoadEnds) {
    Start();
    // Plays the part of values fetched in an earlier run; failed fetches leave them untouched, so
    // activation can still bring them in.
    client->fetched = {{"count", "7"}};
    // Two more failures than the ten attempts, so the load cannot end through the fake's default
    // Success.
    client->script = std::deque<Outcome>(12, Outcome::Failure);
    ASSERT_TRUE(InitTelemetry());
    // 16.8 seconds hold eight retries, at about 2, 4 and so on up to 16, which makes nine attempts
    // with the first. The next 4.2 seconds bring the tenth and last.
    StepSeconds(2.1f * 8);
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loading) << "still within its attempts";
    StepSeconds(2.1f * 2);
    EXPECT_EQ(client->expirations.size(), 10u);
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
    EXPECT_EQ(LogLinesWith("RemoteConfig: no usable answer after 10 attempts"), 1);
    EXPECT_EQ(service->GetLongValue("count", 0), 7) << "the cached fetch is activated";
    StepSeconds(10);
    EXPECT_EQ(client->expirations.size(), 10u) << "no retry without end";
}

TEST_F(RemoteConfigServiceTest, ThrottledFetchActivatesTheCachedValues) {
    Start();
    client->fetched = {{"count", "5"}};
    // One entry is enough: a second fetch would succeed and turn count into 42, so reading 5 shows
    // that throttling is not retried.
    client->script = {Outcome::Throttled};
    ASSERT_TRUE(InitTelemetry());
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
    EXPECT_EQ(client->expirations.size(), 1u);
    EXPECT_EQ(service->GetLongValue("count", 0), 5);
}

TEST_F(RemoteConfigServiceTest, FailedActivationIsReportedAndTheBootGoesOnWithDefaults) {
    Start();
    client->activateThrows = true;
    ASSERT_TRUE(InitTelemetry());
    // Loaded means that the boot may go on, not that server values exist; isAvailable tells the
    // two apart.
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
    EXPECT_FALSE(service->isAvailable());
    EXPECT_EQ(service->GetLongValue("count", 9), 9);
    EXPECT_EQ(LogLinesWith("RemoteConfig load failed: cache locked"), 1);
}

TEST_F(RemoteConfigServiceTest, WithoutAClientEveryKeyReadsItsDefault) {
    auto telemetry = std::make_shared<TelemetryBootstrapService>(nullptr, nullptr, nullptr);
    RemoteConfigService off(telemetry, nullptr, {false, &loop});
    // With no client the load ends inside Initialize, without waiting for the bootstrap, which is
    // not started in this test.
    off.Initialize();
    EXPECT_EQ(off.loadingState().Value(), ELoadingState::Loaded);
    EXPECT_EQ(off.GetStringValue("name", "fallback"), "fallback");
}

TEST_F(RemoteConfigServiceTest, CacheExpirationFollowsTheBuildKind) {
    Start(true);
    ASSERT_TRUE(InitTelemetry());
    EXPECT_EQ(client->expirations, (std::vector<std::chrono::seconds>{std::chrono::seconds(0)}))
        << "a development build asks the server every time";
    Start(false);
    ASSERT_TRUE(InitTelemetry());
    EXPECT_EQ(client->expirations, (std::vector<std::chrono::seconds>{std::chrono::minutes(5)}));
}

TEST_F(RemoteConfigServiceTest, JsonValues) {
    Start();
    client->server["energy"] = R"({"refillSeconds": 120, "packs": ["small", "big"]})";
    client->server["null_energy"] = "null";
    // The closing brace is left out, so this fails in the parser, while odd_energy parses and
    // fails in from_json on the type of refillSeconds.
    client->server["cut_energy"] = R"({"refillSeconds": 12)";
    client->server["odd_energy"] = R"({"refillSeconds": "soon", "packs": []})";
    ASSERT_TRUE(InitTelemetry());

    auto energy = service->GetJsonValue<EnergyBalance>("energy");
    ASSERT_TRUE(energy);
    EXPECT_EQ(energy->refillSeconds, 120);
    EXPECT_EQ(energy->packs, (std::vector<std::string>{"small", "big"}));

    EXPECT_FALSE(service->GetJsonValue<EnergyBalance>("absent_energy"));
    EXPECT_EQ(LogLinesWith("absent_energy"), 0) << "a key the server does not send is no error";

    EXPECT_FALSE(service->GetJsonValue<EnergyBalance>("null_energy"));
    EXPECT_EQ(LogLinesWith("RemoteConfig key 'null_energy' is not a valid EnergyBalance json: value is empty"), 1);
    EXPECT_FALSE(service->GetJsonValue<EnergyBalance>("cut_energy"));
    EXPECT_EQ(LogLinesWith("RemoteConfig key 'cut_energy' is not a valid EnergyBalance json: parse error"), 1);
    EXPECT_FALSE(service->GetJsonValue<EnergyBalance>("odd_energy"));
    EXPECT_EQ(LogLinesWith("RemoteConfig key 'odd_energy' is not a valid EnergyBalance json: [json.exception"), 1);
}

// A feature's balance as a feature would read it.
void ReadEnergy(platform::json::Reader& reader, EnergyBalance& out) {
    reader.Required("refillSeconds", out.refillSeconds);
    // Runs after the field is read, so a well formed 0 is rejected by rule and not by type.
    if (out.refillSeconds < 1) reader.AddProblem("refillSeconds", "must be at least 1");
    reader.Required("packs", out.packs);
}

TEST_F(RemoteConfigServiceTest, BalancesAreReadOrRejectedWithOneReport) {
    Start();
    client->server["energy_balance"] = R"({"refillSeconds": 60, "packs": ["small"]})";
    client->server["slow_balance"] = R"({"refillSeconds": 0, "packs": []})";
    client->server["typo_balance"] = R"({"refillSeconds": "60"})";
    client->server["list_balance"] = R"([1, 2])";
    client->server["cut_balance"] = R"({"refillSeconds":)";
    ASSERT_TRUE(InitTelemetry());

    auto energy = RemoteBalanceReader::Read<EnergyBalance>(*service, "energy_balance", "energy refill", ReadEnergy);
    ASSERT_TRUE(energy);
    EXPECT_EQ(energy->refillSeconds, 60);
    EXPECT_EQ(energy->packs, (std::vector<std::string>{"small"}));

    struct Case {
        const char* key;
        const char* problemStart;
    };
    const Case rejected[] = {
        {"slow_balance", "refillSeconds: must be at least 1"},
        {"typo_balance", "refillSeconds: expected integer, got string"},
        {"list_balance", "list_balance: expected object"},
        {"cut_balance", "parse error"},
        {"missing_balance", "value is missing"},
    };
    for (const Case& c : rejected) {
        SCOPED_TRACE(c.key);
        // Emptied for each case, because the reports share their wording and the counts below must
        // cover one key.
        platform::Log::ClearRecent();
        EXPECT_FALSE(RemoteBalanceReader::Read<EnergyBalance>(*service, c.key, "energy refill", ReadEnergy));
        const std::string report =
            std::string("RemoteConfig key '") + c.key + "' is missing or broken: no energy refill. ";
        const auto lines = platform::Log::RecentLines();
        int reports = 0;
        for (const auto& line : lines)
            if (line.find(report) != std::string::npos) ++reports;
        // Counts by the shared opening, so a second report with another problem would be noticed;
        // the check after it ties that one line to the expected first problem. typo_balance also
        // lacks packs and still gives a single report.
        EXPECT_EQ(reports, 1) << "one report per rejected balance";
        EXPECT_EQ(LogLinesWith(report + c.problemStart), 1);
    }
}

TEST_F(RemoteConfigServiceTest, FeatureGatesReadTheirTwoKeys) {
    Start();
    client->server["market_enabled"] = "false";
    client->server["market_min_level"] = "12";
    ASSERT_TRUE(InitTelemetry());
    EXPECT_FALSE(RemoteFeatureGate::IsEnabled(*service, "market", true));
    EXPECT_EQ(RemoteFeatureGate::MinLevel(*service, "market", 3), 12);
    // The server has no pact keys, so both calls hand back the fallback; for market the fallbacks
    // differ from the server's values, which proves that the keys were read.
    EXPECT_TRUE(RemoteFeatureGate::IsEnabled(*service, "pact", true));
    EXPECT_EQ(RemoteFeatureGate::MinLevel(*service, "pact", 3), 3);
}

} // namespace
