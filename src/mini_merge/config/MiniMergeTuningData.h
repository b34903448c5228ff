#pragma once
#include "mini_merge/records/MiniMergeGeneratorTuning.h"
#include "mini_merge/records/MiniMergeLevelConfig.h"

#include <vector>

namespace Orchardy::Scripts::MiniMerge {

// A skin's generator tunings and its level track.
struct MiniMergeTuningData {
    std::vector<MiniMergeGeneratorTuning> generators;
    std::vector<MiniMergeLevelConfig> levels;
};

} // namespace Orchardy::Scripts::MiniMerge
