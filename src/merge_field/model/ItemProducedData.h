#pragma once
#include "merge_field/model/HexCoordinates.h"

#include <cstdint>

namespace Orchardy::Scripts::MergeField {

class HexCell;

// One production: where it came from, where it landed, how many levels luck added.
struct ItemProducedData {
    HexCoordinates source;
    HexCell* occupiedCell = nullptr;
    int32_t luckyLevels = 0;
};

} // namespace Orchardy::Scripts::MergeField
