#pragma once
#include "merge_field/ECellState.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Orchardy::Scripts::MergeField {

// One cell of the initial field layout.
struct CellStaticData {
    std::pair<int32_t, int32_t> offset; // (column, row)
    ECellState state = ECellState::Open;
    std::string itemId;
    int32_t blockerId = 1;
    int32_t sectorNum = 0;
    int32_t lvlBlock = 0;
    bool isAnchor = false;
};

} // namespace Orchardy::Scripts::MergeField
