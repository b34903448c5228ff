#pragma once
#include "mini_merge/config/MiniMergeItemConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MiniMerge {

// One item chain of a skin, in level order. An entry may be null (a deleted
// item); the skin skips it with an error when it builds its look-ups.
struct MiniMergeItemCategoryConfig {
    std::string id;
    // The chain's item type for the content tools; the rules read each descriptor's type.
    int type = 1;
    // The level at which a tapped item is collected; 0 or less: the chain's last level.
    int collectibleLevel = 0;
    // Points per collected item; 0 or less: the chain is never collected.
    int pointsPerCollect = 5;
    std::vector<std::shared_ptr<MiniMergeItemConfig>> items;

    int ResolveCollectibleLevel() const {
        return collectibleLevel > 0 ? collectibleLevel : static_cast<int>(items.size());
    }
};

} // namespace Orchardy::Scripts::MiniMerge
