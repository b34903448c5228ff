#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A vitrage mission was completed; its index from 0, whether the bonus timer ran, the event's seconds left.
class VitrageMissionCompletedAnalyticMessage final
    : public AnalyticRecord<VitrageMissionCompletedAnalyticMessage, int32_t, bool, double> {
public:
    static constexpr std::string_view kRecordName = "VitrageMissionCompletedAnalyticMessage";
    static constexpr std::array<std::string_view, 3> kFieldNames{"index", "withBonus", "timeLeft"};

    VitrageMissionCompletedAnalyticMessage(int32_t index, bool withBonus, double timeLeft)
        : AnalyticRecord(index, withBonus, timeLeft) {}

    int32_t index() const { return Get<0>(); }
    bool withBonus() const { return Get<1>(); }
    double timeLeft() const { return Get<2>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
