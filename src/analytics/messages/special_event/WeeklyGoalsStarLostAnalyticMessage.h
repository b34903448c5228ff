#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A week start took a star away; the finished week's variant and the stars after it.
class WeeklyGoalsStarLostAnalyticMessage final
    : public AnalyticRecord<WeeklyGoalsStarLostAnalyticMessage, int32_t, int32_t> {
public:
    static constexpr std::string_view kRecordName = "WeeklyGoalsStarLostAnalyticMessage";
    static constexpr std::array<std::string_view, 2> kFieldNames{"configVariant", "starsTotal"};

    WeeklyGoalsStarLostAnalyticMessage(int32_t configVariant, int32_t starsTotal)
        : AnalyticRecord(configVariant, starsTotal) {}

    int32_t configVariant() const { return Get<0>(); }
    int32_t starsTotal() const { return Get<1>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
