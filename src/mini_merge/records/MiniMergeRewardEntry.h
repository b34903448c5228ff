#pragma once
#include <string>

namespace Orchardy::Scripts::MiniMerge {

// One reward of a board level. The board only hands entries to its reward
// sink, which decides what they mean.
struct MiniMergeRewardEntry {
    std::string id;
    int count = 1;
    std::string rewardType = "General";
    bool isEventLocal = false;

    bool operator==(const MiniMergeRewardEntry&) const = default;
};

} // namespace Orchardy::Scripts::MiniMerge
