#pragma once
#include <cstdint>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published on the global message broker when the next chore becomes current.
struct DayMissionStartedAnalyticMessage {
    int32_t day = 0;
    int32_t missionIndex = 0;
    float priceMultiplier = 1.0f;

    bool operator==(const DayMissionStartedAnalyticMessage&) const = default;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
