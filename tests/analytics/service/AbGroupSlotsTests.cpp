/*
 * Checks the pure text helpers behind the analytics parameters: joining A/B groups read from
 * remote configuration, turning durations into range labels, and turning small numbers into
 * ordinal words. They need no running service, just a fake remote configuration for the group
 * lookup.
 */
#include "../fixture/AnalyticsHarness.h"

#include "analytics/service/AbGroupSlots.h"
#include "analytics/service/AnalyticUtils.h"

#include <gtest/gtest.h>

namespace {

using Orchardy::Scripts::Analytics::AbGroupSlots;
using Orchardy::Scripts::Analytics::AnalyticUtils;

TEST(AbGroupSlotsTest, CombineDropsNoneAndEmptyGroups) {
    // Both "none" and empty text are skipped before joining with a bar, and "none" is the result
    // when nothing is left, including for an empty list.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"A", "none", "B"}, "A|B"},
        {{"none", "", "none"}, "none"},
        {{"", "x", ""}, "x"},
        {{"a", "b", "c"}, "a|b|c"},
        {{}, "none"},
    };
    for (const auto& [groups, combined] : cases) EXPECT_EQ(AbGroupSlots::CombineGroups(groups), combined);
}

TEST(AbGroupSlotsTest, GroupsComeFromTheRemoteKeysOfTheirSlot) {
    analyticstest::FakeRemoteConfig remote;
    EXPECT_EQ(AbGroupSlots::GetCombinedGroup(remote), "none");
    remote.values = {{"ab_group_1_key", "red"}, {"ab_group_2_key", ""}, {"ab_group_3_key", "tall"}};
    // Slots count from zero while the remote keys count from one, so slot 0 reads ab_group_1_key.
    // A single lookup returns the empty second group as it is; only the combined form leaves it
    // out.
    EXPECT_EQ(AbGroupSlots::GetGroup(remote, 0), "red");
    EXPECT_EQ(AbGroupSlots::GetGroup(remote, 1), "") << "an empty group is used unchanged";
    EXPECT_EQ(AbGroupSlots::GetCombinedGroup(remote), "red|tall");
}

TEST(AnalyticUtilsTest, TextMarksAtTheirBounds) {
    // Each range includes its lower bound and excludes its upper one: 59 is still "0-60 sec" and
    // 60 is already "1-5 min". Likewise 518400 seconds, exactly six days, opens "7-11 d", and
    // 950400, exactly eleven days, opens the last range. Negative seconds fall into the first
    // range.
    const std::vector<std::pair<int64_t, std::string>> cases = {
        {-5, "0-60 sec"},      {0, "0-60 sec"},     {59, "0-60 sec"},    {60, "1-5 min"},
        {1799, "5-30 min"},    {3600, "1-2 h"},     {57599, "10-16 h"},  {86400, "24-36 h"},
        {518399, "4-6 d"},     {518400, "7-11 d"},  {950399, "7-11 d"},  {950400, "> 1 w"},
    };
    for (const auto& [seconds, mark] : cases) EXPECT_EQ(AnalyticUtils::ToTextMark(seconds), mark) << seconds;
    // The time span overload differs from the one taking seconds: a negative span gets the last
    // label, not the first.
    EXPECT_EQ(AnalyticUtils::ToTextMark(-std::chrono::duration_cast<Orchardy::Scripts::Core::TimeSpan>(std::chrono::seconds(1))),
              "> 1 w");
    // Words cover 1 to 10; the numbers just outside, 0 and 11, come back as digits.
    EXPECT_EQ(AnalyticUtils::ToOrdinalNumber(1), "First");
    EXPECT_EQ(AnalyticUtils::ToOrdinalNumber(10), "Tenth");
    EXPECT_EQ(AnalyticUtils::ToOrdinalNumber(11), "11");
    EXPECT_EQ(AnalyticUtils::ToOrdinalNumber(0), "0");
}

} // namespace
