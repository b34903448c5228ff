#pragma once
#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Tower {

// Broker record of a submitted style; the story reporter turns it into "tower_style_submitted".
struct TowerStyleSubmittedAnalyticMessage {
    std::string clusterId;
    int32_t style = 0;

    bool operator==(const TowerStyleSubmittedAnalyticMessage&) const = default;
};

} // namespace Orchardy::Scripts::Tower
