/*
 * Drives a StoryAnalyticReporter by publishing story, mission, progress, tower and messenger
 * messages on a broker, then compares what reaches the game analytics and telemetry backends. The
 * reporter hands each message to a real analytic service, which sends it as a named event with
 * base parameters appended. The fixture strips those trailing parameters so that the tests compare
 * just what the event itself carries. The service must be ready before anything is published,
 * since the tests read the results without letting time pass. Rounding of price multipliers is
 * checked separately, with no service or broker.
 */
#include "../fixture/AnalyticsHarness.h"

#include "analytics/reporters/StoryAnalyticReporter.h"
#include "analytics/service/AnalyticEventData.h"
#include "progress/days/DayMissionCompletedAnalyticMessage.h"
#include "progress/days/DayMissionStartedAnalyticMessage.h"
#include "progress/level/ProgressLevelGainedAnalyticMessage.h"
#include "rewards/grant/ProgressXPGainedAnalyticMessage.h"
#include "story/messenger/MessengerWindowClosedAnalyticMessage.h"
#include "story/service/StoryStepCompletedAnalyticMessage.h"
#include "story/service/StoryStepStartedAnalyticMessage.h"
#include "tower/clusters/TowerStyleSubmittedAnalyticMessage.h"

#include "platform/rx/MessageBroker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace analyticstest;
using namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global;
using Orchardy::Scripts::Analytics::AnalyticEventData;
using Orchardy::Scripts::Analytics::StoryAnalyticReporter;
using Orchardy::Scripts::Tower::TowerStyleSubmittedAnalyticMessage;
using platform::analytics_sdk::Param;
using platform::analytics_sdk::ParamValue;

namespace {

// Only the number of keys is used here: Own cuts this many parameters off the end. Coins, energy
// and gems are absent because the harness gives the service no currency, and null balances are not
// sent. A base parameter added to the service has to be added here too, or it would show up as one
// of the event's own.
const std::vector<std::string> kBaseKeys = {"session_num", "app_loaded_num", "player_level", "sets_completed",
                                            "stickers_collected", "ab_group"};

// The reporter over a real service that has started, on its own broker.
struct StoryAnalyticReporterTest : ::testing::Test {
    // The service is brought to the ready state first, so an event published in a test goes out
    // within the Publish call instead of waiting for a poll.
    StoryAnalyticReporterTest() {
        h.CreateReady();
        reporter = std::make_unique<StoryAnalyticReporter>(h.service, &broker);
    }

    // An event's own parameters on one backend (the base parameters follow them).
    std::vector<Param> Own(const char* sdk, const std::string& event) {
        // Exactly one event of that name is expected, so a double subscription fails here as well
        // as a missing one. With progress_xp_gained, eight parameters arrive, the last six are
        // cut, and amount and total remain.
        auto sent = h.EventsNamed(sdk, event);
        EXPECT_EQ(sent.size(), 1u) << event << " on " << sdk;
        if (sent.empty()) return {};
        const auto& params = sent[0].params;
        EXPECT_GE(params.size(), kBaseKeys.size());
        return {params.begin(), params.end() - static_cast<std::ptrdiff_t>(kBaseKeys.size())};
    }

    // The reporter holds a pointer to the broker, so it is declared after it and destroyed before
    // it.
    AnalyticsHarness h;
    rx::MessageBroker broker;
    std::unique_ptr<StoryAnalyticReporter> reporter;
};

// The argument's type picks the kind of value, which is why whole numbers are written as
// int64_t{3}. Values of different kinds compare unequal, so 3 and "3" are told apart.
Param P(const char* key, ParamValue value) { return {key, std::move(value)}; }

// Game analytics gets numbers as long and booleans as booleans; telemetry gets both as text.
TEST_F(StoryAnalyticReporterTest, EveryRecordReachesBothBackendsAsItsEvent) {
    // Publishing is kept in a function so that building the table sends nothing; each message goes
    // out just before its own checks.
    struct Case {
        const char* event;
        std::function<void()> publish;
        std::vector<Param> gameAnalytics;
        std::vector<Param> telemetry;
    };
    // The price multiplier is the exception to the text rule: it stays a double on both backends,
    // rounded to two places, so 0.375 arrives as 0.38. The empty messenger source is still sent as
    // empty text, unlike a null value, which is left out.
    const std::vector<Case> cases = {
        {"story_step_started", [&] { broker.Publish(StoryStepStartedAnalyticMessage{"intro", "intro_2", "ChoreStepController", true}); },
         {P("chapter_id", "intro"), P("step_id", "intro_2"), P("type", "ChoreStepController"), P("from_start", true)},
         {P("chapter_id", "intro"), P("step_id", "intro_2"), P("type", "ChoreStepController"), P("from_start", "True")}},
        {"story_step_completed", [&] { broker.Publish(StoryStepCompletedAnalyticMessage{"intro", "intro_2", "ChoreStepController"}); },
         {P("chapter_id", "intro"), P("step_id", "intro_2"), P("type", "ChoreStepController")},
         {P("chapter_id", "intro"), P("step_id", "intro_2"), P("type", "ChoreStepController")}},
        {"day_mission_started", [&] { broker.Publish(DayMissionStartedAnalyticMessage{3, 1, 1.2f}); },
         {P("story_day", int64_t{3}), P("mission", int64_t{1}), P("price_multiplier", 1.2)},
         {P("story_day", "3"), P("mission", "1"), P("price_multiplier", 1.2)}},
        {"day_mission_completed", [&] { broker.Publish(DayMissionCompletedAnalyticMessage{4, 0, 0.375f}); },
         {P("story_day", int64_t{4}), P("mission", int64_t{0}), P("price_multiplier", 0.38)},
         {P("story_day", "4"), P("mission", "0"), P("price_multiplier", 0.38)}},
        {"progress_xp_gained", [&] { broker.Publish(ProgressXPGainedAnalyticMessage(15, 40)); },
         {P("amount", int64_t{15}), P("total", int64_t{40})},
         {P("amount", "15"), P("total", "40")}},
        {"tower_style_submitted", [&] { broker.Publish(TowerStyleSubmittedAnalyticMessage{"hall_floor", 2}); },
         {P("cluster_id", "hall_floor"), P("style", int64_t{2})},
         {P("cluster_id", "hall_floor"), P("style", "2")}},
        {"messenger_window_closed", [&] { broker.Publish(MessengerWindowClosedAnalyticMessage{"intro_arrival", "", "skip", 12}); },
         {P("scenario_id", "intro_arrival"), P("source", ""), P("close_source", "skip"), P("duration", int64_t{12})},
         {P("scenario_id", "intro_arrival"), P("source", ""), P("close_source", "skip"), P("duration", "12")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        c.publish();
        EXPECT_EQ(Own("game_analytics", c.event), c.gameAnalytics);
        EXPECT_EQ(Own("telemetry", c.event), c.telemetry);
    }
}

// A null value removes its key altogether instead of sending empty text. In the completed message
// both the chapter and the step are null, so type is the only parameter left.
TEST_F(StoryAnalyticReporterTest, AStepWithoutRecordSendsNullStepIdThatNeitherBackendReceives) {
    broker.Publish(StoryStepStartedAnalyticMessage{"intro", std::nullopt, "StepController", false});
    broker.Publish(StoryStepCompletedAnalyticMessage{std::nullopt, std::nullopt, "StepController"});
    EXPECT_EQ(Own("game_analytics", "story_step_started"),
              (std::vector<Param>{P("chapter_id", "intro"), P("type", "StepController"), P("from_start", false)}));
    EXPECT_EQ(Own("telemetry", "story_step_started"),
              (std::vector<Param>{P("chapter_id", "intro"), P("type", "StepController"), P("from_start", "False")}));
    EXPECT_EQ(Own("telemetry", "story_step_completed"), (std::vector<Param>{P("type", "StepController")}));
}

TEST_F(StoryAnalyticReporterTest, ALevelGainedIsAnEventAndOneLevelUpCall) {
    broker.Publish(ProgressLevelGainedAnalyticMessage{5});
    EXPECT_EQ(Own("game_analytics", "progress_level_gained"), (std::vector<Param>{P("level", int64_t{5})}));
    EXPECT_EQ(Own("telemetry", "progress_level_gained"), (std::vector<Param>{P("level", "5")}));
    // Besides the ordinary event, the reporter makes a separate level-up call, which the recorder
    // keeps under its own kind; one message must yield exactly one.
    auto levelUps = h.recorder.Of("game_analytics", RecordKind::LevelUp);
    ASSERT_EQ(levelUps.size(), 1u);
    const Param* level = ParamOf(levelUps[0], "level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->value, ParamValue(int64_t{5}));
}

TEST(StoryAnalyticReporterRounding, PriceMultipliersGoAsTwoDecimalsWithHalvesToEven) {
    struct Case {
        float multiplier;
        double sent;
    };
    for (const Case& c : {Case{0.125f, 0.12}, Case{0.375f, 0.38}, Case{1.2f, 1.2}, Case{1.0f, 1.0}, Case{2.625f, 2.62},
                          Case{0.0f, 0.0}}) {
        EXPECT_EQ(StoryAnalyticReporter::PriceMultiplierOf(c.multiplier), c.sent) << c.multiplier;
    }
}

} // namespace
