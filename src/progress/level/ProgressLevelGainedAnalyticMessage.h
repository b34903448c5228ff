#pragma once
#include <cstdint>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published on the global message broker once a level-up's presentation is over.
struct ProgressLevelGainedAnalyticMessage {
    int32_t level = 0;

    bool operator==(const ProgressLevelGainedAnalyticMessage&) const = default;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
