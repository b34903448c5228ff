#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// One of Ruvara's chest orders was completed; its row in the orders table and the cycle it ran in.
class RuvaraRepeatableOrderCompletedAnalyticMessage final
    : public AnalyticRecord<RuvaraRepeatableOrderCompletedAnalyticMessage, int32_t, int32_t> {
public:
    static constexpr std::string_view kRecordName = "RuvaraRepeatableOrderCompletedAnalyticMessage";
    static constexpr std::array<std::string_view, 2> kFieldNames{"orderIndex", "cycleIndex"};

    RuvaraRepeatableOrderCompletedAnalyticMessage(int32_t orderIndex, int32_t cycleIndex)
        : AnalyticRecord(orderIndex, cycleIndex) {}

    int32_t orderIndex() const { return Get<0>(); }
    int32_t cycleIndex() const { return Get<1>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
