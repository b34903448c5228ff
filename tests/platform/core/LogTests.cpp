/*
 * Checks how log lines are filtered, formatted and masked, reading them back from a sink, from the
 * ring of recent lines and from a file. The state of Log is shared by the whole process, so the
 * fixture clears it before each test and afterwards restores the level and the console output for
 * the tests that follow.
 */
#include "platform/core/Log.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using platform::Log;
using platform::LogLevel;

namespace {
struct CapturingSink : platform::ILogSink {
    std::vector<std::string> lines;
    // The view is copied into a string, as the text it points to need not outlive the call.
    void Write(LogLevel, std::string_view line) override { lines.emplace_back(line); }
};

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        Log::ClearRecent();
        Log::ClearSecrets();
        Log::SetMinLevel(LogLevel::Trace);
        sink = std::make_shared<CapturingSink>();
        Log::AddSink(sink);
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        // Also covers a test that stopped at a failed assertion before closing its file.
        Log::CloseFile();
        Log::ClearSecrets();
        Log::SetMinLevel(LogLevel::Info);
        Log::SetStderrEnabled(true);
    }
    std::shared_ptr<CapturingSink> sink;
};
} // namespace

TEST_F(LogTest, FormatsLevelAndMessage) {
    Log::Warning("[Tag] {} of {}", 3, "four");
    ASSERT_EQ(sink->lines.size(), 1u);
    EXPECT_NE(sink->lines[0].find("[W] [Tag] 3 of four"), std::string::npos);
}

TEST_F(LogTest, DropsLinesBelowMinimumLevel) {
    Log::SetMinLevel(LogLevel::Warning);
    Log::Info("quiet");
    Log::Error("loud");
    ASSERT_EQ(sink->lines.size(), 1u);
    EXPECT_NE(sink->lines[0].find("loud"), std::string::npos);
}

TEST_F(LogTest, RingKeepsTheMostRecentLines) {
    for (size_t i = 0; i < Log::kRingCapacity + 7; ++i) Log::Info("line {}", i);
    auto all = Log::RecentLines();
    ASSERT_EQ(all.size(), Log::kRingCapacity);
    EXPECT_NE(all.front().find("line 7"), std::string::npos);
    auto last2 = Log::RecentLines(2);
    ASSERT_EQ(last2.size(), 2u);
    EXPECT_NE(last2[1].find("line " + std::to_string(Log::kRingCapacity + 6)), std::string::npos);
}

TEST_F(LogTest, SecretsNeverReachAnySink) {
    testsupport::TempDir dir;
    ASSERT_TRUE(Log::OpenFile(dir / "log.txt"));
    Log::AddSecret("tok");                 // too short to mask safely
    Log::AddSecret("eyJhbGciOi.secret");
    // Registered after the shorter secret on purpose. Masking the shorter one first would leave
    // "***.longer" in the text.
    Log::AddSecret("eyJhbGciOi.secret.longer"); // contains the other; masked whole
    Log::Info("token=eyJhbGciOi.secret.longer and again eyJhbGciOi.secret tok");
    // Closed before reading, so that nothing waits in a buffer.
    Log::CloseFile();

    std::ifstream in(dir / "log.txt");
    std::stringstream file;
    file << in.rdbuf();
    for (const std::string& text : {sink->lines.at(0), Log::RecentLines(1).at(0), file.str()}) {
        EXPECT_EQ(text.find("eyJhbGciOi"), std::string::npos) << text;
        EXPECT_NE(text.find("token=*** and again *** tok"), std::string::npos) << text;
    }
}

TEST_F(LogTest, FileAppendsAcrossOpens) {
    testsupport::TempDir dir;
    ASSERT_TRUE(Log::OpenFile(dir / "sub" / "log.txt"));
    Log::Info("first");
    // Opened again without a close in between; the first line must survive, so opening may not
    // truncate.
    ASSERT_TRUE(Log::OpenFile(dir / "sub" / "log.txt"));
    Log::Info("second");
    Log::CloseFile();
    std::ifstream in(dir / "sub" / "log.txt");
    std::string a, b;
    std::getline(in, a);
    std::getline(in, b);
    EXPECT_NE(a.find("first"), std::string::npos);
    EXPECT_NE(b.find("second"), std::string::npos);
}
