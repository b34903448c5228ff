/*
 * Publishes two analytics records on the running game's broker, steps frames until they are
 * delivered, then reads the sink file back and compares what each backend wrote. The fixture is
 * itself the app, so a test uses the engine, the data directory and the frame stepping directly.
 * Lines are picked first by event name and then by backend, and exactly one must remain for each
 * pair.
 */
#include "analytics/messages/special_event/WeeklyGoalsTaskCompletedAnalyticMessage.h"
#include "analytics/messages/sticker_collection/StickerPackOpenedAnalyticMessage.h"
#include "InProcessApp.h"
#include "platform/rx/MessageBroker.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

namespace Messages = Orchardy::Scripts::Analytics::AnalyticMessages;
using Orchardy::Scripts::Quests::EWeeklyGoalsDayState;

const platform::Vector2 kScreen{540, 960};

// The lines of the analytics sink that carry one event, each read back as JSON.
std::vector<nlohmann::json> LinesOf(const std::filesystem::path& jsonLines, const std::string& event) {
    std::vector<nlohmann::json> lines;
    std::ifstream file(jsonLines);
    for (std::string line; std::getline(file, line);) {
        // Exceptions are switched off for the parse, so a line that isn't valid JSON comes back
        // discarded and is skipped instead of ending the test.
        auto record = nlohmann::json::parse(line, nullptr, false);
        if (!record.is_discarded() && record.value("name", "") == event) lines.push_back(std::move(record));
    }
    return lines;
}

// {"key", "type", "value"} of the event's own parameters, the first `count` of them.
std::vector<nlohmann::json> OwnParams(const nlohmann::json& line, size_t count) {
    // Relies on the event's own parameters standing first in the array. The minimum keeps the
    // range inside it: asked for 3 of 2, it returns 2, and the comparison then fails without
    // reading past the end.
    const auto& params = line["params"];
    return {params.begin(), params.begin() + static_cast<std::ptrdiff_t>(std::min(count, params.size()))};
}

struct ReportedRecords : testing::Test, appscreens::InProcessApp {
    ReportedRecords() : InProcessApp(kScreen) {}

    void SetUp() override {
        StartPlatform();
        StartBoot();
        for (int frame = 0; frame < 60 * 60 && !InGameplay(); ++frame) StepFrames(1);
        ASSERT_TRUE(InGameplay()) << "the boot reached gameplay within a minute";
    }
    void TearDown() override { EndRun(); }
};

// A feature's record, published on the game's broker in the running app, is
// written by each backend once, with its keys, types and values in plain text.
TEST_F(ReportedRecords, APublishedRecordIsWrittenOnceByEachBackendInReadableForm) {
    engine.broker().Publish(Messages::StickerCollection::StickerPackOpenedAnalyticMessage("pack_gold", true, false));
    engine.broker().Publish(
        Messages::SpecialEvent::WeeklyGoalsTaskCompletedAnalyticMessage(2, 6, 4, EWeeklyGoalsDayState::Locked));
    // Five seconds at 60 frames a second; the file is read only after them.
    StepFrames(5 * 60); // the stand-ins deliver in batches

    const auto sink = dir / "data" / "analytics_events.jsonl";
    struct Expected {
        const char* event;
        const char* sdk;
        nlohmann::json params;
    };
    // The same values are expected in two forms. The game_analytics lines keep the type, so true
    // stays a bool and 2 a long; the telemetry lines turn them into the strings "True" and "2".
    // The order of the keys counts too, as JSON arrays compare element by element.
    const Expected cases[] = {
        {"sticker_pack_opened", "game_analytics",
         R"([{"key":"pack_id","type":"string","value":"pack_gold"},{"key":"with_new","type":"bool","value":true},
             {"key":"with_guaranteed_new","type":"bool","value":false}])"_json},
        {"sticker_pack_opened", "telemetry",
         R"([{"key":"pack_id","type":"string","value":"pack_gold"},{"key":"with_new","type":"string","value":"True"},
             {"key":"with_guaranteed_new","type":"string","value":"False"}])"_json},
        {"weekly_goals_task_completed", "game_analytics",
         R"([{"key":"config_variant","type":"long","value":2},{"key":"day_index","type":"long","value":6},
             {"key":"task_index","type":"long","value":4},{"key":"day_state","type":"string","value":"Locked"}])"_json},
        {"weekly_goals_task_completed", "telemetry",
         R"([{"key":"config_variant","type":"string","value":"2"},{"key":"day_index","type":"string","value":"6"},
             {"key":"task_index","type":"string","value":"4"},{"key":"day_state","type":"string","value":"Locked"}])"_json},
    };
    for (const Expected& c : cases) {
        std::vector<nlohmann::json> lines;
        for (auto& line : LinesOf(sink, c.event))
            if (line.value("sdk", "") == c.sdk) lines.push_back(std::move(line));
        // Catches a lost record and a doubled one alike, and stops the test before lines[0] is
        // read from an empty list.
        ASSERT_EQ(lines.size(), 1u) << c.event << " on " << c.sdk;
        EXPECT_EQ(nlohmann::json(OwnParams(lines[0], c.params.size())), c.params) << c.event << " on " << c.sdk;
        EXPECT_TRUE(lines[0]["params"].size() > c.params.size()) << "the base parameters follow";
    }
}

} // namespace
