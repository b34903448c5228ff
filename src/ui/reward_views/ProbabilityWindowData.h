#pragma once
#include "core/windows/WindowData.h"
#include "ui/reward_views/RewardsWithProbabilityData.h"

#include <vector>

namespace Orchardy::Scripts::Core {

struct ProbabilityWindowData : WindowData {
    // Keeps a copy ordered for the list: unclaimed before claimed, then the
    // heavier weight first.
    ProbabilityWindowData(std::vector<RewardsWithProbabilityData> probabilities, float totalWeight);

    std::vector<RewardsWithProbabilityData> probabilities;
    float totalWeight = 0;
};

} // namespace Orchardy::Scripts::Core
