/*
 * Checks the log that turns boot progress into "boot_step" events and passes them to a callback.
 * Events are queued until MarkReady and go straight out afterwards, while Finish ends further
 * reporting. The log keeps state between calls, such as the pass number, network state, current
 * stage and the marks already reported, and this state shapes later events. Tests collect the
 * events in a vector and read their parameters by key.
 */
#include "core/boot/BootStepLog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Orchardy::Scripts::Core::BootStepLog;
using platform::analytics_sdk::TelemetryValue;

namespace {

struct Event {
    std::string name;
    BootStepLog::Params params;

    // Returns the value of the first matching key, or nothing, which lets tests assert that a
    // parameter was left out.
    std::optional<TelemetryValue> Get(const std::string& key) const {
        for (const auto& p : params)
            if (p.key == key) return p.value;
        return std::nullopt;
    }
    // This getter and the two below need the key to be present, as they dereference the optional
    // unchecked. std::get throws if the stored type differs, so they also pin the parameter's
    // type.
    int64_t Int(const std::string& key) const { return std::get<int64_t>(*Get(key)); }
    std::string Text(const std::string& key) const { return std::get<std::string>(*Get(key)); }
    double Double(const std::string& key) const { return std::get<double>(*Get(key)); }
};

class BootStepLogTest : public ::testing::Test {
protected:
    // The callback copies name and parameters because it receives only a view and a reference. It
    // captures the fixture, so the log must not outlive the test.
    BootStepLog MakeLog(int64_t launch = 3) {
        return BootStepLog(launch, [this](std::string_view name, const BootStepLog::Params& params) {
            events.push_back({std::string(name), params});
        });
    }
    // Filled in the order of handing out, which for queued events is later than the order of
    // reporting calls.
    std::vector<Event> events;
};

TEST_F(BootStepLogTest, EveryEventCarriesStepTimeLaunchPassAndNetwork) {
    BootStepLog log = MakeLog(3);
    log.MarkReady();
    // Network state is remembered and stamped on later events as 1 or 0, so it has to be set
    // before Report.
    log.SetOnline(true);
    log.Report(120, BootStepLog::GATE_START);
    log.NextPass();
    log.SetOnline(false);
    log.Report(450, BootStepLog::RETRY);

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "boot_step");
    std::vector<std::string> keys;
    for (const auto& p : events[0].params) keys.push_back(p.key);
    // An event without optional values has exactly these five parameters, in this order.
    EXPECT_EQ(keys, (std::vector<std::string>{"step", "t_ms", "launch", "pass", "online"}));
    EXPECT_EQ(events[0].Text("step"), "gate_start");
    EXPECT_EQ(events[0].Int("t_ms"), 120);
    EXPECT_EQ(events[0].Int("launch"), 3);
    EXPECT_EQ(events[0].Int("pass"), 1);
    EXPECT_EQ(events[0].Int("online"), 1);
    // Passes count from 1, so a single NextPass gives 2.
    EXPECT_EQ(events[1].Int("pass"), 2);
    EXPECT_EQ(events[1].Int("online"), 0);
}

TEST_F(BootStepLogTest, DoneStepsMeasureTheStageAndOptionalValuesAppearOnlyWhenGiven) {
    BootStepLog log = MakeLog();
    log.MarkReady();
    // Stage time is measured from this 1000: the event at 4000 gets step_ms 3000 and the one at
    // 4100 gets 3100, because reporting does not restart the stage.
    log.SetStage(BootStepLog::STAGE_CONTENT, 1000);
    log.Report(4000, BootStepLog::CONTENT_DONE, "downloaded", 2500, 3 * 1048576);
    log.Report(4100, BootStepLog::CONTENT_DONE, "cached");
    // A focus time of 99 is given but must not appear, since this is not a done step.
    log.Report(4200, BootStepLog::FAILURE_SHOWN, std::nullopt, 99, -1, "offline");

    EXPECT_EQ(events[0].Text("result"), "downloaded");
    EXPECT_EQ(events[0].Int("step_ms"), 3000);
    EXPECT_EQ(events[0].Int("focus_ms"), 2500);
    EXPECT_DOUBLE_EQ(events[0].Double("mb_total"), 3.0);

    EXPECT_EQ(events[1].Int("step_ms"), 3100);
    EXPECT_FALSE(events[1].Get("focus_ms")) << "no focus time was measured";
    EXPECT_FALSE(events[1].Get("mb_total"));

    EXPECT_FALSE(events[2].Get("step_ms")) << "only *_done steps carry the stage time";
    EXPECT_FALSE(events[2].Get("focus_ms"));
    EXPECT_FALSE(events[2].Get("result"));
    EXPECT_EQ(events[2].Text("reason"), "offline");
}

TEST_F(BootStepLogTest, ContentQuartersAreReportedOncePerPassEvenInOneJump) {
    BootStepLog log = MakeLog();
    log.MarkReady();
    const int64_t total = 10 * 1048576;
    log.ReportContentProgress(10, 0, total);
    // One jump from 0 to the full size crosses 25, 50 and 75 percent together, giving three events
    // that all show 10.0 MB done. Reaching 100 percent adds none.
    log.ReportContentProgress(20, total, total);
    log.ReportContentProgress(30, total, total);
    ASSERT_EQ(events.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].Text("step"), "content_progress");
        EXPECT_EQ(events[i].Int("pct"), std::vector<int64_t>({25, 50, 75})[i]);
        EXPECT_DOUBLE_EQ(events[i].Double("mb_done"), 10.0);
        EXPECT_DOUBLE_EQ(events[i].Double("mb_total"), 10.0);
    }

    // A new pass forgets the reported quarters, so half of the total reports 25 and 50 again.
    log.NextPass();
    log.ReportContentProgress(40, total / 2, total);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[3].Int("pct"), 25);
    EXPECT_EQ(events[4].Int("pct"), 50);
    EXPECT_EQ(events[4].Int("pass"), 2);

    // A total of zero gives no percentage to compute, so the call must return without an event.
    log.ReportContentProgress(50, 5, 0);
    EXPECT_EQ(events.size(), 5u) << "an unknown total reports nothing";
}

TEST_F(BootStepLogTest, LoopWaitMarksAreReportedOnceEachWithPendingNamesCut) {
    BootStepLog log = MakeLog();
    log.MarkReady();
    int asked = 0;
    const std::string longNames(130, 'x');
    const auto pending = [&] {
        ++asked;
        return longNames;
    };
    // The second argument is the time waited, and the first mark lies at 10000 ms, so 9999 is one
    // short.
    log.ReportLoopTick(0, 9999, pending);
    EXPECT_EQ(asked, 0) << "names are built only when a mark is due";
    log.ReportLoopTick(0, 10000, pending);
    log.ReportLoopTick(0, 15000, pending);
    log.ReportLoopTick(0, 85000, pending); // crosses 20, 40 and 80 s at once
    // The mark at 80 s is the last one; waiting longer adds no event.
    log.ReportLoopTick(0, 200000, pending);

    // One event at 10 s plus three from the jump to 85 s.
    ASSERT_EQ(events.size(), 4u);
    for (const Event& e : events) {
        EXPECT_EQ(e.Text("step"), "loop_wait");
        // The 130 characters of names are cut to the first 100.
        EXPECT_EQ(e.Text("pending"), std::string(100, 'x'));
    }
    // The names are built once per tick with a due mark, so the three events of the jump share one
    // call.
    EXPECT_EQ(asked, 2);
}

TEST_F(BootStepLogTest, ForegroundFollowsOnlyABackgroundWhichNamesTheStage) {
    BootStepLog log = MakeLog();
    log.MarkReady();
    // A return to the foreground without an earlier pause is ignored, as is the second return
    // further down.
    log.ReportPause(0, false);
    EXPECT_TRUE(events.empty());
    log.SetStage(BootStepLog::STAGE_IDENTITY, 5);
    log.ReportPause(10, true);
    log.ReportPause(20, false);
    log.ReportPause(30, false);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Text("step"), "background");
    EXPECT_EQ(events[0].Text("result"), "identity");
    EXPECT_EQ(events[1].Text("step"), "foreground");
}

TEST_F(BootStepLogTest, EventsWaitForReadinessAndTheOverflowIsCountedOnTheFirstHandedOut) {
    BootStepLog log = MakeLog();
    // The queue holds 64 events, so the last two, with times 64 and 65, are discarded and the
    // oldest are kept.
    for (int i = 0; i < 66; ++i) log.Report(i, BootStepLog::LOOP_START);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(log.queuedCount(), 64u);

    log.MarkReady();
    ASSERT_EQ(events.size(), 64u);
    EXPECT_EQ(events[0].Int("t_ms"), 0) << "queued events go out in order";
    // The count of lost events travels on the first event handed out and is not repeated on the
    // next.
    EXPECT_EQ(events[0].Int("dropped"), 2);
    EXPECT_FALSE(events[1].Get("dropped"));
    EXPECT_EQ(events[63].Int("t_ms"), 63);

    // The queue was emptied by the first call, so a second one must not send anything twice.
    log.MarkReady();
    EXPECT_EQ(events.size(), 64u);
}

TEST_F(BootStepLogTest, NothingIsReportedOnceFinished) {
    BootStepLog log = MakeLog();
    log.Report(0, BootStepLog::LOOP_DONE);
    // Finishing blocks new reports but keeps the queue, so the later MarkReady still delivers
    // loop_done.
    log.Finish();
    log.Report(1, BootStepLog::RETRY);
    log.ReportContentProgress(2, 10, 10);
    log.ReportLoopTick(3, 90000, [] { return std::string("X"); });
    log.ReportPause(4, true);
    log.MarkReady();
    ASSERT_EQ(events.size(), 1u) << "only what was queued before finishing";
    EXPECT_EQ(events[0].Text("step"), "loop_done");
}

TEST(BootStepLogStatics, CloudResultTakesTheLastOutcomeWord) {
    // Outcomes are entries separated by semicolons, each with an optional detail after a colon.
    // "other-player:a1;foreign-owner:b2" is reduced to its last entry and then to the word
    // "foreign-owner"; an empty outcome becomes "none".
    const std::pair<const char*, const char*> cases[] = {
        {"", "none"},
        {"restored", "restored"},
        {"foreign-owner:b2", "foreign-owner"},
        {"other-player:a1;foreign-owner:b2", "foreign-owner"},
        {"other-player:a1;kept", "kept"},
        {"refused-format:7", "refused-format"},
    };
    for (const auto& [outcome, expected] : cases) EXPECT_EQ(BootStepLog::CloudResult(outcome), expected) << outcome;
}

TEST(BootStepLogStatics, MegabytesRoundToOneDecimalHalvesToEven) {
    // 0.25 and 0.75 are exact in binary, so both are true ties. The even digit wins, giving 0.2
    // and 0.8; rounding halves upwards would give 0.3 here.
    EXPECT_DOUBLE_EQ(BootStepLog::Megabytes(262144), 0.2);  // 0.25
    EXPECT_DOUBLE_EQ(BootStepLog::Megabytes(786432), 0.8);  // 0.75
    EXPECT_DOUBLE_EQ(BootStepLog::Megabytes(1572864), 1.5); // exact
    EXPECT_DOUBLE_EQ(BootStepLog::Megabytes(0), 0.0);
}

} // namespace
