/*
 * Exchanges the contents of two cells, either of which may be empty, and keeps each item's
 * coordinates in step with its cell. Undo repeats the exchange with the cells reversed and
 * publishes the pair in that order.
 */
#include "merge_field/commands/SwapCellItemsCommand.h"

#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"

namespace Orchardy::Scripts::MergeField {

SwapCellItemsCommand::SwapCellItemsCommand(HexCell& sourceCell, HexCell& targetCell)
    : _sourceCell(sourceCell), _targetCell(targetCell) {}

void SwapCellItemsCommand::Execute() {
    Swap(_sourceCell, _targetCell);
    if (_onExecutedCallback) _onExecutedCallback->OnNext({&_sourceCell, &_targetCell});
}

void SwapCellItemsCommand::Undo() {
    Swap(_targetCell, _sourceCell);
    if (_onExecutedCallback) _onExecutedCallback->OnNext({&_targetCell, &_sourceCell});
}

void SwapCellItemsCommand::Swap(HexCell& from, HexCell& to) {
    // Both items are read before either cell is written, or one would be lost.
    auto moving = from.itemReactive();
    auto standing = to.itemReactive();
    // Coordinates go first, because ItemProgressService finds the cell through them when a cell's
    // item changes.
    if (moving) moving->coordinates = to.coordinates();
    if (standing) standing->coordinates = from.coordinates();
    from.itemReactive(standing);
    to.itemReactive(moving);
}

} // namespace Orchardy::Scripts::MergeField
