/*
 * Checks that a file with a size limit moves aside to a ".1" name when full, keeping one older
 * file, and that the log file behaves the same way. Lines are appended through the real classes
 * and the files are read back from a temporary directory once they are closed.
 */
#include "platform/core/Log.h"
#include "platform/core/LogFile.h"
#include "platform/core/RotatingFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// A file that can't be opened yields no lines, so the size checks that follow will catch it.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

} // namespace

TEST(RotatingFile, PastItsLimitTheFileMovesAsideAndOnlyTheNewestLinesStay) {
    testsupport::TempDir dir;
    platform::RotatingFile file(dir / "sub" / "events.jsonl", 1000);
    ASSERT_TRUE(file.Open());
    // 10-byte lines (9 + newline): the file turns over every 100 lines.
    for (int i = 0; i < 350; ++i) ASSERT_TRUE(file.AppendLine("line " + std::to_string(1000 + i)));
    file.Close();
    const auto current = Lines(dir / "sub" / "events.jsonl");
    const auto previous = Lines(dir / "sub" / "events.jsonl.1");
    ASSERT_EQ(current.size(), 50u);
    ASSERT_EQ(previous.size(), 100u);
    EXPECT_EQ(previous.front(), "line 1200") << "the file before the last turn is gone";
    EXPECT_EQ(previous.back(), "line 1299");
    EXPECT_EQ(current.front(), "line 1300");
    EXPECT_EQ(current.back(), "line 1349");
    EXPECT_FALSE(std::filesystem::exists(dir / "sub" / "events.jsonl.2"));
}

TEST(RotatingFile, AFileLeftPastTheLimitIsMovedAsideWhenOpenedAndOneBelowItIsAppendedTo) {
    testsupport::TempDir dir;
    {
        std::ofstream old(dir / "log.txt");
        old << std::string(1500, 'x') << '\n';
    }
    platform::RotatingFile big(dir / "log.txt", 1000);
    ASSERT_TRUE(big.Open());
    ASSERT_TRUE(big.AppendLine("fresh"));
    big.Close();
    EXPECT_EQ(Lines(dir / "log.txt"), std::vector<std::string>{"fresh"});
    EXPECT_EQ(std::filesystem::file_size(dir / "log.txt.1"), 1501u);

    // The live file now holds only "fresh" and its newline, 6 bytes, so opening it must not move
    // it.
    platform::RotatingFile again(dir / "log.txt", 1000);
    ASSERT_TRUE(again.Open());
    ASSERT_TRUE(again.AppendLine("second"));
    again.Close();
    EXPECT_EQ(Lines(dir / "log.txt"), (std::vector<std::string>{"fresh", "second"}));
}

TEST(RotatingFile, TheLogFileTurnsOverAtItsLimit) {
    testsupport::TempDir dir;
    platform::Log::SetStderrEnabled(false);
    ASSERT_TRUE(platform::Log::OpenFile(dir / "fennwick.log"));
    const std::string text(1000, 'y');
    // Each line is longer than the text alone, and the ten extra lines more than make up for the
    // rounded division, so the limit is sure to be passed.
    const uintmax_t lines = platform::kLogFileLimitBytes / text.size() + 10;
    for (uintmax_t i = 0; i < lines; ++i) platform::Log::Info("{} {}", i, text);
    platform::Log::CloseFile();
    platform::Log::SetStderrEnabled(true);
    ASSERT_TRUE(std::filesystem::exists(dir / "fennwick.log.1"));
    // The allowance of two texts leaves room for a line that crosses the limit.
    EXPECT_LE(std::filesystem::file_size(dir / "fennwick.log.1"), platform::kLogFileLimitBytes + 2 * text.size());
    const auto current = Lines(dir / "fennwick.log");
    ASSERT_FALSE(current.empty());
    EXPECT_NE(current.back().find(std::to_string(lines - 1) + " y"), std::string::npos) << "the newest line is in the live file";
}
