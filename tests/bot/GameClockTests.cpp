/*
 * Checks the bot's game clock without starting the game. Time moves by Advance alone, Save writes
 * a JSON reading into a folder, and Load takes it up in another clock object, so whatever matches
 * afterwards must have come through the file. Damaged and older readings are written by hand under
 * kFileName to see what Load refuses, what it replaces by a default and what it leaves untouched.
 */
#include "bot/GameClock.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// No wall time enters, so exact equality is expected without a tolerance. The two clocks have
// different bases but advance by the same 90 seconds.
TEST(GameClock, BothClocksMoveOnlyWithTheRunAndStartAtFixedInstants) {
    bot::GameClock clock;
    const auto start = clock.UtcNow();
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(start.time_since_epoch()), bot::GameClock::kStartUnixSeconds);
    clock.Advance(90s);
    EXPECT_EQ(clock.UtcNow() - start, 90s);
    EXPECT_EQ(clock.SinceBoot(), bot::GameClock::kBootOffset + 90s);
}

TEST(GameClock, ARestartOnTheSameFolderGoesOnFromTheSavedReading) {
    testsupport::TempDir dir;
    bot::GameClock first;
    // The half second shows that the reading keeps more than whole seconds.
    first.Advance(12min + 500ms);
    first.ordersDone = 4;
    ASSERT_TRUE(first.Save(dir.path()));

    bot::GameClock again;
    ASSERT_TRUE(again.Load(dir.path()));
    EXPECT_EQ(again.elapsed(), 12min + 500ms);
    EXPECT_EQ(again.ordersDone, 4);
    EXPECT_EQ(again.UtcNow(), first.UtcNow());
}

TEST(GameClock, AMissingOrDamagedReadingStartsAtTheBeginning) {
    // Cut-off JSON, a wrong top-level type, a string, a negative number, and values out of range.
    // The largest signed 64-bit number is refused too: as milliseconds it would overflow a 64-bit
    // count of nanoseconds.
    for (const char* text : {"", "{", "[]", R"({"elapsedMs":"ten"})", R"({"elapsedMs":-5})",
                             R"({"elapsedMs":9223372036854775807})", R"({"elapsedMs":18446744073709551615})",
                             R"({"elapsedMs":1e300})"}) {
        testsupport::TempDir dir;
        // A case without text leaves the folder with no reading at all. The temporary stream
        // closes at the end of the statement, so the text is on disk before Load reads it.
        if (*text) std::ofstream(dir.path() / bot::GameClock::kFileName) << text;
        bot::GameClock clock;
        EXPECT_FALSE(clock.Load(dir.path())) << text;
        EXPECT_EQ(clock.elapsed(), 0ns) << text;
        EXPECT_EQ(clock.ordersDone, 0) << text;
    }
}

// A counter of the wrong kind or beyond its range starts from 0; the clock
// beside it still loads.
TEST(GameClock, AMistypedOrdersDoneStartsFromZeroAndKeepsTheClock) {
    // In contrast to a bad elapsedMs, which makes Load fail, a bad counter costs only the counter:
    // Load still succeeds with 60000 ms, one minute.
    for (const char* done : {R"("four")", "-3", "18446744073709551615", "2.5", "[4]"}) {
        testsupport::TempDir dir;
        std::ofstream(dir.path() / bot::GameClock::kFileName) << R"({"elapsedMs":60000,"ordersDone":)" << done << "}";
        bot::GameClock clock;
        EXPECT_TRUE(clock.Load(dir.path())) << done;
        EXPECT_EQ(clock.elapsed(), 1min) << done;
        EXPECT_EQ(clock.ordersDone, 0) << done;
    }
}

// The run keeps its reading every kSaveEvery of game time, counted from the
// last save or from the reading it went on from.
TEST(GameClock, ItsReadingIsDueEveryFewGameMinutesFromTheLastSaveOrLoad) {
    constexpr auto every = bot::GameClock::kSaveEvery;
    struct Case {
        std::chrono::nanoseconds played;
        bool due;
    };
    // The limit itself counts as due, one millisecond less does not, and a long overshoot is still
    // due.
    for (const Case& c : {Case{0s, false}, Case{every - 1ms, false}, Case{every, true}, Case{every * 5, true}}) {
        testsupport::TempDir dir;
        bot::GameClock clock;
        clock.Advance(c.played);
        EXPECT_EQ(clock.SaveDue(), c.due) << c.played.count();
        ASSERT_TRUE(clock.Save(dir.path()));
        EXPECT_FALSE(clock.SaveDue()) << "just saved";
        // The next save is counted from the last one, not from multiples of kSaveEvery: saved at
        // kSaveEvery less 1 ms, the clock is next due at twice kSaveEvery less 1 ms.
        clock.Advance(every);
        EXPECT_TRUE(clock.SaveDue()) << "kSaveEvery after the save";

        bot::GameClock again;
        ASSERT_TRUE(again.Load(dir.path()));
        EXPECT_FALSE(again.SaveDue()) << "a loaded reading is as good as saved";
        again.Advance(every - 1ms);
        EXPECT_FALSE(again.SaveDue());
        again.Advance(1ms);
        EXPECT_TRUE(again.SaveDue());
    }
}

// A save replaces the reading whole and leaves nothing beside it.
TEST(GameClock, ASaveReplacesTheReadingAndLeavesNoTemporaryFile) {
    testsupport::TempDir dir;
    bot::GameClock clock;
    clock.Advance(5min);
    ASSERT_TRUE(clock.Save(dir.path()));
    clock.Advance(7min);
    clock.ordersDone = 2;
    ASSERT_TRUE(clock.Save(dir.path()));
    // The whole folder is listed, so a leftover under another name would fail the comparison.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{bot::GameClock::kFileName});
    bot::GameClock again;
    ASSERT_TRUE(again.Load(dir.path()));
    // 5 and 7 minutes add up: saving does not reset the elapsed time.
    EXPECT_EQ(again.elapsed(), 12min);
    EXPECT_EQ(again.ordersDone, 2);
}

// --bot-start takes a real day and starts the run on it at 09:00 UTC.
TEST(GameClock, AStartDayIsARealDateOfTheFormYearMonthDay) {
    // 2028-02-29 09:00 UTC, a leap day.
    EXPECT_EQ(bot::GameClock::StartOn("2028-02-29"), std::chrono::seconds(1835427600));
    EXPECT_EQ(bot::GameClock::StartOn("2027-01-04"), bot::GameClock::kStartUnixSeconds) << "the default start is that day's morning";
    // Besides days that don't exist, this covers dates that are real but outside the accepted
    // years, such as 2000-12-31 and 2200-01-01, and "+027-01-04", which has the right length and
    // dashes but a sign where a digit belongs.
    for (const char* text : {"", "2027-02-29", "2027-13-01", "2027-00-10", "2027-04-31", "27-01-04", "2027-1-04", "2027/01/04",
                             "2027-01-04T09", " 2027-01-04", "abcd-ef-gh", "2000-12-31", "2200-01-01", "+027-01-04"}) {
        std::string why;
        EXPECT_FALSE(bot::GameClock::StartOn(text, &why)) << text;
        EXPECT_NE(why.find(text), std::string::npos) << text << ": the message names the text (" << why << ")";
    }
}

// The reading keeps its run's start, so a restart goes on on that day whatever
// it was started from; one written before readings kept their start goes on in
// 2030, where its folder's dates are.
TEST(GameClock, AReadingKeepsTheDayItsRunStartedOn) {
    testsupport::TempDir dir;
    bot::GameClock first;
    // The start is set before time is played; UtcNow is then start plus elapsed, here 09:00 plus
    // two hours, 11:00 UTC.
    first.SetStart(*bot::GameClock::StartOn("2031-05-05"));
    first.Advance(2h);
    ASSERT_TRUE(first.Save(dir.path()));
    bot::GameClock again;
    ASSERT_TRUE(again.Load(dir.path()));
    EXPECT_EQ(again.start(), *bot::GameClock::StartOn("2031-05-05"));
    EXPECT_EQ(again.UtcNow(), first.UtcNow());

    // Overwrites the saved reading with one that has no start. Load accepts it and uses
    // kUnnamedStartUnixSeconds instead of the default a new clock has.
    std::ofstream(dir.path() / bot::GameClock::kFileName) << R"({"elapsedMs":60000,"ordersDone":3})";
    bot::GameClock unnamed;
    ASSERT_TRUE(unnamed.Load(dir.path()));
    EXPECT_EQ(unnamed.start(), bot::GameClock::kUnnamedStartUnixSeconds);

    // A start that is present but wrong, null included, refuses the whole reading: the valid 60000
    // ms are not taken either, and the clock stays as newly made.
    for (const char* start : {R"("2031-05-05")", "-1", "1.5", "99999999999999", "null"}) {
        std::ofstream(dir.path() / bot::GameClock::kFileName) << R"({"elapsedMs":60000,"startUnixSeconds":)" << start << "}";
        bot::GameClock damaged;
        EXPECT_FALSE(damaged.Load(dir.path())) << start;
        EXPECT_EQ(damaged.elapsed(), 0ns) << start;
        EXPECT_EQ(damaged.start(), bot::GameClock::kStartUnixSeconds) << start;
    }
}

} // namespace
