#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// The vitrage bonus timer started; the mission now current and the event's seconds left.
class VitrageBonusTimeActivatedAnalyticMessage final
    : public AnalyticRecord<VitrageBonusTimeActivatedAnalyticMessage, int32_t, double> {
public:
    static constexpr std::string_view kRecordName = "VitrageBonusTimeActivatedAnalyticMessage";
    static constexpr std::array<std::string_view, 2> kFieldNames{"index", "timeLeft"};

    VitrageBonusTimeActivatedAnalyticMessage(int32_t index, double timeLeft) : AnalyticRecord(index, timeLeft) {}

    int32_t index() const { return Get<0>(); }
    double timeLeft() const { return Get<1>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
