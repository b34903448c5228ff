/*
 * Describes an unlocked day by three integers: the config variant, the day's index and a count of
 * tasks.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A weekly goals day was unlocked; its tasks completed but not yet claimed.
class WeeklyGoalsDayUnlockedAnalyticMessage final
    : public AnalyticRecord<WeeklyGoalsDayUnlockedAnalyticMessage, int32_t, int32_t, int32_t> {
public:
    static constexpr std::string_view kRecordName = "WeeklyGoalsDayUnlockedAnalyticMessage";
    static constexpr std::array<std::string_view, 3> kFieldNames{"configVariant", "dayIndex", "completedTasks"};

    // The three arguments share one type, so only their order tells them apart: (1, 3, 2) means
    // variant 1, day index 3 and 2 completed tasks.
    WeeklyGoalsDayUnlockedAnalyticMessage(int32_t configVariant, int32_t dayIndex, int32_t completedTasks)
        : AnalyticRecord(configVariant, dayIndex, completedTasks) {}

    int32_t configVariant() const { return Get<0>(); }
    int32_t dayIndex() const { return Get<1>(); }
    int32_t completedTasks() const { return Get<2>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
