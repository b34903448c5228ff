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
        TimeConverter::SetLookup([table = std::move(table)](std::string_view key) {
            auto it = table.find(key);
            return it == table.end() ? std::string(key) : it->second;
        });
    }
};

TEST_F(TimeConverterTest, TextsOfEachForm) {
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {TimeConverter::ToFullTimer(0s), "00m 00s"},
        {TimeConverter::ToFullTimer(3599), "59m 59s"},
        {TimeConverter::ToFullTimer(3600), "01h 00m 00s"},
        {TimeConverter::ToFullTimer(24h + 1h + 1min + 1s), "01d 01h 01m"},
        {TimeConverter::ToFullTimer(-1s), "00m 00s"},
        {TimeConverter::ToTimer(65), "01 m : 05 s"},
        {TimeConverter::ToTimer(-1), "00 m : 00 s"},
        {TimeConverter::ToTimer(3h + 4min + 5s), "03 h : 04 m"},
        {TimeConverter::ToTimer(48h + 3h), "02 d : 03 h"},
        {TimeConverter::ToTimerWithoutSpaces(65s, std::nullopt, ":"), "01m:05s"},
        {TimeConverter::ToTimerWithoutSpaces(48h + 3h, std::nullopt, ":"), "02d:03h"},
        {TimeConverter::ToTimerWithoutSpaces(65), "01m:05s"},
        {TimeConverter::ToTimerWithoutSpaces(-5s, std::nullopt, "|"), "00m|00s"},
        {TimeConverter::ToCompactTimerWithoutSpaces(7s, std::nullopt, " "), "7s"},
        {TimeConverter::ToCompactTimerWithoutSpaces(65s, std::nullopt, " "), "1m 5s"},
        {TimeConverter::ToCompactTimerWithoutSpaces(2h + 5min, std::nullopt, " "), "2h 5m"},
        {TimeConverter::ToCompactTimerWithoutSpaces(-5s, std::nullopt, " "), "0s"},
        {TimeConverter::ToCompactTimerWithoutSpaces(72h + 1h, std::nullopt, "-"), "3d-1h"},
        {TimeConverter::ToTimerWithoutSymbol(3h + 4min), "03:04"},
        {TimeConverter::ToTimerWithoutSymbol(48h + 5h), "02:05"},
        {TimeConverter::ToTimerWithoutSymbol(-1), "00:00"},
        {TimeConverter::ToClockTimer(100h + 2min + 3s), "100:02:03"},
        {TimeConverter::ToClockTimer(-1), "00:00:00"},
        {TimeConverter::ToSuperShortTimer(30), "30s"},
        {TimeConverter::ToSuperShortTimer(59600ms), "60s"},
        {TimeConverter::ToSuperShortTimer(90s), "02m"},
        {TimeConverter::ToSuperShortTimer(1h + 30min), "02h"},
        {TimeConverter::ToSuperShortTimer(24h + 23h), "01d"},
        {TimeConverter::ToSuperShortTimer(5 * 24h + 20h), "05d"},
        {TimeConverter::ToSuperShortTimer(-1), "00 s"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST_F(TimeConverterTest, SuffixFormatWrapsEveryUnitAlsoWhenNegative) {
    const std::optional<std::string_view> colour = "<color=#E3CEF7>{0}</color>";
    EXPECT_EQ(TimeConverter::ToTimerWithoutSpaces(65s, colour, ":"),
              "01<color=#E3CEF7>m</color>:05<color=#E3CEF7>s</color>");
    EXPECT_EQ(TimeConverter::ToCompactTimerWithoutSpaces(-1s, colour, " "), "0<color=#E3CEF7>s</color>");
}

TEST_F(TimeConverterTest, UnitsAreReadAtEachCall) {
    EXPECT_EQ(TimeConverter::ToFullTimer(65), "01m 05s");
    Use({{"timer.m", "мин"}, {"timer.s", "сек"}});
    EXPECT_EQ(TimeConverter::ToFullTimer(65), "01мин 05сек");
}

TEST_F(TimeConverterTest, WithoutLocalizationTheKeysStandAsUnits) {
    TimeConverter::SetLookup({});
    EXPECT_EQ(TimeConverter::ToFullTimer(65), "01timer.m 05timer.s");
}

TEST_F(TimeConverterTest, ShortTimerLowersLatinAndCyrillicUnits) {
    Use({{"timer.d", "D"}, {"timer.h", "H"}, {"timer.m", "МИН"}, {"timer.s", "Ґ"}});
    EXPECT_EQ(TimeConverter::ToShortTimer(65), "1мин 5ґ");
    EXPECT_EQ(TimeConverter::ToShortTimer(26h), "1d 2h");
}

TEST(TimeConverterFlicker, FollowsTheBlinkCurve) {
    EXPECT_FLOAT_EQ(TimeConverter::GetFlickerForTimer(11, 10), 1.0f);
    EXPECT_FLOAT_EQ(TimeConverter::GetFlickerForTimer(0, 10), 0.5f);
    EXPECT_FLOAT_EQ(TimeConverter::GetFlickerForTimer(5, 10), 0.5f + 0.5f * (std::sin(100.0f) + 1.0f) * 0.5f);
}

TEST(TimeConverterFlicker, NearTheEndAlternatesEveryFrameAndEasesToHalf) {
    platform::FrameLoop loop;
    platform::FrameLoop::SetCurrent(&loop);
    loop.Step(1);
    const float odd = TimeConverter::GetFlickerForTimer(1, 10);
    loop.Step(1);
    const float even = TimeConverter::GetFlickerForTimer(1, 10);
    EXPECT_FLOAT_EQ(odd, 1.0f);  // a = 1: t + (1 - t)
    EXPECT_FLOAT_EQ(even, 0.1f); // a = 0: t
    // Below 7 % of the span the value eases towards 0.5 (frame 2: a = 0).
    const float late = TimeConverter::GetFlickerForTimer(0.35f, 10);
    EXPECT_NEAR(late, 0.5f * 0.5f + 0.5f * 0.035f, 1e-5f);
    platform::FrameLoop::SetCurrent(nullptr);
}

} // namespace
