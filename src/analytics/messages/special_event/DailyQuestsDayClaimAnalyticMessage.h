#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// The day reward of the daily quests was collected; the running day, counting from 0.
class DailyQuestsDayClaimAnalyticMessage final : public AnalyticRecord<DailyQuestsDayClaimAnalyticMessage, int32_t> {
public:
    static constexpr std::string_view kRecordName = "DailyQuestsDayClaimAnalyticMessage";
    static constexpr std::array<std::string_view, 1> kFieldNames{"dayIndex"};

    explicit DailyQuestsDayClaimAnalyticMessage(int32_t dayIndex) : AnalyticRecord(dayIndex) {}

    int32_t dayIndex() const { return Get<0>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
