#pragma once
#include "merge_field/model/ESectorState.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orchardy::Scripts::MergeField {

class HexCell;

// The cells that open together at one player level, and where their level
// marker stands.
struct SectorLvlBlocker {
    int32_t lvl = 0;
    ESectorState state = ESectorState::Blocked;
    // In the order the cells were built.
    std::vector<int32_t> cellIndices;
    platform::Vector3 anchorPosition{};

    // The centre of the box around the anchor cells' positions (not their
    // average); unchanged when the sector has no cells or no anchor cell.
    void RecalculateAnchor(const std::vector<std::shared_ptr<HexCell>>& cells);
};

} // namespace Orchardy::Scripts::MergeField
