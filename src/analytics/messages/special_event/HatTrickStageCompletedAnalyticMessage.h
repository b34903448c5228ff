#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A hat trick stage was completed; the stages completed so far and the seconds that were left of it.
class HatTrickStageCompletedAnalyticMessage final
    : public AnalyticRecord<HatTrickStageCompletedAnalyticMessage, NullableString, int32_t, double> {
public:
    static constexpr std::string_view kRecordName = "HatTrickStageCompletedAnalyticMessage";
    static constexpr std::array<std::string_view, 3> kFieldNames{"configId", "stage", "timeLeftSec"};

    HatTrickStageCompletedAnalyticMessage(NullableString configId, int32_t stage, double timeLeftSec)
        : AnalyticRecord(std::move(configId), stage, timeLeftSec) {}

    const NullableString& configId() const { return Get<0>(); }
    int32_t stage() const { return Get<1>(); }
    double timeLeftSec() const { return Get<2>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
