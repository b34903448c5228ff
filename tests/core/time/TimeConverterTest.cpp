/*
 * Checks the countdown text and the blink value used for timers. Countdown units come from a
 * lookup shared by the whole process, which the fixture installs before each of its tests and
 * clears afterwards. The blink value depends on the time left, the span and, near the end, the
 * frame number of the current loop, so that test has to install a loop first.
 */
#include "core/time/TimeConverter.h"
#include "platform/core/FrameLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

using namespace Orchardy::Scripts::Core;
using namespace std::chrono_literals;

namespace {

class TimeConverterTest : public ::testing::Test {
protected:
    void SetUp() override { Use({{"timer.d", "d"}, {"timer.h", "h"}, {"timer.m", "m"}, {"timer.s", "s"}}); }
    void TearDown() override { TimeConverter::SetLookup({}); }

    void Use(std::map<std::string, std::string, std::less<>> table) {
        // The lambda owns the table, so it stays valid after Use returns. A missing key comes back
        // as itself.
        TimeConverter::SetLookup([table = std::move(table)](std::string_view key) {
            auto it = table.find(key);
            return it == table.end() ? std::string(key) : it->second;
        });
    }
};

// The one countdown: days and hours from a day up, hours and minutes from an hour up, minutes and
// seconds below; each unit truncated, and nothing below zero.
TEST_F(TimeConverterTest, CountdownTextAcrossTheTiers) {
    const struct {
        TimeSpan left;
        const char* expected;
    } cases[] = {
        {-5s, "0:00"},
        {0s, "0:00"},
        {999ms, "0:00"},
        {5s, "0:05"},
        {65s, "1:05"},
        {29min + 37s, "29:37"},
        {59min + 59s + 999ms, "59:59"},
        {1h, "1h 00m"},
        {5h + 2min + 59s, "5h 02m"},
        {23h + 59min + 59s, "23h 59m"},
        {24h, "1d 0h"},
        {2 * 24h + 21h + 59min, "2d 21h"},
        {69h + 55min + 14s, "2d 21h"},
        {120 * 24h + 5h, "120d 5h"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeConverter::ToCountdown(c.left), c.expected) << c.left.count() << " ticks";
    EXPECT_EQ(TimeConverter::ToCountdown(3 * 3600 + 4 * 60), "3h 04m") << "whole seconds read the same";
}

TEST_F(TimeConverterTest, UnitsAreReadAtEachCall) {
    EXPECT_EQ(TimeConverter::ToCountdown(26h + 5min), "1d 2h");
    // Replacing the table changes the very next text, so units must not be cached between calls.
    Use({{"timer.d", "д"}, {"timer.h", "г"}, {"timer.m", "хв"}});
    EXPECT_EQ(TimeConverter::ToCountdown(26h + 5min), "1д 2г");
    EXPECT_EQ(TimeConverter::ToCountdown(2h + 5min), "2г 05хв");
}

TEST_F(TimeConverterTest, WithoutLocalizationTheKeysStandAsUnits) {
    TimeConverter::SetLookup({});
    EXPECT_EQ(TimeConverter::ToCountdown(2h + 5min), "2timer.h 05timer.m");
}

TEST(TimeConverterFlicker, FollowsTheBlinkCurve) {
    EXPECT_FLOAT_EQ(TimeConverter::GetFlickerForTimer(11, 10), 1.0f);
    EXPECT_FLOAT_EQ(TimeConverter::GetFlickerForTimer(0, 10), 0.5f);
    // With 5 of 10 left, t is 0.5, and the sine, scaled to 0..1, fills the range between t and 1.
    EXPECT_FLOAT_EQ(TimeConverter::GetFlickerForTimer(5, 10), 0.5f + 0.5f * (std::sin(100.0f) + 1.0f) * 0.5f);
}

TEST(TimeConverterFlicker, NearTheEndAlternatesEveryFrameAndEasesToHalf) {
    platform::FrameLoop loop;
    // The loop is a local, so the pointer is cleared again at the end of the test.
    platform::FrameLoop::SetCurrent(&loop);
    loop.Step(1);
    const float odd = TimeConverter::GetFlickerForTimer(1, 10);
    loop.Step(1);
    const float even = TimeConverter::GetFlickerForTimer(1, 10);
    EXPECT_FLOAT_EQ(odd, 1.0f);  // a = 1: t + (1 - t)
    EXPECT_FLOAT_EQ(even, 0.1f); // a = 0: t
    // Below 7 % of the span the value eases towards 0.5 (frame 2: a = 0).
    const float late = TimeConverter::GetFlickerForTimer(0.35f, 10);
    // Here t is 0.035, half of the 0.07 threshold, so the result lies halfway between 0.5 and t:
    // 0.2675.
    EXPECT_NEAR(late, 0.5f * 0.5f + 0.5f * 0.035f, 1e-5f);
    platform::FrameLoop::SetCurrent(nullptr);
}

} // namespace
