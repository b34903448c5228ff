/*
 * Orders the outcomes once, on construction, so a reader can take them as they come.
 */
#include "ui/reward_views/ProbabilityWindowData.h"

#include <algorithm>

namespace Orchardy::Scripts::Core {

ProbabilityWindowData::ProbabilityWindowData(std::vector<RewardsWithProbabilityData> entries, float weight)
    : probabilities(std::move(entries)), totalWeight(weight) {
    std::sort(probabilities.begin(), probabilities.end(),
              [](const RewardsWithProbabilityData& a, const RewardsWithProbabilityData& b) {
                  // Claimed state decides before weight: unclaimed 1 and 9 with claimed 50 come
                  // out as 9, 1, 50.
                  if (a.isClaimed != b.isClaimed) return !a.isClaimed;
                  return a.probability > b.probability;
              });
}

} // namespace Orchardy::Scripts::Core
