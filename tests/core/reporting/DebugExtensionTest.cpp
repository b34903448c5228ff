/*
 * Checks that reports made through DebugExtension reach both the log and the installed crash
 * reporter, and that repeats, log formats and forgotten tasks come out as expected. The fixture
 * installs a LocalCrashReporter, the tests call the static functions, and the assertions read the
 * reporter's list and the lines a LogLines sink collected. The installed reporter and the repeat
 * counts are static state that outlives a test, so the fixture's destructor resets both.
 */
#include "LogLines.h"

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/crash/LocalCrashReporter.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/CompletionSource.h"
#include "support/TempDir.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/RepeatedReports.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts::Core;
using platform::LogLevel;

// Stands for game code that reports: it must be the first frame of the
// report's stack. Not inlined and not static, so the stack can name it.
__attribute__((noinline)) void FeatureThatReportsAMissingConfig() {
    DebugExtension::ReportErrorAsException("StarlightCupConfig is missing: no cup");
    asm volatile(""); // keeps the call from becoming a tail call
}

namespace {

class DebugExtensionTest : public ::testing::Test {
protected:
    DebugExtensionTest() {
        // The members declared below are already built when this body runs, so the clock and the
        // directory can be handed over here.
        reporter = std::make_shared<platform::crash::LocalCrashReporter>(clock, dir.path());
        DebugExtension::SetCrashReporter(reporter);
    }
    ~DebugExtensionTest() override {
        // Without these two calls a later test would still report into this reporter, or find a
        // kind it uses already past its limit and summarised.
        DebugExtension::SetCrashReporter(nullptr);
        RepeatedReports::Reset();
    }

    // Members are destroyed in reverse order, so the fixture lets go of the reporter before the
    // clock and the directory it was built from.
    testsupport::TempDir dir;
    platform::ManualClock clock;
    platform::FrameLoop loop;
    std::shared_ptr<platform::crash::LocalCrashReporter> reporter;
};

TEST_F(DebugExtensionTest, ReportedErrorIsLoggedUnchangedAndCarriesTheCallersStack) {
    LogLines log;
    FeatureThatReportsAMissingConfig();

    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].first, LogLevel::Error);
    EXPECT_EQ(log.lines()[0].second, "StarlightCupConfig is missing: no cup");

    ASSERT_EQ(reporter->reports().size(), 1u);
    const auto& report = reporter->reports()[0];
    EXPECT_FALSE(report.fatal);
    EXPECT_EQ(report.message, "StarlightCupConfig is missing: no cup");
    // With no line break in the stack, find gives npos and substr takes the whole text, so a stack
    // of one frame works too.
    const std::string firstLine = report.stack.substr(0, report.stack.find('\n'));
    EXPECT_NE(firstLine.find("FeatureThatReportsAMissingConfig"), std::string::npos) << report.stack;
    // The whole stack is searched, not only its first line: a reporting frame further down fails
    // as well.
    EXPECT_EQ(report.stack.find("DebugExtension"), std::string::npos) << report.stack;
}

TEST_F(DebugExtensionTest, ReportExceptionSendsTheExceptionTypeAndMessage) {
    LogLines log;
    DebugExtension::ReportException(std::out_of_range("slot 29 of 28"));
    ASSERT_EQ(reporter->reports().size(), 1u);
    EXPECT_EQ(reporter->reports()[0].type, "std::out_of_range");
    EXPECT_EQ(reporter->reports()[0].message, "slot 29 of 28");
    ASSERT_EQ(log.lines().size(), 1u);
    // rfind with position 0 can match only at the start, so a result of 0 means the line begins
    // with this text. Whatever follows it is left open.
    EXPECT_EQ(log.lines()[0].second.rfind("std::out_of_range: slot 29 of 28", 0), 0u);
}

TEST_F(DebugExtensionTest, ReportingWithoutACrashReporterOnlyLogs) {
    // Only the installed reporter is removed. The fixture still holds its own pointer, so the test
    // can look into it afterwards and see that nothing arrived.
    DebugExtension::SetCrashReporter(nullptr);
    LogLines log;
    EXPECT_NO_THROW(DebugExtension::ReportErrorAsException("no reporter yet"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(reporter->reports().empty());
}

TEST_F(DebugExtensionTest, RepeatedReportsOfOneKindAreCountedAndSummarisedAfterTheFirstFew) {
    LogLines log;
    constexpr int kBadRecords = 20000;
    for (int i = 0; i < kBadRecords; ++i) {
        // The index makes every text different, yet all 20000 must count as one kind: the grouping
        // may not depend on the digits.
        DebugExtension::ReportErrorAsException("[RewardService] Saved promise promisesData[" + std::to_string(i) +
                                               "] dropped: uid: missing or not text");
        // Mixes in a second kind, 20 reports in all (i = 0, 1000, ... 19000), to show that each
        // kind has its own count.
        if (i % 1000 == 0) DebugExtension::ReportException(std::out_of_range("slot " + std::to_string(i) + " of 28"));
    }
    DebugExtension::ReportErrorAsException("StarlightCupConfig is missing: no cup");

    // Counts the lines that have both the level and the text; the comparison yields 0 or 1, which
    // is added to n.
    auto linesWith = [&](LogLevel level, std::string_view text) {
        int n = 0;
        for (const auto& [lineLevel, line] : log.lines()) n += lineLevel == level && line.find(text) != std::string::npos;
        return n;
    };
    const int inFull = RepeatedReports::kInFull;
    EXPECT_EQ(linesWith(LogLevel::Error, "dropped: uid: missing"), inFull);
    EXPECT_EQ(linesWith(LogLevel::Error, "std::out_of_range: slot"), inFull) << "exceptions are counted by type and text";
    EXPECT_EQ(linesWith(LogLevel::Error, "StarlightCupConfig is missing"), 1) << "another kind still goes out";
    // The first report over the limit gives this notice and is quoted in it. Index 5 is the sixth
    // report, so the text holds only while kInFull is 5.
    EXPECT_EQ(linesWith(LogLevel::Warning, "further reports like this are counted, not repeated: [RewardService] Saved "
                                           "promise promisesData[5] dropped"), 1);
    const int counted = kBadRecords - inFull;
    // Progress lines come at powers of ten of the counted reports. 20000 - 5 = 19995 are counted,
    // so 10000 is the last step reached.
    for (int n : {10, 100, 1000, 10000})
        EXPECT_EQ(linesWith(LogLevel::Warning, std::to_string(n) + " more reports like this so far: [RewardService]"), 1) << n;
    EXPECT_EQ(linesWith(LogLevel::Warning, std::to_string(counted) + " more reports"), 0) << "no line per report";
    // Two kinds with 5 full reports each and the single config report make 11.
    ASSERT_EQ(reporter->reports().size(), size_t(2 * inFull + 1)) << "the crash reporter gets the full reports only";

    RepeatedReports::Reset();
    DebugExtension::ReportErrorAsException("[RewardService] Saved promise promisesData[0] dropped: uid: missing or not text");
    // The log was not cleared, so the one report after the reset adds to the 5 lines from before.
    EXPECT_EQ(linesWith(LogLevel::Error, "dropped: uid: missing"), inFull + 1) << "after a reset the kind goes out again";
}

TEST_F(DebugExtensionTest, LogWritersStampTheFrameAndKeepTheirForms) {
    // Twelve frames pass before the first line is written, which gives the 12 in the expected
    // stamps.
    loop.Step(12);
    LogLines log;
    const platform::Color cyan{0, 1, 1, 1};
    DebugExtension::LogQuiet("BootGate", cyan, "waiting for identity");
    DebugExtension::Log("plain");
    DebugExtension::Log("tinted", "red");
    // 0.5 * 255 = 127.5 is rounded up to 128, hex 80, and the alpha of 0.2 is left out: #FF8000.
    DebugExtension::Log("Shop", platform::Color{1, 0.5f, 0, 0.2f}, "opened");
    DebugExtension::LogImportant("big");
    DebugExtension::LogError("broken");

    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Info, "[F:12] <b><color=#00FFFF>[BootGate]</color></b> waiting for identity"},
        {LogLevel::Info, "[F:12] plain"},
        {LogLevel::Info, "[F:12] <color=red>tinted</color>"},
        {LogLevel::Info, "[F:12] <b><color=#FF8000>[Shop]</color></b> opened"},
        {LogLevel::Info, "[F:12] <color=orange><b>big</b></color>"},
        {LogLevel::Error, "<color=cyan>[Frame:12]</color> broken"},
    };
    // Compares the whole list, so a missing, extra or reordered line fails as well as a wrong text
    // or level.
    EXPECT_EQ(log.lines(), expected);
}

TEST_F(DebugExtensionTest, ForgetWithReportReportsFailuresAndOnlyOptedInCancellations) {
    task::CompletionSource<int> failing, cancelled, cancelledReported, succeeding;
    DebugExtension::ForgetWithReport(failing.task());
    DebugExtension::ForgetWithReport(cancelled.task());
    DebugExtension::ForgetWithReport(cancelledReported.task(), true);
    DebugExtension::ForgetWithReport(succeeding.task());
    // All four tasks are still pending here: handing one over must not report anything by itself.
    EXPECT_TRUE(reporter->reports().empty());

    succeeding.TrySetResult(1);
    task::CancellationTokenSource cts;
    cts.Cancel();
    cancelled.TrySetCanceled(cts.Token());
    // One task has succeeded and one was cancelled without the opt-in flag, and neither may leave
    // a report.
    EXPECT_TRUE(reporter->reports().empty());

    failing.TrySetException(std::make_exception_ptr(std::runtime_error("download broke")));
    // Completed after the failing task, so its report is the second one. No frame is run in
    // between: the reports are there as soon as the sources complete.
    cancelledReported.TrySetCanceled(cts.Token());
    ASSERT_EQ(reporter->reports().size(), 2u);
    EXPECT_EQ(reporter->reports()[0].message, "download broke");
    EXPECT_EQ(reporter->reports()[1].type, "task::OperationCanceledException");
}

TEST_F(DebugExtensionTest, ForgetWithReportOfAnAlreadyFaultedTaskReportsAtOnce) {
    task::CompletionSource<void> done;
    // The failure is set before the task is handed over, so there is no later completion that
    // could trigger the report.
    done.TrySetException(std::make_exception_ptr(std::logic_error("early")));
    DebugExtension::ForgetWithReport(done.task());
    ASSERT_EQ(reporter->reports().size(), 1u);
    EXPECT_EQ(reporter->reports()[0].message, "early");
}

} // namespace
