/*
 * Holds a cell's state still while it is level-blocked, and links neighbouring cells.
 */
#include "merge_field/model/HexCell.h"

#include "merge_field/model/FieldItem.h"

namespace Orchardy::Scripts::MergeField {

HexCell::HexCell(int32_t index, HexCoordinates coordinates, int32_t blockerId, int32_t lvlBlock, bool isAnchor)
    : _index(index), _coordinates(coordinates), _blockerId(blockerId), _lvlBlock(lvlBlock), _isAnchor(isAnchor) {}

void HexCell::stateReactive(ECellState state) {
    if (_isLvlBlocked.Value()) return;
    _state.SetValue(state);
}

// Opposite slots are three apart: linking N (0) here sets S (3) on the other cell. The links are
// raw pointers and own nothing.
void HexCell::SetNeighbor(HexDirection slot, HexCell* cell) {
    if (!cell) return;
    _neighbors[static_cast<int>(slot)] = cell;
    cell->_neighbors[static_cast<int>(HexDirectionExtension::Opposite(slot))] = this;
}

} // namespace Orchardy::Scripts::MergeField
