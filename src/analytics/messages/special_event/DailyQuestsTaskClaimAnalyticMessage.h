#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A daily quests task's reward was collected; the day and the task's place in it, both from 0.
class DailyQuestsTaskClaimAnalyticMessage final
    : public AnalyticRecord<DailyQuestsTaskClaimAnalyticMessage, int32_t, int32_t> {
public:
    static constexpr std::string_view kRecordName = "DailyQuestsTaskClaimAnalyticMessage";
    static constexpr std::array<std::string_view, 2> kFieldNames{"dayIndex", "taskIndex"};

    DailyQuestsTaskClaimAnalyticMessage(int32_t dayIndex, int32_t taskIndex) : AnalyticRecord(dayIndex, taskIndex) {}

    int32_t dayIndex() const { return Get<0>(); }
    int32_t taskIndex() const { return Get<1>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
