#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// The player travelled through a traveler run's door; the stage just left and the hours since the run began.
class MiniMergeStageCompletedAnalyticMessage final
    : public AnalyticRecord<MiniMergeStageCompletedAnalyticMessage, NullableString, int32_t, double> {
public:
    static constexpr std::string_view kRecordName = "MiniMergeStageCompletedAnalyticMessage";
    static constexpr std::array<std::string_view, 3> kFieldNames{"eventId", "stage", "hoursFromStart"};

    MiniMergeStageCompletedAnalyticMessage(NullableString eventId, int32_t stage, double hoursFromStart)
        : AnalyticRecord(std::move(eventId), stage, hoursFromStart) {}

    const NullableString& eventId() const { return Get<0>(); }
    int32_t stage() const { return Get<1>(); }
    double hoursFromStart() const { return Get<2>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
