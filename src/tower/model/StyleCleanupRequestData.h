/*
 * Carries a cleanup request for several clusters of one room, relayed to subscribers unchanged.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Tower {

struct StyleCleanupRequestData {
    std::string roomId;
    std::vector<std::string> clusterIds;
    std::function<void()> onComplete;
};

} // namespace Orchardy::Scripts::Tower
