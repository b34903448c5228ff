/*
 * Checks that two local analytics SDKs, LocalGameAnalytics and LocalTelemetry, queue records, send
 * them in batches and hand them to an AnalyticsRecorder. A batch leaves when it is full, when the
 * flush interval ends or on reconnect, and reaches the recorder after a latency. Both SDKs deliver
 * to one recorder, so tests tell records apart by SDK name and kind. Stepping the loop moves time
 * on. The later tests use the recorder alone and check its bounded memory, its file of JSON lines,
 * the file's turnover and what happens when writing fails.
 */
#include "platform/analytics_sdk/AnalyticsRecorder.h"
#include "platform/analytics_sdk/LocalGameAnalytics.h"
#include "platform/analytics_sdk/LocalTelemetry.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/json/AtomicFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

using namespace platform::analytics_sdk;

namespace {

const char* kAppId = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Small round values the waits below are worked out from: a lone event leaves at the 1 s flush and
// is delivered at 1.2 s, while three events leave at once and are delivered after 0.2 s.
DispatchSettings Fast() {
    DispatchSettings s;
    s.flushIntervalMs = 1000;
    s.batchSize = 3;
    s.latencyMs = 200;
    s.maxQueue = 100;
    return s;
}

// The order of members matters: the recorder needs the folder, and both SDKs need the loop, clock
// and recorder declared before them.
struct Sdks : ::testing::Test {
    testsupport::TempDir dir;
    platform::FrameLoop loop;
    platform::ManualClock clock;
    AnalyticsRecorder recorder{dir / "data" / "analytics_events.jsonl"};
    LocalGameAnalytics game{loop, clock, recorder, Fast()};
    LocalTelemetry telemetry{loop, clock, recorder, Fast()};

    void Start() { ASSERT_TRUE(game.Initialize({kAppId, "1.2.0", "user-7", 4})); }
    // Names in order of delivery, so comparing the list checks order as well as content.
    std::vector<std::string> Names(const char* sdk, RecordKind kind) const {
        std::vector<std::string> out;
        for (const auto& r : recorder.Of(sdk, kind)) out.push_back(r.name);
        return out;
    }
    // Turns seconds into frames of 1/60 s. Adding 0.5 rounds to the nearest frame, so a product
    // just under a whole number does not lose one; 0.1 s gives 6 frames.
    void Seconds(double s) { loop.Step(static_cast<int>(s * 60 + 0.5)); }
};

} // namespace

TEST_F(Sdks, GameAnalyticsQueuesUntilStartedThenSendsTypedEventsInOrder) {
    // Tracked before Initialize: the event is held, not lost, and goes out after the start record
    // that Initialize adds later.
    game.TrackCustomEvent("early", {{"n", int64_t{1}}});
    Seconds(0.5);
    EXPECT_TRUE(recorder.records().empty()) << "nothing leaves before Initialize";

    Start();
    // Start, "early" and "merge" fill the first batch of three, which arrives 0.2 s later. The
    // level-up and the card property are only two, so they wait for the 1 s flush and arrive by
    // 1.2 s, inside the 1.9 s stepped in all.
    game.TrackCustomEvent("merge", {{"item", std::string("apple")}, {"count", int64_t{3}}, {"ratio", 0.25}, {"first", true}});
    game.LevelUp(5);
    game.SetUserCardProperty("game_user_id", "user-7");
    Seconds(0.1);
    EXPECT_TRUE(recorder.records().empty()) << "a batch is on its way";
    Seconds(0.3);
    ASSERT_EQ(recorder.records().size(), 3u) << "batches of three";
    Seconds(1.5);
    ASSERT_EQ(recorder.records().size(), 5u) << "the rest left on the flush interval";

    EXPECT_EQ(recorder.records()[0].kind, RecordKind::Start) << "the session start opens the queue";
    EXPECT_EQ(Names(LocalGameAnalytics::kSdk, RecordKind::Event), (std::vector<std::string>{"early", "merge"}));
    auto merge = recorder.Of(LocalGameAnalytics::kSdk, RecordKind::Event)[1];
    // Variants are equal only when they hold the same type, so this also proves that 3 stayed an
    // integer and did not become a double.
    EXPECT_EQ(merge.params, (Params{{"item", std::string("apple")}, {"count", int64_t{3}}, {"ratio", 0.25}, {"first", true}}));
    EXPECT_EQ(recorder.Of(LocalGameAnalytics::kSdk, RecordKind::LevelUp)[0].params, (Params{{"level", int64_t{5}}}));
    // The card can be read from the SDK itself as well as being sent as a record.
    EXPECT_EQ(game.userCard().at("game_user_id"), "user-7");
}

TEST_F(Sdks, GameAnalyticsRefusesABadConfiguration) {
    struct Case {
        GameAnalyticsConfig config;
        const char* why;
    };
    const Case cases[] = {
        {{"not-a-guid", "1.0", "u", 1}, "app id"},
        {{"0f8fad5b-d9cb-469f-a165-70867728950", "1.0", "u", 1}, "app id one short"},
        {{kAppId, "1.0", "", 1}, "user id"},
    };
    // One instance goes through all the cases, so the last call also shows that a refused
    // configuration does not block a later good one.
    for (const auto& c : cases) {
        EXPECT_FALSE(game.Initialize(c.config)) << c.why;
        EXPECT_FALSE(game.isInitialized()) << c.why;
    }
    EXPECT_TRUE(game.Initialize({kAppId, "1.0", "u", 1}));
}

TEST_F(Sdks, PurchasesAreSentOnlyWithAutoTrackingAndTrackingOffSendsNothing) {
    Start();
    // Made before auto-tracking starts, so it is dropped rather than held back: it is still absent
    // after 2 s, when the second purchase has arrived.
    game.TrackPurchase({"gems_small", "t1", "EUR", 1.99});
    game.StartPurchaseAutoTracking();
    game.TrackPurchase({"gems_big", "t2", "EUR", 9.99});
    Seconds(2);
    EXPECT_EQ(Names(LocalGameAnalytics::kSdk, RecordKind::Purchase), (std::vector<std::string>{"gems_big"}));

    LocalGameAnalytics quiet(loop, clock, recorder, Fast());
    GameAnalyticsConfig off{kAppId, "1.0", "u", 1};
    off.trackingEnabled = false;
    // Initialize succeeds with tracking off; the setting silences events but is not an error.
    ASSERT_TRUE(quiet.Initialize(off));
    // The quiet instance delivers to the same recorder under the same SDK name, so the records of
    // the first half are removed before counting.
    recorder.Clear();
    quiet.TrackCustomEvent("hidden", {});
    Seconds(2);
    EXPECT_TRUE(recorder.Of(LocalGameAnalytics::kSdk, RecordKind::Event).empty());
}

TEST_F(Sdks, TelemetrySendsEventsPropertiesAndUserId) {
    // Telemetry takes calls without an Initialize. These three fill a batch, so they arrive within
    // 0.4 s, well before the 1 s flush.
    telemetry.SetUserId("user-7");
    telemetry.SetUserProperty("game_user_id", "user-7");
    telemetry.LogEvent("boot_step", {{"step", std::string("gate_start")}, {"t_ms", int64_t{12}}, {"mb_total", 1.5}});
    Seconds(0.4);
    ASSERT_EQ(recorder.records().size(), 3u) << "a full batch leaves without waiting for the interval";
    EXPECT_EQ(recorder.records()[0].kind, RecordKind::UserId);
    auto e = recorder.Of(LocalTelemetry::kSdk, RecordKind::Event).at(0);
    EXPECT_EQ(e.params, (Params{{"step", std::string("gate_start")}, {"t_ms", int64_t{12}}, {"mb_total", 1.5}}));
    EXPECT_EQ(telemetry.userProperties().at("game_user_id"), "user-7");
}

TEST_F(Sdks, OfflineQueuesAndReconnectFlushesEverything) {
    telemetry.faults().offline = true;
    for (int i = 0; i < 7; ++i) telemetry.LogEvent("e" + std::to_string(i), {});
    // Five flush intervals pass offline and the seven events stay queued, neither sent nor
    // dropped.
    Seconds(5);
    EXPECT_TRUE(recorder.records().empty());
    EXPECT_EQ(telemetry.dispatcher().queuedCount(), 7u);

    telemetry.faults().offline = false;
    // Three frames, far less than a flush interval: the seven events leave as batches of 3, 3 and
    // 1, so a reconnect also sends the batch that is not full. They are then in flight and no
    // longer counted as queued.
    Seconds(0.05);
    EXPECT_EQ(telemetry.dispatcher().queuedCount(), 0u) << "all batches leave on reconnect";
    Seconds(0.3);
    ASSERT_EQ(recorder.records().size(), 7u);
    EXPECT_EQ(recorder.records().front().name, "e0");
    EXPECT_EQ(recorder.records().back().name, "e6");
}

TEST_F(Sdks, FailedBatchesAreDroppedWithALoggedError) {
    telemetry.faults().failWithError = "HTTP 500";
    telemetry.LogEvent("lost", {});
    // Cleared after logging the event, so the lines read below come from the failed delivery.
    platform::Log::ClearRecent();
    // The flush at 1 s and the latency of 0.2 s both fit in these 2 s, so the batch has been sent
    // and has failed.
    Seconds(2);
    EXPECT_TRUE(recorder.records().empty());
    EXPECT_EQ(telemetry.dispatcher().queuedCount() + telemetry.dispatcher().inFlightCount(), 0u) << "dropped, not retried";
    auto lines = platform::Log::RecentLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("lost: HTTP 500"), std::string::npos) << lines.back();

    // Resets every fault at once. As only "kept" arrives afterwards, the failed event was not put
    // back in the queue.
    telemetry.faults() = {};
    telemetry.LogEvent("kept", {});
    Seconds(2);
    EXPECT_EQ(Names(LocalTelemetry::kSdk, RecordKind::Event), (std::vector<std::string>{"kept"}));
}

TEST_F(Sdks, SlowSwitchDelaysDeliveryAndFullQueuesDropTheOldest) {
    // Adds to the 200 ms latency rather than replacing it, giving 1.2 s in flight.
    telemetry.faults().slowMs = 1000;
    telemetry.LogEvent("a", {});
    Seconds(2.1);  // sent at 1 s, due at 2.2 s
    EXPECT_TRUE(recorder.records().empty());
    Seconds(0.2);
    EXPECT_EQ(recorder.records().size(), 1u);

    DispatchSettings tiny = Fast();
    tiny.maxQueue = 2;
    LocalTelemetry small(loop, clock, recorder, tiny);
    small.faults().offline = true;
    // With room for two, the third event pushes out "x", the oldest.
    for (const char* n : {"x", "y", "z"}) small.LogEvent(n, {});
    // Runs a frame while still offline, before the switch goes back.
    loop.Step(1);
    small.faults().offline = false;
    // Removes "a", which was delivered under the same SDK name and would otherwise appear in the
    // list below.
    recorder.Clear();
    // Two events are fewer than a batch of three and 0.5 s is shorter than the flush interval, so
    // it is the reconnect that sends them.
    Seconds(0.5);
    EXPECT_EQ(Names(LocalTelemetry::kSdk, RecordKind::Event), (std::vector<std::string>{"y", "z"}));
}

TEST_F(Sdks, DeliveredRecordsAreAppendedToTheFileAsJsonLines) {
    telemetry.LogEvent("one", {{"k", int64_t{1}}});
    telemetry.LogEvent("two", {});
    Seconds(2);
    auto text = platform::json::AtomicFile::Read(*recorder.file());
    ASSERT_TRUE(text);
    std::vector<nlohmann::json> lines;
    size_t start = 0;
    // Takes only text that ends in a newline as a line, so a record written without one would be
    // missing from the count.
    for (size_t nl; (nl = text->find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(nlohmann::json::parse(text->substr(start, nl - start)));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["sdk"], "telemetry");
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "one");
    // An int64_t is written with the type name "long", while its value stays a plain JSON number.
    EXPECT_EQ(lines[0]["params"][0], (nlohmann::json{{"key", "k"}, {"type", "long"}, {"value", 1}}));
    EXPECT_EQ(lines[1]["name"], "two");
}

TEST(DispatchSettings, ReadsOneSdksObject) {
    std::vector<std::string> problems;
    auto s = DispatchSettings::FromJson(nlohmann::json{{"batchSize", 5}, {"latencyMs", 10}}, "telemetry", &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(s.batchSize, 5u);
    EXPECT_EQ(s.latencyMs, 10);
    // The list of problems is shared with the first call, which left it empty, so the single entry
    // belongs to this one. The rejected 0 is replaced by the default batch size.
    auto bad = DispatchSettings::FromJson(nlohmann::json{{"batchSize", 0}}, "telemetry", &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "batchSize: must be at least 1");
    EXPECT_EQ(bad.batchSize, DispatchSettings{}.batchSize);
}

// Records in their file need not stay in memory for the whole session; the
// file keeps every one, in order.
TEST(AnalyticsRecorder, KeepsABoundedTailInMemoryOnceRecordsAreInTheFile) {
    testsupport::TempDir dir;
    // Far beyond the upper bound of twice the constant, and not a multiple of it, so the end does
    // not fall exactly on a full block.
    const size_t delivered = AnalyticsRecorder::kKeptAfterWriting * 5 + 7;
    AnalyticsRecorder withFile{dir / "events.jsonl"};
    AnalyticsRecorder inMemory;
    for (size_t i = 0; i < delivered; ++i) {
        AnalyticsRecord record;
        record.sdk = "test";
        record.kind = RecordKind::Event;
        record.name = "e" + std::to_string(i);
        withFile.Deliver(record);
        inMemory.Deliver(record);
    }
    EXPECT_EQ(inMemory.records().size(), delivered) << "without a file nothing is let go of";
    const auto& kept = withFile.records();
    EXPECT_GE(kept.size(), AnalyticsRecorder::kKeptAfterWriting);
    EXPECT_LE(kept.size(), 2 * AnalyticsRecorder::kKeptAfterWriting);
    EXPECT_EQ(kept.back().name, "e" + std::to_string(delivered - 1));
    // Whatever number is kept, it must be the newest ones without a gap: with 57 delivered and 17
    // kept, the first would be e40.
    EXPECT_EQ(kept.front().name, "e" + std::to_string(delivered - kept.size()));

    auto text = platform::json::AtomicFile::Read(dir / "events.jsonl");
    ASSERT_TRUE(text);
    size_t lines = 0, at = 0;
    for (size_t next; (next = text->find('\n', at)) != std::string::npos; at = next + 1) {
        const auto line = nlohmann::json::parse(text->substr(at, next - at));
        // Stops at the first mismatch, since one lost or doubled record would shift every line
        // after it.
        ASSERT_EQ(line["name"], "e" + std::to_string(lines));
        ++lines;
    }
    EXPECT_EQ(lines, delivered);
}

TEST(AnalyticsRecorder, TheFileTurnsOverAtItsLimitKeepingTheNewestRecords) {
    testsupport::TempDir dir;
    constexpr uintmax_t kLimit = 4096;
    AnalyticsRecorder recorder{dir / "events.jsonl", kLimit};
    constexpr int kDelivered = 1000;
    for (int i = 0; i < kDelivered; ++i) {
        AnalyticsRecord record;
        record.sdk = "test";
        record.name = "e" + std::to_string(i);
        recorder.Deliver(record);
    }
    // A missing file gives an empty list, which the ASSERTs below catch; a line cut off in the
    // middle makes parse throw and fails the test.
    const auto names = [](const std::filesystem::path& path) {
        std::vector<std::string> out;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line)["name"]);
        return out;
    };
    const auto current = names(dir / "events.jsonl"), previous = names(dir / "events.jsonl.1");
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(previous.empty());
    // The extra 200 bytes leave room for a line that crosses the limit.
    EXPECT_LE(std::filesystem::file_size(dir / "events.jsonl.1"), kLimit + 200);
    EXPECT_EQ(current.back(), "e" + std::to_string(kDelivered - 1));
    // The two files hold one unbroken run of the newest records.
    const int first = std::stoi(previous.front().substr(1));
    EXPECT_GT(first, 0) << "the oldest records are gone";
    // If the older file begins with e900, the two files together must hold 100 lines; a gap or a
    // repeat at the turnover would change the sum.
    EXPECT_EQ(previous.size() + current.size(), static_cast<size_t>(kDelivered - first));
}

TEST(AnalyticsRecorder, KeepsEveryRecordItCouldNotWrite) {
    testsupport::TempDir dir;
    // A folder where the file should be: every append fails.
    std::filesystem::create_directories(dir / "events.jsonl");
    AnalyticsRecorder recorder{dir / "events.jsonl"};
    // Three times the constant is more than the twice that may stay in memory once records are
    // written, so trimming unwritten records would show here.
    const size_t delivered = AnalyticsRecorder::kKeptAfterWriting * 3;
    for (size_t i = 0; i < delivered; ++i) {
        AnalyticsRecord record;
        record.sdk = "test";
        record.name = "e" + std::to_string(i);
        recorder.Deliver(record);
    }
    EXPECT_EQ(recorder.records().size(), delivered);
}

// A line is what the JSON library makes of the record as a sorted object,
// byte for byte, whatever its names and values hold.
TEST(AnalyticsRecorder, WritesEachLineAsTheJsonLibraryDumpsTheRecord) {
    // The expected line, built the slow way. The library's default object sorts its keys, so the
    // order is kind, name, params, sdk, timeMs whatever order they are given in.
    const auto libraryLine = [](const AnalyticsRecord& r) {
        nlohmann::json params = nlohmann::json::array();
        for (const auto& p : r.params) {
            nlohmann::json value;
            // Assigns the value as the type it holds, so a bool stays true or false and a string
            // gets quotes.
            std::visit([&](const auto& v) { value = v; }, p.value);
            params.push_back({{"key", p.key}, {"type", TypeName(p.value)}, {"value", value}});
        }
        const nlohmann::json j{{"sdk", r.sdk},
                               {"kind", ToString(r.kind)},
                               {"name", r.name},
                               {"timeMs", std::chrono::duration_cast<std::chrono::milliseconds>(r.time.time_since_epoch()).count()},
                               {"params", params}};
        // No indent keeps the record on one line, non-ASCII text stays as UTF-8, and broken UTF-8
        // becomes the replacement character instead of throwing.
        return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    const auto at = [](int64_t ms) { return platform::UtcTime(std::chrono::milliseconds(ms)); };
    struct Case {
        const char* what;
        AnalyticsRecord record;
    };
    // Picks the places where a hand-made writer could differ from the library: a newline in a name
    // has to be escaped or it would split the line, 2.0 keeps its decimal, not-a-number becomes
    // null, and a time before the epoch is negative.
    const Case cases[] = {
        {"no params", {"telemetry", RecordKind::UserId, "user-7", {}, at(0)}},
        {"every kind of value",
         {"game_analytics", RecordKind::Event, "order_claimed",
          {{"id", std::string("PlantItem3")}, {"count", int64_t{-12}}, {"share", 0.1}, {"big", 1e300}, {"first", true}, {"again", false}},
          at(1767052800123)}},
        {"quotes, slashes and control characters",
         {"game_analytics", RecordKind::Purchase, "say \"hi\"\\now\n", {{"tab\there", std::string("a\x01z/")}}, at(5)}},
        {"non-ASCII and broken UTF-8",
         {"telemetry", RecordKind::UserProperty, "caf\xc3\xa9 \xe2\x98\x95", {{"k", std::string("\xff\xfe bad \x7f")}}, at(-1)}},
        {"a level-up without a name", {"game_analytics", RecordKind::LevelUp, "", {{"level", int64_t{3}}}, at(42)}},
        {"a double that is whole and one that is not a number",
         {"game_analytics", RecordKind::Start, "s", {{"whole", 2.0}, {"nan", std::nan("")}}, at(7)}},
    };
    for (const Case& c : cases) EXPECT_EQ(AnalyticsRecorder::ToJsonLine(c.record), libraryLine(c.record)) << c.what;
}

// A file that cannot be written for a while takes the records again once it can.
TEST(AnalyticsRecorder, AppendsAgainOnceTheFileCanBeWritten) {
    testsupport::TempDir dir;
    const auto file = dir / "events.jsonl";
    // A folder under the file's name makes the first append fail.
    std::filesystem::create_directories(file);
    AnalyticsRecorder recorder{file};
    const auto deliver = [&recorder](const std::string& name) {
        AnalyticsRecord record;
        record.sdk = "test";
        record.name = name;
        recorder.Deliver(record);
    };
    deliver("lost");
    // Removes the folder, which works because it is empty, and frees the name. The recorder is not
    // told; the next Deliver simply has to succeed.
    std::filesystem::remove(file);
    deliver("first");
    deliver("second");
    const auto text = platform::json::AtomicFile::Read(file);
    ASSERT_TRUE(text);
    // Two lines, so the record that failed is not written late.
    EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), 2);
    EXPECT_NE(text->find(R"("name":"first")"), std::string::npos);
    EXPECT_LT(text->find(R"("name":"first")"), text->find(R"("name":"second")"));
}
