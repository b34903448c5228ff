#pragma once
#include "mini_merge/records/MiniMergeRewardEntry.h"

#include <algorithm>
#include <vector>

namespace Orchardy::Scripts::MiniMerge {

// One step of a board's level track.
struct MiniMergeLevelConfig {
    int pointsTarget = 100;
    std::vector<MiniMergeRewardEntry> rewards;

    // A target below 1 would complete the level for nothing.
    int EffectiveTarget() const { return std::max(pointsTarget, 1); }

    bool operator==(const MiniMergeLevelConfig&) const = default;
};

} // namespace Orchardy::Scripts::MiniMerge
