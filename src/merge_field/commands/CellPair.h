#pragma once

namespace Orchardy::Scripts::MergeField {

class HexCell;

// Two cells of one move: where the dragged item came from and where it went.
struct CellPair {
    HexCell* source = nullptr;
    HexCell* target = nullptr;
    bool operator==(const CellPair&) const = default;
};

} // namespace Orchardy::Scripts::MergeField
