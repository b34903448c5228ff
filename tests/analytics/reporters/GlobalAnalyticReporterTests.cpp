/*
 * Drives GlobalAnalyticReporter from published message to recorded event. ReporterRig wires a
 * broker, push and progress fakes and the analytics harness into the reporter's dependencies;
 * Start then builds the service and the reporter and brings them up. A test publishes on the
 * broker or moves the loop and clock, then reads what the harness recorded for the game_analytics
 * or telemetry backend. The launch URL must be set before Start, while the fakes can still be
 * changed later through their shared pointers.
 */
#include "../fixture/AnalyticsHarness.h"

#include "analytics/messages/AccountDeletionAnalyticMessage.h"
#include "analytics/messages/AppLoadedAnalyticMessage.h"
#include "analytics/messages/CloudSaveBootAnalyticMessage.h"
#include "analytics/messages/CloudSaveUploadRejectedAnalyticMessage.h"
#include "analytics/messages/HardResetActivatedAnalyticMessage.h"
#include "analytics/messages/HardResetRewardsGrantedAnalyticMessage.h"
#include "analytics/messages/HowToOpenedAnalyticMessage.h"
#include "analytics/messages/MandatoryUpdateShownAnalyticMessage.h"
#include "analytics/messages/ProfileAvatarChangedAnalyticMessage.h"
#include "analytics/messages/ProfileNameChangedAnalyticMessage.h"
#include "analytics/messages/PushNotificationClickedAnalyticMessage.h"
#include "analytics/messages/RateUsContactClickedAnalyticMessage.h"
#include "analytics/messages/RateUsShownAnalyticMessage.h"
#include "analytics/messages/RateUsSubmittedAnalyticMessage.h"
#include "analytics/messages/WelcomeBackBonusClaimedAnalyticMessage.h"
#include "analytics/messages/WindowClosedAnalyticMessage.h"
#include "analytics/messages/WindowOpenedAnalyticMessage.h"
#include "analytics/reporters/GlobalAnalyticReporter.h"
#include "analytics/reporters/INotificationLaunchState.h"
#include "analytics/reporters/IPlayerProgressDay.h"
#include "platform/rx/MessageBroker.h"

#include <gtest/gtest.h>

#include <functional>

using namespace analyticstest;
using namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global;
using Orchardy::Scripts::Analytics::GlobalAnalyticReporter;
using platform::analytics_sdk::Param;
using platform::analytics_sdk::ParamValue;

namespace {

// The base parameters sent after the event's own keys: there is no wallet
// here, so the three balances are null and never sent.
constexpr size_t kBaseCount = 6;

// One fake serves both push interfaces through a single override, so the rig can hold two
// instances and set the local and remote answers independently.
class PushState final : public Orchardy::Scripts::Analytics::ILocalPushNotificationService,
                        public Orchardy::Scripts::Analytics::IRemotePushNotificationService {
public:
    bool IsAppOpenedFromNotification() const override { return opened; }
    bool opened = false;
};

class StoryDay final : public Orchardy::Scripts::Analytics::IPlayerProgressDay {
public:
    std::optional<int> currentDay() const override { return day; }
    // Empty until a test sets it, meaning no progress data; story_day is then left out of
    // app_loaded.
    std::optional<int> day;
};

struct ReporterRig {
    ReporterRig() { Build(); }

    // Refills deps from scratch, so a second call with a URL replaces what the constructor
    // prepared. It must come before Start, which adds the service to deps and hands them to the
    // reporter.
    void Build(std::string launchUrl = "") {
        GlobalAnalyticReporter::Dependencies d;
        d.analytics = h.service ? h.service : nullptr;
        d.launchUrl = std::move(launchUrl);
        d.localPush = local;
        d.remotePush = remote;
        d.progress = day;
        d.loop = &h.loop;
        d.broker = &broker;
        deps = d;
    }
    // Reporter before the service, as the container builds them.
    GlobalAnalyticReporter& Start(bool ready = true) {
        // The service object has to exist before the reporter because deps carry it; the
        // reporter-first order applies to the LoadDefaults calls below.
        h.service = std::make_shared<Orchardy::Scripts::Analytics::AnalyticService>(h.Deps());
        deps.analytics = h.service;
        deps.analyticsLoading = h.service;
        reporter = std::make_unique<GlobalAnalyticReporter>(deps);
        reporter->LoadDefaults();
        h.service->LoadDefaults();
        h.service->Initialize();
        // With ready false the app and remote answers are held back, so a test can publish while
        // analytics is still waiting and release it later.
        if (ready) {
            h.app->Answer(true);
            h.remote->SetLoaded();
        }
        return *reporter;
    }

    // The one delivered record of the event on each backend, own keys only.
    std::vector<Param> Own(const std::string& name, const char* sdk = "game_analytics") {
        auto sent = h.EventsNamed(sdk, name);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method
        // returns a vector; the empty check below then keeps sent[0] from being read.
        EXPECT_EQ(sent.size(), 1u) << name;
        if (sent.empty()) return {};
        std::vector<Param> params = sent[0].params;
        // Nine names: the six counted by kBaseCount plus coins, energy and gems, which are absent
        // here. A base parameter that starts being sent has to be added both here and to the
        // count, or it shows up among the event's own keys.
        const std::vector<std::string> base = {"session_num", "app_loaded_num", "coins", "energy", "gems",
                                               "player_level", "sets_completed", "stickers_collected", "ab_group"};
        std::erase_if(params, [&](const Param& p) { return std::find(base.begin(), base.end(), p.key) != base.end(); });
        return params;
    }

    // Members are destroyed in reverse order, so the reporter goes first, while the broker and the
    // loop its dependencies point to still exist.
    AnalyticsHarness h;
    rx::MessageBroker broker;
    std::shared_ptr<PushState> local = std::make_shared<PushState>();
    std::shared_ptr<PushState> remote = std::make_shared<PushState>();
    std::shared_ptr<StoryDay> day = std::make_shared<StoryDay>();
    GlobalAnalyticReporter::Dependencies deps;
    std::unique_ptr<GlobalAnalyticReporter> reporter;
};

struct ReporterTest : ::testing::Test, ReporterRig {};

struct EventCase {
    const char* event;
    std::function<void(rx::MessageBroker&)> publish;
    std::vector<Param> gameAnalytics;
};

TEST_F(ReporterTest, EveryMessageBecomesItsEventWithItsKeys) {
    using Orchardy::Scripts::Core::ESaveLoadReason;
    // Each event name appears once, because all cases share one rig and Own expects a single
    // record per name. An empty list states that the message adds no keys: profile_name_changed,
    // for one, must not send the new name. The save reason is an enum and goes out by its name,
    // AppPause.
    const std::vector<EventCase> cases = {
        {"account_deletion", [](auto& b) { b.Publish(AccountDeletionAnalyticMessage("opened", "settings")); },
         {{"step", std::string("opened")}, {"source", std::string("settings")}}},
        {"cloud_save_boot", [](auto& b) { b.Publish(CloudSaveBootAnalyticMessage("restored_other", true)); },
         {{"outcome", std::string("restored_other")}, {"other_player", true}}},
        {"cloud_save_upload_rejected",
         [](auto& b) { b.Publish(CloudSaveUploadRejectedAnalyticMessage("conflict", ESaveLoadReason::AppPause)); },
         {{"outcome", std::string("conflict")}, {"reason", std::string("AppPause")}}},
        {"hard_reset_activated", [](auto& b) { b.Publish(HardResetActivatedAnalyticMessage(14)); }, {{"level", int64_t{14}}}},
        {"hard_reset_rewards_granted", [](auto& b) { b.Publish(HardResetRewardsGrantedAnalyticMessage()); }, {}},
        {"how_to_view_opened",
         [](auto& b) { b.Publish(HowToOpenedAnalyticMessage("VitrageSpecialEvent", "VitrageMainWindow", "auto")); },
         {{"name", std::string("VitrageSpecialEvent")}, {"window_name", std::string("VitrageMainWindow")},
          {"source", std::string("auto")}}},
        {"profile_avatar_changed", [](auto& b) { b.Publish(ProfileAvatarChangedAnalyticMessage("fox_2")); },
         {{"avatar_id", std::string("fox_2")}}},
        {"profile_name_changed", [](auto& b) { b.Publish(ProfileNameChangedAnalyticMessage("Ada Lovelace")); }, {}},
        {"push_notification_clicked",
         [](auto& b) { b.Publish(PushNotificationClickedAnalyticMessage("energy_full", "Energy!", true)); },
         {{"type", std::string("energy_full")}, {"title", std::string("Energy!")}, {"is_local", true}}},
        {"rate_us_contact_clicked", [](auto& b) { b.Publish(RateUsContactClickedAnalyticMessage()); }, {}},
        {"rate_us_shown", [](auto& b) { b.Publish(RateUsShownAnalyticMessage(2)); }, {{"show_number", int64_t{2}}}},
        {"rate_us_submitted", [](auto& b) { b.Publish(RateUsSubmittedAnalyticMessage(5)); }, {{"stars", int64_t{5}}}},
        {"welcome_back_bonus_claimed", [](auto& b) { b.Publish(WelcomeBackBonusClaimedAnalyticMessage(3, 9)); },
         {{"tier", int64_t{3}}, {"days_away", int64_t{9}}}},
        {"window_closed", [](auto& b) { b.Publish(WindowClosedAnalyticMessage("ShopWindow", "close_button")); },
         {{"name", std::string("ShopWindow")}, {"source", std::string("close_button")}}},
        {"window_opened", [](auto& b) { b.Publish(WindowOpenedAnalyticMessage("ShopWindow", "top_panel")); },
         {{"name", std::string("ShopWindow")}, {"source", std::string("top_panel")}}},
        {"mandatory_update_shown", [](auto& b) { b.Publish(MandatoryUpdateShownAnalyticMessage("1.0.0", "1.2.0")); },
         {{"build_version", std::string("1.0.0")}, {"min_version", std::string("1.2.0")}}},
    };
    Start();
    for (const EventCase& c : cases) {
        c.publish(broker);
        EXPECT_EQ(Own(c.event), c.gameAnalytics) << c.event;
        auto tel = h.EventsNamed("telemetry", c.event);
        ASSERT_EQ(tel.size(), 1u) << c.event;
        // Telemetry is checked by count only: window_opened has two own keys and six base ones, so
        // eight; rate_us_contact_clicked has just the six.
        EXPECT_EQ(tel[0].params.size(), c.gameAnalytics.size() + kBaseCount) << c.event;
    }
}

TEST_F(ReporterTest, TelemetryGetsBooleansAndIntsAsText) {
    Start();
    broker.Publish(PushNotificationClickedAnalyticMessage("daily", "", false));
    broker.Publish(RateUsSubmittedAnalyticMessage(4));
    auto push = h.EventsNamed("telemetry", "push_notification_clicked");
    ASSERT_EQ(push.size(), 1u);
    // The same field reaches game_analytics as a real boolean; telemetry gets the word with a
    // capital letter.
    EXPECT_EQ(ParamOf(push[0], "is_local")->value, ParamValue(std::string("False")));
    auto stars = h.EventsNamed("telemetry", "rate_us_submitted");
    EXPECT_EQ(ParamOf(stars[0], "stars")->value, ParamValue(std::string("4")));
}

TEST_F(ReporterTest, AccountDeletionWithoutASourceSendsOnlyTheStep) {
    Start();
    // A null source and an empty one must both drop the key rather than send a blank value.
    broker.Publish(AccountDeletionAnalyticMessage("confirmed", std::nullopt));
    broker.Publish(AccountDeletionAnalyticMessage("failed", std::string()));
    auto sent = h.EventsNamed("game_analytics", "account_deletion");
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& r : sent) EXPECT_EQ(ParamOf(r, "source"), nullptr);
}

TEST_F(ReporterTest, AppLoadedWaitsForAnalyticsThenReadsItsValuesAndSendsTimeSkew) {
    // ServerTime keeps static state, so it is reset and given the harness clock before Start.
    // Nothing in this test anchors it, which is why time_skew expects anchored false and bucket
    // none.
    Orchardy::Scripts::Core::ServerTime::ResetForTests();
    Orchardy::Scripts::Core::ServerTime::SetClocks(&h.clock, &h.clock);
    Start(false);
    broker.Publish(AppLoadedAnalyticMessage(3.14159, 0.125));
    // Set after the publish but before analytics is ready: the 4 expected in the event shows that
    // story_day is read at sending time, not when the message arrives.
    day->day = 4;
    // 47 hours hold one whole day and 23 hours over, so days_playing must be 1 and not rounded up
    // to 2.
    h.clock.Advance(std::chrono::hours(47));
    h.StepSeconds(1.0);
    EXPECT_TRUE(h.EventsNamed("game_analytics", "app_loaded").empty());

    h.app->Answer(true);
    h.remote->SetLoaded();
    h.StepSeconds(0.3);
    auto own = Own("app_loaded");
    EXPECT_EQ(own, (std::vector<Param>{{"duration", 3.14},
                                        {"gate_wait", 0.12},
                                        {"days_playing", int64_t{1}},
                                        {"source", std::string("app_icon")},
                                        {"story_day", int64_t{4}}}));
    EXPECT_EQ(Own("time_skew"), (std::vector<Param>{{"anchored", false}, {"bucket", std::string("none")}}));
    auto all = h.Events("game_analytics");
    auto loaded = std::find_if(all.begin(), all.end(), [](const auto& r) { return r.name == "app_loaded"; });
    ASSERT_NE(loaded + 1, all.end());
    EXPECT_EQ((loaded + 1)->name, "time_skew") << "time_skew follows app_loaded at once";
}

TEST_F(ReporterTest, AppOpenSourcePrefersTheRemotePush) {
    // Rows add one signal at a time: none, a URL, a local push, then a remote push. Each new
    // signal wins over the ones before, so the last row has all three set and still reports the
    // remote push.
    const std::vector<std::tuple<std::string, bool, bool, std::string>> cases = {
        {"", false, false, "app_icon"},
        {"fennwick://shop", false, false, "deep_link"},
        {"fennwick://shop", true, false, "push_notification_local"},
        {"fennwick://shop", true, true, "push_notification_remote"},
    };
    for (const auto& [url, localOpened, remoteOpened, source] : cases) {
        // A fresh rig per row, because app_loaded is expected exactly once and the URL has to be
        // in deps before Start.
        ReporterRig t;
        t.Build(url);
        t.local->opened = localOpened;
        t.remote->opened = remoteOpened;
        t.Start();
        t.broker.Publish(AppLoadedAnalyticMessage(1.0, 0.0));
        auto sent = t.h.EventsNamed("game_analytics", "app_loaded");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(ParamOf(sent[0], "source")->value, ParamValue(source)) << url;
        EXPECT_EQ(ParamOf(sent[0], "story_day"), nullptr) << "no progress data: null, not sent";
    }
}

TEST_F(ReporterTest, PauseAndResumeMeasureTheTimeAwayOnTheDeviceClock) {
    Start();
    h.loop.SetPaused(true);
    h.clock.Advance(std::chrono::milliseconds(12'500));
    h.loop.SetPaused(false);
    h.loop.SetPaused(true);
    // The elapsed time comes out as minus one hour here and is expected as 0.0 instead of a
    // negative duration.
    h.clock.SetUtc(h.clock.UtcNow() - std::chrono::hours(1)); // clock set back while away
    h.loop.SetPaused(false);

    auto resumes = h.EventsNamed("game_analytics", "app_out_background");
    ASSERT_EQ(resumes.size(), 2u);
    EXPECT_EQ(ParamOf(resumes[0], "duration")->value, ParamValue(12.5));
    EXPECT_EQ(ParamOf(resumes[1], "duration")->value, ParamValue(0.0));
    EXPECT_EQ(h.EventsNamed("game_analytics", "app_in_background").size(), 2u);
}

TEST(GlobalAnalyticReporterRounding, TwoDecimalsHalvesToEven) {
    // 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 hundredths go down to 12
    // and 37.5 go up to 38, each to the even neighbour. Rounding halves up would give 0.13 for the
    // first.
    const std::vector<std::pair<double, double>> cases = {{3.14159, 3.14}, {0.125, 0.12}, {0.375, 0.38}, {2.0, 2.0}, {0, 0}};
    for (const auto& [in, out] : cases) EXPECT_DOUBLE_EQ(GlobalAnalyticReporter::RoundRatio(in), out) << in;
}

} // namespace
