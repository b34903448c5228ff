#pragma once
#include "merge_screen/grid/CellBlocker.h"

namespace Orchardy::Scripts::MiniMerge {

// The leaves over a closed or half-open board cell: the merge screen's
// blocker without its level-sector overlay (the board has no sectors).
//
// Template settings: "rnd", "semiBlock", "blocks" as the merge screen's.
class MiniMergeCellBlocker final : public MergeScreen::CellBlocker {
public:
    using CellBlocker::CellBlocker;
};

} // namespace Orchardy::Scripts::MiniMerge
