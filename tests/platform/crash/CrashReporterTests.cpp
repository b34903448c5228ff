/*
 * Checks crash reports from recording to reading back, and the stack traces that can go into them.
 * The reporter gathers a user id, keys and log lines as context, copies them into each report, and
 * stores it as one JSON line in a file, which ReadFile turns back into reports. Secrets registered
 * with Log are masked on the way, and reports that can't be written wait in memory for Flush. The
 * stack tests capture from small functions that are kept out of line, so that their frames can be
 * found by name.
 */
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/crash/LocalCrashReporter.h"
#include "platform/crash/StackTrace.h"
#include "platform/json/AtomicFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <execinfo.h>
#include <malloc.h>
#include <nlohmann/json.hpp>

using namespace platform::crash;

namespace {

struct Crash : ::testing::Test {
    testsupport::TempDir dir;
    // Time moves only when a test advances it, so differences between reports are exact.
    platform::ManualClock clock{platform::UtcTime(std::chrono::hours(500000))};
    // Small limits that tests can reach: 3 log lines, 2 custom keys and 1000 characters of text.
    // The clock and the directory are declared first because the reporter is built from them.
    LocalCrashReporter reporter{clock, dir / "data", CrashSettings{3, 2, 1000}};
    // Secrets are shared by the whole process and would mask text in later tests.
    void TearDown() override { platform::Log::ClearSecrets(); }
};

} // namespace

TEST_F(Crash, ReportCarriesTheContextOfItsMomentAndIsStoredAsAJsonLine) {
    reporter.SetUserId("player-1");
    reporter.SetCustomKey("scene", "Merge");
    reporter.Log("opened shop");
    reporter.RecordException("ReportedError", "missing config", "frame a\nframe b");
    // Changed after the first report, which must keep the old value; a report that looked the keys
    // up later would say "Tower" twice.
    reporter.SetCustomKey("scene", "Tower");
    clock.Advance(std::chrono::seconds(5));
    reporter.RecordException("std::runtime_error", "second", "");

    auto stored = LocalCrashReporter::ReadFile(reporter.filePath());
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].message, "missing config");
    EXPECT_EQ(stored[0].stack, "frame a\nframe b");
    EXPECT_EQ(stored[0].userId, "player-1");
    EXPECT_EQ(stored[0].keys.at("scene"), "Merge") << "keys as they were when it was recorded";
    EXPECT_EQ(stored[0].logs, (std::vector<std::string>{"opened shop"}));
    EXPECT_FALSE(stored[0].fatal);
    EXPECT_EQ(stored[1].keys.at("scene"), "Tower");
    EXPECT_EQ(stored[1].time - stored[0].time, std::chrono::seconds(5));
    EXPECT_NE(stored[0].id, stored[1].id);

    // A second reporter on the same folder stands for the next run and must add to the file, not
    // start it afresh.
    LocalCrashReporter nextRun(clock, dir / "data");
    nextRun.RecordException("E", "third", "");
    EXPECT_EQ(LocalCrashReporter::ReadFile(reporter.filePath()).size(), 3u) << "reports accumulate across runs";
}

TEST_F(Crash, RegisteredSecretsNeverReachAReport) {
    const std::string token = "tok_9f8e7d6c5b4a";
    platform::Log::AddSecret(token);
    reporter.SetCustomKey("auth", "Bearer " + token);
    reporter.Log("signed in with " + token);
    // By now the token has gone in through a key, a log line, the message and the stack, so each
    // way into a report is covered.
    reporter.RecordException("E", "request failed for " + token, "at Send(" + token + ")");

    std::string file = *platform::json::AtomicFile::Read(reporter.filePath());
    EXPECT_EQ(file.find(token), std::string::npos) << file;
    EXPECT_NE(file.find("***"), std::string::npos);
    // The copy in memory is checked as well as the file, since masking only while writing would
    // leave the secret here.
    const CrashReport& r = reporter.reports().back();
    for (const std::string& text : {r.message, r.stack, r.keys.at("auth"), r.logs.back()})
        EXPECT_EQ(text.find(token), std::string::npos) << text;
}

TEST_F(Crash, LogsAndKeysAreBounded) {
    for (int i = 0; i < 5; ++i) reporter.Log("line " + std::to_string(i));
    reporter.SetCustomKey("a", "1");
    reporter.SetCustomKey("b", "2");
    reporter.SetCustomKey("c", "3");
    // With two keys already held, "c" was turned away and nothing was pushed out for it. A key
    // that is already present can still be given a new value.
    reporter.SetCustomKey("a", "changed");
    reporter.RecordException("E", std::string(5000, 'x'), "");
    const CrashReport& r = reporter.reports().back();
    EXPECT_EQ(r.logs, (std::vector<std::string>{"line 2", "line 3", "line 4"})) << "the most recent lines";
    EXPECT_EQ(r.keys, (std::map<std::string, std::string>{{"a", "changed"}, {"b", "2"}}));
    EXPECT_EQ(r.message.size(), 1000u);
}

TEST_F(Crash, UncaughtExceptionsAreFatalOnlyWhenAskedFor) {
    reporter.RecordUncaughtException("E", "one", "");
    // The setting applies from here on: the report already recorded stays non-fatal.
    reporter.SetReportUncaughtExceptionsAsFatal(true);
    reporter.RecordUncaughtException("E", "two", "");
    reporter.RecordException("E", "three", "");
    ASSERT_EQ(reporter.reports().size(), 3u);
    EXPECT_FALSE(reporter.reports()[0].fatal);
    EXPECT_TRUE(reporter.reports()[1].fatal);
    EXPECT_FALSE(reporter.reports()[2].fatal) << "a caught exception is never fatal";
}

TEST_F(Crash, FailedWritesKeepReportsUntilStorageWorksAgain) {
    reporter.faults().failWrites = true;
    reporter.RecordException("E", "one", "");
    reporter.RecordException("E", "two", "");
    // Both reports are counted as waiting, and nothing has reached the file.
    EXPECT_EQ(reporter.unwrittenCount(), 2u);
    EXPECT_TRUE(LocalCrashReporter::ReadFile(reporter.filePath()).empty());
    EXPECT_FALSE(reporter.Flush());

    reporter.faults().failWrites = false;
    // Flush writes the waiting reports in the order they were recorded, so "one" comes first.
    EXPECT_TRUE(reporter.Flush());
    auto stored = LocalCrashReporter::ReadFile(reporter.filePath());
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].message, "one");
    EXPECT_EQ(reporter.unwrittenCount(), 0u);
}

TEST(CrashFile, SkipsLinesThatAreNotReports) {
    testsupport::TempDir dir;
    auto path = dir / "r.jsonl";
    // The first line is not JSON and the second has an id but none of the other fields. The third
    // lacks a stack and a user id and is still accepted, so those two are optional.
    ASSERT_TRUE(platform::json::AtomicFile::Write(
        path, "not json\n{\"id\":\"1\"}\n{\"id\":\"2\",\"timeMs\":1,\"fatal\":false,\"type\":\"E\",\"message\":\"ok\"}\n"));
    auto reports = LocalCrashReporter::ReadFile(path);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "ok");
}

// External linkage, so the frame has a name in the executable's symbols.
[[gnu::noinline]] std::string CrashTestCaptureHere() { return StackTrace::Capture(); }

TEST(StackTrace, StartsAtTheCaller) {
    std::string stack = CrashTestCaptureHere();
    ASSERT_FALSE(stack.empty());
    EXPECT_NE(stack.substr(0, stack.find('\n')).find("CrashTestCaptureHere"), std::string::npos)
        << "the first line is the caller, demangled: " << stack;
    EXPECT_EQ(stack.find("StackTrace::Capture"), std::string::npos) << "the capture itself is left out";
    // At least two line breaks, so the trace goes on past the first caller.
    EXPECT_GT(std::count(stack.begin(), stack.end(), '\n'), 1);
}

namespace {
// Internal linkage: no dynamic table could name it; the symbol table does.
[[gnu::noinline]] std::string CaptureInAFunctionOfThisFileOnly() {
    std::string stack = StackTrace::Capture();
    asm volatile("" ::: "memory"); // keeps the call from becoming a tail call
    return stack;
}
} // namespace

TEST(StackTrace, NamesFramesTheExecutableDoesNotExport) {
    const std::string stack = CaptureInAFunctionOfThisFileOnly();
    EXPECT_NE(stack.substr(0, stack.find('\n')).find("CaptureInAFunctionOfThisFileOnly"), std::string::npos) << stack;
    EXPECT_NE(stack.find("NamesFramesTheExecutableDoesNotExport"), std::string::npos) << "the test body, a member of a local class";
}

// The heap in use, as the allocator counts it.
size_t HeapInUse() {
    const struct mallinfo2 heap = ::mallinfo2();
    // Large blocks with pages of their own are counted apart from the rest, so both figures are
    // needed for a big table to show.
    return heap.uordblks + heap.hblkhd;
}

TEST(StackTrace, KeepsNothingOfTheSymbolTablesItReadOnceItReturns) {
    // A first backtrace loads the unwinder's library; that is the process's, not the capture's.
    void* warm[8];
    ::backtrace(warm, 8);
    const size_t before = HeapInUse();
    const std::string stack = CaptureInAFunctionOfThisFileOnly();
    const size_t after = HeapInUse();
    ASSERT_NE(stack.find("CaptureInAFunctionOfThisFileOnly"), std::string::npos) << "the symbol table was read: " << stack;
    // The returned text is still held, and rightly, so its capacity is taken off. The sum is
    // signed because the heap may also have shrunk.
    const long long kept = static_cast<long long>(after) - static_cast<long long>(before) - static_cast<long long>(stack.capacity());
    // A table of this small program's functions kept with their names held about 260 KB.
    EXPECT_LT(kept, 16 * 1024) << "bytes still held after the capture";
}

TEST_F(Crash, AReportedErrorRepeatedAllRunKeepsOnlyTheNewestReportsInMemory) {
    const std::string stack(4000, 's');
    // Forty more than are kept: reports 0 to 39 leave memory, so the oldest one left is "report
    // 40", while the file still has them all.
    const size_t count = LocalCrashReporter::kKeptReports + 40;
    for (size_t i = 0; i < count; ++i) reporter.RecordException("E", "report " + std::to_string(i), stack);
    ASSERT_EQ(reporter.reports().size(), LocalCrashReporter::kKeptReports);
    EXPECT_EQ(reporter.reports().front().message, "report 40");
    EXPECT_EQ(reporter.reports().back().message, "report " + std::to_string(count - 1));
    EXPECT_EQ(LocalCrashReporter::ReadFile(reporter.filePath()).size(), count) << "under its size limit the file keeps every report";
}
