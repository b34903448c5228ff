#pragma once
#include "merge_field/ECellState.h"

#include <string>
#include <utility>

namespace Orchardy::Scripts::MiniMerge {

// One accepted row of a board layout.
struct MiniMergeCellSetup {
    std::pair<int, int> offset{0, 0}; // (column, row)
    MergeField::ECellState state = MergeField::ECellState::Open;
    // The blocked look of a Blocked cell (the number after "Blocked_"); 0 otherwise.
    int blockerId = 0;
    // Empty for none.
    std::string initialItemId;

    bool operator==(const MiniMergeCellSetup&) const = default;
};

} // namespace Orchardy::Scripts::MiniMerge
