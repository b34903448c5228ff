/*
 * Records one reached mission with the time left, as three positional values kept by the
 * AnalyticRecord base.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// The crystal mine's currency reached a mission, counting from 1; one record per mission reached.
class CrystalMineMissionCompletedAnalyticMessage final
    : public AnalyticRecord<CrystalMineMissionCompletedAnalyticMessage, NullableString, int32_t, double> {
public:
    static constexpr std::string_view kRecordName = "CrystalMineMissionCompletedAnalyticMessage";
    static constexpr std::array<std::string_view, 3> kFieldNames{"configId", "mission", "timeLeftSec"};

    // The two numbers convert into each other without an error in a call with parentheses: mission
    // 2 with 12.5 seconds left, passed the wrong way round, would be stored as mission 12 with 2.0
    // seconds left.
    CrystalMineMissionCompletedAnalyticMessage(NullableString configId, int32_t mission, double timeLeftSec)
        : AnalyticRecord(std::move(configId), mission, timeLeftSec) {}

    const NullableString& configId() const { return Get<0>(); }
    int32_t mission() const { return Get<1>(); }
    double timeLeftSec() const { return Get<2>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
