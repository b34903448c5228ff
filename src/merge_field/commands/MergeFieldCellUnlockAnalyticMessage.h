#pragma once
#include <cstdint>

namespace Orchardy::Scripts::MergeField {

// Published on the message broker when a merge opens a semi-blocked cell
// ("merge_field_cell_unlock" with the cell's index).
struct MergeFieldCellUnlockAnalyticMessage {
    int32_t cellIndex = 0;
    bool operator==(const MergeFieldCellUnlockAnalyticMessage&) const = default;
};

} // namespace Orchardy::Scripts::MergeField
