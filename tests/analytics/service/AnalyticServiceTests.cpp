/*
 * Runs the analytic service against fake backends, a hand-driven clock and loop, and a recorder of
 * what each backend received. Most tests follow the same path: create the service, answer the
 * application check, mark remote configuration as loaded, track an event and read the records.
 * Leaving out or delaying one of these steps shows what waits, what is dropped and what goes out
 * at once. The rest cover sessions, saving, user properties and reading the game analytics app id
 * from settings.
 */
#include "../fixture/AnalyticsHarness.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

#include "analytics/service/AnalyticServiceSaveData.h"
#include "analytics/service/GameAnalyticsAppId.h"
#include "core/identity/PlayerCode.h"
#include "core/boot/BootDiagnostics.h"
#include "platform/rx/Disposable.h"
#include "rewards/currency/CurrencyService.h"
#include "rewards/currency/IEnergyStorage.h"
#include "platform/rx/MessageBroker.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

using namespace analyticstest;
using Analytics::AnalyticEventParams;
using Analytics::EAnalyticSenderType;
using Core::ELoadingState;

namespace {

// Builds a parameter set in one expression, so that it can be passed straight to TrackEvent.
AnalyticEventParams OneParam(const char* key, Analytics::AnalyticValue value) {
    AnalyticEventParams params;
    params.Set(key, std::move(value));
    return params;
}

// The two counters move at different steps: LoadDefaults creates the record with one session and
// zero loads, and Initialize then adds the load without opening a second session.
TEST(AnalyticServiceTest, FirstRunCountsOneSessionAndOneLoad) {
    AnalyticsHarness h;
    h.service = std::make_shared<Analytics::AnalyticService>(h.Deps());
    EXPECT_EQ(h.service->loadingState().Value(), ELoadingState::Loading);
    h.service->LoadDefaults();
    ASSERT_TRUE(h.service->record());
    EXPECT_EQ(h.service->record()->sessionCount, 1);
    EXPECT_EQ(h.service->record()->appLoadedNum, 0);
    EXPECT_TRUE(Analytics::GameAnalyticsAppId::IsGuid(h.service->userId()));
    // The generated id is also published to the process-wide boot diagnostics, already at this
    // point, before Initialize runs.
    EXPECT_EQ(Core::BootDiagnostics::playerId(), h.service->userId());

    h.service->Initialize();
    EXPECT_EQ(h.service->record()->appLoadedNum, 1);
    EXPECT_EQ(h.service->record()->sessionCount, 1);
}

TEST(AnalyticServiceTest, UserIdBeforeLoadIsEmptyWithAnError) {
    AnalyticsHarness h;
    Analytics::AnalyticService service(h.Deps());
    // The log is shared with other tests, so the check is on the growth of the count and not on
    // its total.
    const int before = testsupport::LogLinesWith("Trying to take userId.");
    EXPECT_EQ(service.userId(), "");
    EXPECT_EQ(testsupport::LogLinesWith("Trying to take userId."), before + 1);
}

// The limit is strict: a pause of exactly 30 minutes keeps the session, and one second more starts
// the next. The second pause is measured afresh from its own start, so the first 30 minutes do not
// count towards it.
TEST(AnalyticServiceTest, ResumeAfterMoreThanThirtyMinutesStartsANewSession) {
    AnalyticsHarness h;
    auto& service = h.CreateReady();
    h.loop.SetPaused(true);
    h.clock.Advance(std::chrono::minutes(30));
    h.loop.SetPaused(false);
    EXPECT_EQ(service.record()->sessionCount, 1) << "exactly 30 minutes is the same session";

    h.loop.SetPaused(true);
    h.clock.Advance(std::chrono::minutes(30) + std::chrono::seconds(1));
    h.loop.SetPaused(false);
    EXPECT_EQ(service.record()->sessionCount, 2);
}

TEST(AnalyticServiceTest, SavedRecordRoundTripsAndAReloadKeepsTheLiveRecord) {
    AnalyticsHarness h;
    auto& service = h.CreateReady();
    const nlohmann::json saved = *service.GetSave();
    // These names are the keys of the stored record, including the differently cased
    // LastPlayerActivityDate, so renaming one changes the save format.
    for (const char* field : {"sessionCount", "appLoadedNum", "userId", "LastPlayerActivityDate"})
        EXPECT_TRUE(saved.contains(field)) << field;

    // The second harness plays the next run of the app on the same save: the user id carries over,
    // and the load count goes from the saved 1 to 2.
    AnalyticsHarness second;
    second.service = std::make_shared<Analytics::AnalyticService>(second.Deps());
    second.service->LoadSave(saved.get<Analytics::AnalyticServiceSaveData>(), 1);
    second.service->Initialize();
    EXPECT_EQ(second.service->userId(), service.userId());
    EXPECT_EQ(second.service->record()->appLoadedNum, 2);
}

TEST(AnalyticServiceTest, EventWaitsForRemoteConfigurationThenGoesOutAtItsNextPoll) {
    AnalyticsHarness h;
    h.Create();
    // This alone brings the service to Loaded, yet events still wait, because sending also needs
    // the remote configuration.
    h.app->Answer(true);
    ASSERT_EQ(h.service->loadingState().Value(), ELoadingState::Loaded);
    h.service->TrackEvent("window_opened", OneParam("name", std::string("Shop")), EAnalyticSenderType::All);
    // Just short of the 30 second limit, so the event is still waiting and has not been dropped.
    h.StepSeconds(29.0);
    EXPECT_TRUE(h.EventsNamed("game_analytics", "window_opened").empty());

    h.remote->SetLoaded();
    // The waiting event is not sent by SetLoaded itself but by a periodic check, so the loop has
    // to run a little before the event appears.
    h.StepSeconds(0.2);
    EXPECT_EQ(h.EventsNamed("game_analytics", "window_opened").size(), 1u);
    EXPECT_EQ(h.EventsNamed("telemetry", "window_opened").size(), 1u);
}

TEST(AnalyticServiceTest, EventIsDroppedAfterThirtySecondsWithAWarningNamingIt) {
    AnalyticsHarness h;
    h.Create();
    h.app->Answer(true); // remote configuration never loads
    h.service->TrackEvent("rate_us_shown", {}, EAnalyticSenderType::All);
    // The two steps bracket the limit: nothing is logged at 29.8 seconds, and the warning is there
    // at 30.8.
    h.StepSeconds(29.8);
    // The counts here are totals, not differences, so this event name must not time out in another
    // test of the same process.
    EXPECT_EQ(testsupport::LogLinesWith("Event 'rate_us_shown' not sent."), 0);
    h.StepSeconds(1.0);
    EXPECT_EQ(testsupport::LogLinesWith("AnalyticService load timeout after 30 seconds. Event 'rate_us_shown' not sent."), 1);

    // A dropped event is gone for good; configuration that arrives late does not bring it back.
    h.remote->SetLoaded();
    h.StepSeconds(1.0);
    EXPECT_TRUE(h.EventsNamed("game_analytics", "rate_us_shown").empty());
}

TEST(AnalyticServiceTest, ReadyEventIsSentWithinTheCall) {
    AnalyticsHarness h;
    h.CreateReady();
    int seen = 0;
    // The subscriber sees the event after the base parameters were merged in, which is why
    // session_num is present although the caller passed none.
    rx::Disposable sub = h.service->OnEventTrack([&](const Analytics::AnalyticEventData& data) {
        ++seen;
        EXPECT_EQ(data.eventName, "hard_reset_rewards_granted");
        EXPECT_TRUE(data.eventParams.Contains("session_num"));
    });
    h.service->TrackEvent("hard_reset_rewards_granted", {}, EAnalyticSenderType::All);
    // No loop step lies between the call and this check, so a ready service that deferred the
    // event to a later poll would fail here.
    EXPECT_EQ(seen, 1);
}

// A failed application check does not block the service: it still becomes Loaded, with initFailed
// set and telemetry not ready. RetryLoad starts another check, and a good answer clears the flag,
// makes telemetry ready and gives it the user id.
TEST(AnalyticServiceTest, FailedTelemetryStartStillLoadsAndRetryStartsItAgain) {
    AnalyticsHarness h;
    h.Create();
    h.app->Answer(false);
    EXPECT_EQ(h.service->loadingState().Value(), ELoadingState::Loaded);
    EXPECT_TRUE(h.service->initFailed());
    EXPECT_FALSE(h.bootstrap->isReady());

    h.service->RetryLoad(false);
    h.app->Answer(true);
    EXPECT_FALSE(h.service->initFailed());
    EXPECT_TRUE(h.bootstrap->isReady());
    EXPECT_EQ(h.telemetry->userId(), h.service->userId());

    // A service that loaded cleanly ignores retries: no new check is asked for.
    h.app->pending = {};
    h.service->RetryLoad(false);
    EXPECT_FALSE(h.app->pending.task().IsCompleted());
    // If the ignored retry had started a check, this negative answer would set initFailed again,
    // as it did on the first load.
    h.app->Answer(false);
    EXPECT_FALSE(h.service->initFailed());
}

TEST(AnalyticServiceTest, BaseParametersComeInOrderAndOverwriteTheEventsOwnBalances) {
    AnalyticsHarness h;
    rx::MessageBroker broker;
    auto currency = std::make_shared<Rewards::CurrencyService>(&h.loop, &broker);
    currency->LoadDefaults();
    currency->coinStorage().AddPromised(120, "test");
    currency->coinStorage().AddToBalance(120);
    currency->gemsStorage().AddPromised(7, "test");
    currency->gemsStorage().AddToBalance(7);
    h.progress->level.SetValue(9);
    h.stickers->sets = 2;
    h.stickers->stickers = 31;
    // The second slot is left without a value, so the combined group is "A|B" with no gap between
    // the bars.
    h.remote->values = {{"ab_group_1_key", "A"}, {"ab_group_3_key", "B"}};
    auto deps = h.Deps();
    // The harness supplies no currency by default; it is put into the dependencies before the
    // service is built, so the balances appear among the base parameters.
    deps.currency = currency;
    h.Create(deps);
    h.app->Answer(true);
    h.remote->SetLoaded();

    AnalyticEventParams params;
    params.Set("source", "shop");
    params.Set("gems", int32_t{500}); // the event's own value, replaced by the balance
    h.service->TrackEvent("gems_spent", std::move(params), EAnalyticSenderType::All);

    auto sent = h.EventsNamed("game_analytics", "gems_spent");
    ASSERT_EQ(sent.size(), 1u);
    // Overwriting keeps a key where it was first set: gems stays second, right after source,
    // though its value changes from 500 to the balance of 7. The remaining base parameters follow
    // in the service's own order.
    EXPECT_EQ(KeysOf(sent[0]), (std::vector<std::string>{"source", "gems", "session_num", "app_loaded_num", "coins",
                                                          "energy", "player_level", "sets_completed",
                                                          "stickers_collected", "ab_group"}));
    using platform::analytics_sdk::ParamValue;
    EXPECT_EQ(ParamOf(sent[0], "gems")->value, ParamValue(int64_t{7}));
    EXPECT_EQ(ParamOf(sent[0], "coins")->value, ParamValue(int64_t{120}));
    // Energy is never set in this test, so the expected value is read from the storage, not
    // written as a number.
    EXPECT_EQ(ParamOf(sent[0], "energy")->value, ParamValue(int64_t{currency->energyStorage().amount()}));
    EXPECT_EQ(ParamOf(sent[0], "session_num")->value, ParamValue(int64_t{1}));
    EXPECT_EQ(ParamOf(sent[0], "app_loaded_num")->value, ParamValue(int64_t{1}));
    EXPECT_EQ(ParamOf(sent[0], "player_level")->value, ParamValue(int64_t{9}));
    EXPECT_EQ(ParamOf(sent[0], "sets_completed")->value, ParamValue(int64_t{2}));
    EXPECT_EQ(ParamOf(sent[0], "stickers_collected")->value, ParamValue(int64_t{31}));
    EXPECT_EQ(ParamOf(sent[0], "ab_group")->value, ParamValue(std::string("A|B")));
}

// A missing collaborator must not stop an event. Balances without a currency service are null and
// left out, while the progress and sticker parameters are still sent.
TEST(AnalyticServiceTest, AbsentCollaboratorsGiveNullBalancesAndZeroCounts) {
    AnalyticsHarness h;
    auto deps = h.Deps();
    deps.playerProgress = nullptr;
    deps.stickerCollection = nullptr;
    h.Create(deps);
    h.app->Answer(true);
    h.remote->SetLoaded();
    h.service->TrackEvent("rate_us_contact_clicked", {}, EAnalyticSenderType::All);

    for (const char* sdk : {"game_analytics", "telemetry"}) {
        auto sent = h.EventsNamed(sdk, "rate_us_contact_clicked");
        ASSERT_EQ(sent.size(), 1u) << sdk;
        EXPECT_EQ(ParamOf(sent[0], "coins"), nullptr) << sdk;
        EXPECT_EQ(ParamOf(sent[0], "energy"), nullptr) << sdk;
        EXPECT_EQ(ParamOf(sent[0], "gems"), nullptr) << sdk;
        ASSERT_NE(ParamOf(sent[0], "player_level"), nullptr);
        EXPECT_EQ(ParamOf(sent[0], "ab_group")->value, platform::analytics_sdk::ParamValue(std::string("none")));
    }
    // The six are session_num, app_loaded_num, player_level, sets_completed, stickers_collected
    // and ab_group, the same set that remains when only currency is missing.
    EXPECT_EQ(h.EventsNamed("telemetry", "rate_us_contact_clicked")[0].params.size(), 6u);
}

TEST(AnalyticServiceTest, SenderTypeChoosesTheBackends) {
    AnalyticsHarness h;
    h.CreateReady();
    h.service->TrackEvent("only_ga", {}, EAnalyticSenderType::GameAnalytics);
    h.service->TrackEvent("only_tel", {}, EAnalyticSenderType::Telemetry);
    EXPECT_EQ(h.EventsNamed("game_analytics", "only_ga").size(), 1u);
    EXPECT_TRUE(h.EventsNamed("telemetry", "only_ga").empty());
    EXPECT_EQ(h.EventsNamed("telemetry", "only_tel").size(), 1u);
    EXPECT_TRUE(h.EventsNamed("game_analytics", "only_tel").empty());
}

// A backend that cannot take an event is reported on its own; the other still gets it.
TEST(AnalyticServiceTest, AMissingBackendIsReportedAndTheOtherStillGetsTheEvent) {
    struct Case {
        const char* missing;
        const char* other;
        const char* report;
    };
    const Case cases[] = {
        {"game_analytics", "telemetry", "Analytic Track Event failed: window_closed Exception: no game-analytics sender"},
        {"telemetry", "game_analytics", "Analytic Track Event failed: window_closed Exception: no telemetry sender"},
    };
    for (const Case& c : cases) {
        // Each case gets its own harness, because the backends are fixed when the service is
        // created.
        AnalyticsHarness h;
        auto deps = h.Deps();
        if (std::string(c.missing) == "game_analytics") deps.gameAnalytics = nullptr;
        else deps.telemetry = nullptr;
        h.Create(deps);
        h.app->Answer(true);
        h.remote->SetLoaded();
        // The difference is taken so that earlier log lines with the same text do not count.
        const int before = testsupport::LogLinesWith(c.report);
        h.service->TrackEvent("window_closed", {}, EAnalyticSenderType::All);
        EXPECT_EQ(testsupport::LogLinesWith(c.report), before + 1) << c.missing;
        const auto sent = h.EventsNamed(c.other, "window_closed");
        ASSERT_EQ(sent.size(), 1u) << c.missing;
        EXPECT_NE(ParamOf(sent[0], "session_num"), nullptr) << "the base parameters travel to the backend that works";
    }
}

TEST(AnalyticServiceTest, GameAnalyticsStartsWithTheIdsAndTheConfiguredAppId) {
    AnalyticsHarness h;
    // The cloud id has to be in place before the service starts, since the user card is filled
    // during start-up.
    Core::BootDiagnostics::setCloudPlayerId("cloud-player-42");
    h.progress->level.SetValue(0);
    h.CreateReady();
    // The id is process-wide, so it is cleared for the tests that follow. Doing this before the
    // assertions means that a failed one, which leaves the test early, cannot leave it set.
    Core::BootDiagnostics::setCloudPlayerId("");
    h.Deliver();
    ASSERT_TRUE(h.gameAnalytics->isInitialized());
    const auto& card = h.gameAnalytics->userCard();
    EXPECT_EQ(card.at("game_user_id"), h.service->userId());
    EXPECT_EQ(card.at("cloud_player_id"), "cloud-player-42");
    // The player code is derived from the cloud player id, not from the analytics user id.
    EXPECT_EQ(card.at("player_code"), *Core::Identity::PlayerCode::From("cloud-player-42"));
    // Identifiers only: no name or other personal text reaches the card.
    EXPECT_EQ(card.size(), 6u) << "game_user_id, cloud_player_id, player_code and the three A/B slots";
    auto starts = h.recorder.Of("game_analytics", RecordKind::Start);
    ASSERT_EQ(starts.size(), 1u);
}

// An empty cloud id counts as none. The player code is derived from it, so both keys are left off
// the card instead of being sent empty.
TEST(AnalyticServiceTest, WithoutACloudPlayerOnlyTheAnalyticsIdIsOnTheCard) {
    AnalyticsHarness h;
    Core::BootDiagnostics::setCloudPlayerId("");
    h.CreateReady();
    const auto& card = h.gameAnalytics->userCard();
    EXPECT_EQ(card.count("game_user_id"), 1u);
    EXPECT_EQ(card.count("cloud_player_id"), 0u);
    EXPECT_EQ(card.count("player_code"), 0u);
}

// The backends differ before loading. The game analytics card takes a property at once and keeps
// its latest value, whereas telemetry receives nothing until the service is loaded and then gets
// every change in the order it was made.
TEST(AnalyticServiceTest, UserPropertiesReachTelemetryOnlyOnceLoaded) {
    AnalyticsHarness h;
    h.Create();
    h.service->SetUserStringProperty("interstitial_status", "on");
    h.service->SetUserStringProperty("interstitial_status", "off");
    EXPECT_EQ(h.gameAnalytics->userCard().at("interstitial_status"), "off");
    // Delivering first makes the empty result meaningful: nothing was waiting to reach the
    // recorder.
    h.Deliver();
    EXPECT_TRUE(h.recorder.Of("telemetry", RecordKind::UserProperty).empty());

    h.app->Answer(true);
    h.Deliver();
    std::vector<std::string> values;
    for (const auto& r : h.recorder.Of("telemetry", RecordKind::UserProperty))
        if (r.name == "interstitial_status") values.push_back(std::get<std::string>(r.params.at(0).value));
    EXPECT_EQ(values, (std::vector<std::string>{"on", "off"}));
}

// Each slot becomes its own property, and a slot with no remote value is written as "none" instead
// of being left out.
TEST(AnalyticServiceTest, AbGroupSlotsBecomeUserPropertiesWhenRemoteConfigurationLoads) {
    AnalyticsHarness h;
    h.remote->values = {{"ab_group_2_key", "fast_energy"}};
    h.CreateReady();
    const auto& card = h.gameAnalytics->userCard();
    EXPECT_EQ(card.at("ab_group_1"), "none");
    EXPECT_EQ(card.at("ab_group_2"), "fast_energy");
    EXPECT_EQ(card.at("ab_group_3"), "none");
}

// Neither the application check nor the remote configuration has been answered, which would hold
// back an ordinary event.
TEST(AnalyticServiceTest, LevelUpGoesToGameAnalyticsAtOnce) {
    AnalyticsHarness h;
    h.Create(); // not loaded: level-ups do not wait
    h.service->TrackLevelUp(4);
    h.Deliver();
    auto levels = h.recorder.Of("game_analytics", RecordKind::LevelUp);
    ASSERT_EQ(levels.size(), 1u);
}

TEST(GameAnalyticsAppIdTest, ShippedSettingsCarryAGuidAppId) {
    // This reads the real settings asset from the source tree, so a bad edit to that file fails
    // here.
    std::ifstream file(testsupport::SourceDir() / "assets/platform/analytics_sdk.json");
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    auto id = Analytics::GameAnalyticsAppId::Read(text.str(), &error);
    ASSERT_TRUE(id) << error;
    EXPECT_TRUE(Analytics::GameAnalyticsAppId::IsGuid(*id));
}

TEST(GameAnalyticsAppIdTest, RefusesMissingOrMalformedIds) {
    // The cases go from the outside in: unreadable text, no section, no id, then two malformed
    // ids. The first of those is one character short, at 35. The last has all 36 but a plus sign
    // where the fourth hyphen belongs, so checking the length alone would not be enough.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "not a JSON object"},
        {R"({"telemetry":{}})", "no \"gameAnalytics\" object"},
        {R"({"gameAnalytics":{}})", "no \"gameAnalytics.appId\" text"},
        {R"({"gameAnalytics":{"appId":"0f8fad5b-d9cb-469f-a165-70867728950"}})", "not a 36-character GUID"},
        {R"({"gameAnalytics":{"appId":"0f8fad5b-d9cb-469f-a165+70867728950e"}})", "not a 36-character GUID"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(Analytics::GameAnalyticsAppId::Read(text, &error)) << text;
        // The reason is looked for inside the message, so the wording around it may change.
        EXPECT_NE(error.find(reason), std::string::npos) << text << " gave " << error;
    }
}

} // namespace
