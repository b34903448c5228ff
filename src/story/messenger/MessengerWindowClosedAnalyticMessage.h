#pragma once
#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published on the global message broker when the story messenger window
// closes; `timeInSeconds` counts whole seconds since it opened.
struct MessengerWindowClosedAnalyticMessage {
    std::string scenarioId;
    std::string openSource;
    std::string closeSource;
    int32_t timeInSeconds = 0;

    bool operator==(const MessengerWindowClosedAnalyticMessage&) const = default;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
