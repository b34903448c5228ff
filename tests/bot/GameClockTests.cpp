#include "bot/GameClock.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace {

using namespace std::chrono_literals;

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
    for (const char* text : {"", "{", "[]", R"({"elapsedMs":"ten"})", R"({"elapsedMs":-5})",
                             R"({"elapsedMs":9223372036854775807})", R"({"elapsedMs":18446744073709551615})",
                             R"({"elapsedMs":1e300})"}) {
        testsupport::TempDir dir;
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
    for (const char* done : {R"("four")", "-3", "18446744073709551615", "2.5", "[4]"}) {
        testsupport::TempDir dir;
        std::ofstream(dir.path() / bot::GameClock::kFileName) << R"({"elapsedMs":60000,"ordersDone":)" << done << "}";
        bot::GameClock clock;
        EXPECT_TRUE(clock.Load(dir.path())) << done;
        EXPECT_EQ(clock.elapsed(), 1min) << done;
        EXPECT_EQ(clock.ordersDone, 0) << done;
    }
}

} // namespace
