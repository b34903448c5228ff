#pragma once
#include <cstdint>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published on the global message broker when a chore is completed, with the
// day and chore it was.
struct DayMissionCompletedAnalyticMessage {
    int32_t day = 0;
    int32_t missionIndex = 0;
    float priceMultiplier = 1.0f;

    bool operator==(const DayMissionCompletedAnalyticMessage&) const = default;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
