#pragma once
#include "merge_field/ECellState.h"

namespace Orchardy::Scripts::MergeField {

class ECellStateExtensions {
public:
    // Items may be placed here: open cells and the pot cells.
    static constexpr bool IsOpen(ECellState s) { return s == ECellState::Open || s == ECellState::Special; }
    // The player may touch the item here.
    static constexpr bool IsInteractable(ECellState s) {
        return s == ECellState::Open || s == ECellState::SemiBlocked || s == ECellState::Special;
    }
    // A value the saved field may hold (there is no state 0).
    static constexpr bool IsKnown(int value) { return value >= 1 && value <= 5; }
};

} // namespace Orchardy::Scripts::MergeField
