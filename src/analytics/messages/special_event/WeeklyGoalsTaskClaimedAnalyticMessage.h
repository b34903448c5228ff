/*
 * Locates a claimed task by config variant, day index and task index, three integers held in the
 * base record.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A weekly goals task was claimed.
class WeeklyGoalsTaskClaimedAnalyticMessage final
    : public AnalyticRecord<WeeklyGoalsTaskClaimedAnalyticMessage, int32_t, int32_t, int32_t> {
public:
    static constexpr std::string_view kRecordName = "WeeklyGoalsTaskClaimedAnalyticMessage";
    // These names follow the argument order, as do the getters' indices; a new field has to be
    // added at the same position in each.
    static constexpr std::array<std::string_view, 3> kFieldNames{"configVariant", "dayIndex", "taskIndex"};

    WeeklyGoalsTaskClaimedAnalyticMessage(int32_t configVariant, int32_t dayIndex, int32_t taskIndex)
        : AnalyticRecord(configVariant, dayIndex, taskIndex) {}

    int32_t configVariant() const { return Get<0>(); }
    int32_t dayIndex() const { return Get<1>(); }
    int32_t taskIndex() const { return Get<2>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
