/*
 * Finds where a sector's level marker stands by growing a low and a high corner over its anchor
 * cells and taking the midpoint.
 */
#include "merge_field/model/SectorLvlBlocker.h"

#include "merge_field/model/HexCell.h"

#include <algorithm>

namespace Orchardy::Scripts::MergeField {

void SectorLvlBlocker::RecalculateAnchor(const std::vector<std::shared_ptr<HexCell>>& cells) {
    bool any = false;
    platform::Vector3 lo{}, hi{};
    for (int32_t index : cellIndices) {
        // Indices outside the list and slots without a cell are skipped.
        if (index < 0 || index >= static_cast<int32_t>(cells.size())) continue;
        const HexCell* cell = cells[index].get();
        if (!cell || !cell->isAnchor()) continue;
        const platform::Vector3 p = HexCoordinates::ToPosition(cell->coordinates());
        // The first anchor seeds both corners; starting from zero would pull the origin into the
        // box.
        if (!any) {
            lo = hi = p;
            any = true;
            continue;
        }
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // Anchors at x 0, 1 and 5 give 2.5, where their average would be 2.
    if (any) anchorPosition = (lo + hi) * 0.5f;
}

} // namespace Orchardy::Scripts::MergeField
