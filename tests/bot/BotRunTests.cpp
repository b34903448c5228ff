/*
 * Starts the built game binary through the shell, headless and played by its bot, and judges it by
 * exit code, progress lines and the files it leaves. RunBot gathers standard output into lines,
 * Parse turns a line into numbers, and the tests compare those between lines or between runs. Runs
 * share state only through the data folder of their TempDir: a second run in the same folder
 * resumes the first, and two folders keep runs apart.
 */
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Game minutes a run plays here: a few seconds of wall time in a normal build;
// the sanitizers' build runs far slower, so it plays a shorter stretch.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kMinutes = 8;
#else
// The tests divide this number, so a shorter stretch must still leave room for three progress
// lines: 30 gives 15 and 10 minutes, 8 gives 4 and 2.
constexpr int kMinutes = 30;
#endif

// exitCode stays -1 when the shell did not exit normally. The lines come from standard output
// alone; errors stay in err.txt, which the tests read themselves.
struct BotOutput {
    int exitCode = -1;
    std::vector<std::string> lines;
};

// A file that can't be opened gives an empty string, not an error, so it is usable inside failure
// messages.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The binary as the bot command starts it; the data and configuration folders are the test's own.
BotOutput RunBot(const testsupport::TempDir& dir, int seed, int minutes, const std::string& extra = "") {
    // Both output files are overwritten by the next run in the same folder, so err.txt has to be
    // read before RunBot is called there again. The extra text goes to the shell unquoted, which
    // lets one string carry several flags.
    const auto out = dir / "out.txt";
    const std::string command = "XDG_CONFIG_HOME=" + (dir / "config").string() + " " + std::string(FENNWICK_BINARY) +
                                " --headless --bot " + std::to_string(seed) + " --minutes " + std::to_string(minutes) + " " + extra +
                                " --data-dir " + (dir / "data").string() + " > " + out.string() + " 2> " + (dir / "err.txt").string();
    BotOutput run;
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit with 1 arrives as
    // 256. WEXITSTATUS has a meaning only once WIFEXITED holds.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream text(ReadAll(out));
    for (std::string line; std::getline(text, line);) run.lines.push_back(line);
    return run;
}

// The minutes are the part of the clock before the colon; the seconds are matched but dropped.
// Coins are the one number the line format lets go below zero.
struct Progress {
    int minutes = 0, level = 0, xp = 0, coins = 0, orders = 0, day = 0;
    std::string what;
};

// "[bot] 12:34 level 1 xp 10 coins 38 orders 4 day 1: order claimed"
std::optional<Progress> Parse(const std::string& line) {
    // Compiled once and kept, as building a std::regex is slow. The whole line has to match; the
    // sample above gives minutes 12, level 1, xp 10, coins 38, orders 4, day 1 and "order
    // claimed".
    static const std::regex shape(R"(^\[bot\] (\d+):(\d\d) level (\d+) xp (\d+) coins (-?\d+) orders (\d+) day (\d+): (.+)$)");
    std::smatch m;
    if (!std::regex_match(line, m, shape)) return std::nullopt;
    return Progress{std::stoi(m[1]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6]), std::stoi(m[7]), m[8]};
}

TEST(BotRun, PlaysTheFirstOrdersAndAChoreFromAFreshInstallAndStopsByItself) {
    testsupport::TempDir dir;
    const BotOutput run = RunBot(dir, 7, kMinutes);
    ASSERT_EQ(run.exitCode, 0) << ReadAll(dir / "err.txt");
    ASSERT_GE(run.lines.size(), 3u);
    std::vector<Progress> progress;
    for (const std::string& line : run.lines) {
        const auto parsed = Parse(line);
        // Strict here: one stray line on standard output fails the test.
        ASSERT_TRUE(parsed) << "a progress line: " << line;
        progress.push_back(*parsed);
    }
    EXPECT_EQ(progress.front().what, "start");
    EXPECT_EQ(progress.back().what, "stop");
    EXPECT_EQ(progress.back().minutes, kMinutes) << "the run ends on its game clock";
    int claimed = 0;
    for (size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GE(progress[i].minutes, progress[i - 1].minutes) << run.lines[i];
        if (progress[i].what == "order claimed") {
            ++claimed;
            // The counter is compared with the line just before, so a claim that went from 3 to 5,
            // or was printed twice at 4, would fail.
            EXPECT_EQ(progress[i].orders, progress[i - 1].orders + 1) << "one line per claimed order: " << run.lines[i];
        }
    }
    EXPECT_GE(claimed, 3) << "the scripted first order and the ones after it";
    // Counting 100 per level gained keeps the check true when xp is low after a level-up: level 2
    // with xp 0 gives 100, while level 1 with xp 0 gives 0 and fails.
    EXPECT_GT(progress.back().xp + 100 * (progress.back().level - 1), 0) << "a chore paid with the orders' coins gave experience";
}

TEST(BotRun, OneSeedPlaysOneGame) {
    // Separate folders, or the second run would resume the first one's clock instead of starting
    // afresh.
    testsupport::TempDir first, second;
    const BotOutput a = RunBot(first, 11, kMinutes / 2);
    const BotOutput b = RunBot(second, 11, kMinutes / 2);
    ASSERT_EQ(a.exitCode, 0) << ReadAll(first / "err.txt");
    ASSERT_EQ(b.exitCode, 0) << ReadAll(second / "err.txt");
    ASSERT_GE(a.lines.size(), 3u);
    EXPECT_EQ(a.lines, b.lines);
}

// The screenshot is drawn once, after the last frame: the run it ends plays the same game.
TEST(BotRun, AScreenshotLeavesTheRunAsItIsAndIsWrittenAtItsEnd) {
    testsupport::TempDir plain, shot;
    const BotOutput a = RunBot(plain, 13, kMinutes / 3);
    const BotOutput b = RunBot(shot, 13, kMinutes / 3, "--size 540x960 --screenshot " + (shot / "end.png").string());
    ASSERT_EQ(a.exitCode, 0) << ReadAll(plain / "err.txt");
    ASSERT_EQ(b.exitCode, 0) << ReadAll(shot / "err.txt");
    ASSERT_GE(a.lines.size(), 3u);
    EXPECT_EQ(a.lines, b.lines);
    // file_size throws when the picture is missing, which also fails the test; the lower bound
    // rules out an empty or cut-off file.
    EXPECT_GT(std::filesystem::file_size(shot / "end.png"), 1000u);
}

TEST(BotRun, ARestartOnTheSameDataFolderGoesOnFromItsGameClock) {
    testsupport::TempDir dir;
    const BotOutput first = RunBot(dir, 7, 3);
    ASSERT_EQ(first.exitCode, 0) << ReadAll(dir / "err.txt");
    ASSERT_FALSE(first.lines.empty());
    const auto stopped = Parse(first.lines.back());
    ASSERT_TRUE(stopped);
    // --minutes is a total on the folder's clock, not an addition: after stopping at 3, a run
    // given 5 plays two more.
    const BotOutput again = RunBot(dir, 7, 5);
    ASSERT_EQ(again.exitCode, 0) << ReadAll(dir / "err.txt");
    ASSERT_FALSE(again.lines.empty());
    const auto resumed = Parse(again.lines.front());
    ASSERT_TRUE(resumed);
    EXPECT_GE(resumed->minutes, 3) << "the clock went on: " << again.lines.front();
    EXPECT_GE(resumed->orders, stopped->orders) << "orders done carry over";
    EXPECT_EQ(Parse(again.lines.back())->minutes, 5) << "the run ends at its total game minutes";
}

// From a fresh install through the first days: the chores' room changes (a
// style to pick, a wall to tap), the flask chores and the level-ups. The
// sanitizers' build stops at the second level, past the first of each.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kLevelGoal = 2;
#else
constexpr int kLevelGoal = 3;
#endif

TEST(BotRun, ReachesTheThirdLevelFromAFreshInstall) {
    testsupport::TempDir dir;
    // Three days, 4320 game minutes, are only a ceiling here; the level goal is expected to end
    // the run earlier.
    const BotOutput run = RunBot(dir, 7, 3 * 24 * 60, "--bot-level " + std::to_string(kLevelGoal));
    ASSERT_EQ(run.exitCode, 0) << ReadAll(dir / "err.txt");
    std::vector<Progress> progress;
    // Lines that are not progress lines are skipped here, unlike in the first test.
    for (const std::string& line : run.lines)
        if (const auto parsed = Parse(line)) progress.push_back(*parsed);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().level, kLevelGoal) << run.lines.back();
    EXPECT_EQ(progress.back().what, "stop");
    EXPECT_LT(progress.back().minutes, 3 * 24 * 60) << "it stopped at the level, not at the end of its time";
    int levelUps = 0;
    for (const Progress& line : progress) levelUps += line.what == "level up";
    // Play starts at level 1, so reaching level 3 takes two level-ups.
    EXPECT_EQ(levelUps, kLevelGoal - 1) << "one line per level";
    if (kLevelGoal >= 3) {
        EXPECT_GE(progress.back().day, 3) << "the chores of two days paid for the levels";
    }
}

// --bot-start names the run's first day; the folder keeps it, so a restart
// goes on on that day, and a start the folder's clock disagrees with is refused.
TEST(BotRun, StartsOnTheDayItIsGivenAndKeepsItAcrossARestart) {
    testsupport::TempDir dir;
    const BotOutput first = RunBot(dir, 7, 1, "--bot-start 2031-03-03");
    ASSERT_EQ(first.exitCode, 0) << ReadAll(dir / "err.txt");
    // A missing or broken file makes parse throw, and a missing key makes at throw; either fails
    // the test.
    const auto reading = nlohmann::json::parse(ReadAll(dir / "data" / "bot_clock.json"));
    EXPECT_EQ(reading.at("startUnixSeconds"), 1930294800) << "2031-03-03 09:00 UTC";
    EXPECT_EQ(RunBot(dir, 7, 2).exitCode, 0) << "a restart without the flag goes on from the folder's day";
    EXPECT_EQ(nlohmann::json::parse(ReadAll(dir / "data" / "bot_clock.json")).at("startUnixSeconds"), 1930294800);
    // The minutes rise 1, 2, 3 over the three runs because each is a total. This run fails over
    // its start day, which differs from the one the folder holds.
    const BotOutput other = RunBot(dir, 7, 3, "--bot-start 2028-01-03");
    EXPECT_NE(other.exitCode, 0);
    EXPECT_NE(ReadAll(dir / "err.txt").find("--bot-start"), std::string::npos) << ReadAll(dir / "err.txt");
}

TEST(BotRun, ABadStartDayIsAnErrorThatSaysWhy) {
    // A date of the right shape that no calendar has, another notation, and a plain word.
    for (const char* day : {"2027-02-30", "03/03/2031", "tomorrow"}) {
        // A fresh folder per case, so a clock file left by one could not be taken for another's.
        testsupport::TempDir dir;
        const BotOutput run = RunBot(dir, 7, 1, std::string("--bot-start ") + day);
        EXPECT_NE(run.exitCode, 0) << day;
        EXPECT_NE(ReadAll(dir / "err.txt").find(day), std::string::npos) << day << ": " << ReadAll(dir / "err.txt");
        EXPECT_FALSE(std::filesystem::exists(dir / "data" / "bot_clock.json")) << day << ": no run began";
    }
}

} // namespace
