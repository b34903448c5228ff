#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A claim completed the week's final milestone and added a star; the stars after it.
class WeeklyGoalsStarReceivedAnalyticMessage final
    : public AnalyticRecord<WeeklyGoalsStarReceivedAnalyticMessage, int32_t, int32_t> {
public:
    static constexpr std::string_view kRecordName = "WeeklyGoalsStarReceivedAnalyticMessage";
    static constexpr std::array<std::string_view, 2> kFieldNames{"configVariant", "starsTotal"};

    WeeklyGoalsStarReceivedAnalyticMessage(int32_t configVariant, int32_t starsTotal)
        : AnalyticRecord(configVariant, starsTotal) {}

    int32_t configVariant() const { return Get<0>(); }
    int32_t starsTotal() const { return Get<1>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
