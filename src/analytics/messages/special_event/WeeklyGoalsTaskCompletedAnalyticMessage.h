/*
 * Carries the same three locating integers as the claimed message and adds the day's state as an
 * enum, so a reader gets a typed value and not a bare number or text.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"
#include "analytics/messages/special_event/EWeeklyGoalsDayState.h"

#include <array>
#include <cstdint>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// Reported progress completed a weekly goals task, on any day; the day's state at that moment.
class WeeklyGoalsTaskCompletedAnalyticMessage final
    : public AnalyticRecord<WeeklyGoalsTaskCompletedAnalyticMessage, int32_t, int32_t, int32_t,
                            Quests::EWeeklyGoalsDayState> {
public:
    static constexpr std::string_view kRecordName = "WeeklyGoalsTaskCompletedAnalyticMessage";
    static constexpr std::array<std::string_view, 4> kFieldNames{"configVariant", "dayIndex", "taskIndex",
        "dayState"};

    // dayState is a snapshot supplied by the sender and doesn't follow the day if its state
    // changes later. The three integers before it can be swapped without a compile error.
    WeeklyGoalsTaskCompletedAnalyticMessage(int32_t configVariant, int32_t dayIndex, int32_t taskIndex,
                                            Quests::EWeeklyGoalsDayState dayState)
        : AnalyticRecord(configVariant, dayIndex, taskIndex, dayState) {}

    int32_t configVariant() const { return Get<0>(); }
    int32_t dayIndex() const { return Get<1>(); }
    int32_t taskIndex() const { return Get<2>(); }
    Quests::EWeeklyGoalsDayState dayState() const { return Get<3>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
