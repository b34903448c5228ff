#pragma once
#include "merge_field/EItemType.h"

#include <set>
#include <string>

namespace Orchardy::Scripts::MergeField {

struct BoosterConfig {
    std::string id;
    std::set<EItemType> worksOnItemTypes;
    // Brewing seconds the booster skips.
    float timeSkipSec = 0;
};

} // namespace Orchardy::Scripts::MergeField
