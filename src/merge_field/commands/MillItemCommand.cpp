/*
 * Replaces an item by its dust in the same cell and reports the ground item through grindedItem.
 * Undo disposes the dust, puts the original object back and clears that report.
 */
#include "merge_field/commands/MillItemCommand.h"

#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_field/model/MergeScreenItemCreator.h"
#include "platform/core/Log.h"

namespace Orchardy::Scripts::MergeField {

MillItemCommand::MillItemCommand(MergeScreenItemCreator& itemCreator, MergeFieldState& fieldState,
                                 std::shared_ptr<FieldItem> item)
    : _itemCreator(itemCreator), _fieldState(fieldState), _item(std::move(item)) {}

void MillItemCommand::Execute() {
    // The cell is looked up on each run from the item's coordinates, not remembered from
    // construction.
    _cell = _fieldState[_item->coordinates];
    if (!_cell) {
        platform::Log::Error("[MillItemCommand] {} stands on no cell", _item->descriptor().id);
        return;
    }
    _dust = _itemCreator.MillItemAt(*_cell, _item->descriptor().id);
    _cell->itemReactive(_dust);
    // The event names what now stands in the cell: the dust here, the original item in Undo.
    if (_onExecutedCallback) _onExecutedCallback->OnNext({_dust, _cell});
    _fieldState.grindedItem().SetValue(_item);
}

void MillItemCommand::Undo() {
    // Null before a first Execute, or when the item stood on no cell.
    if (!_cell) return;
    if (_dust) _dust->Dispose();
    _dust.reset();
    _cell->itemReactive(_item);
    if (_onExecutedCallback) _onExecutedCallback->OnNext({_item, _cell});
    _fieldState.grindedItem().SetValue(nullptr);
}

} // namespace Orchardy::Scripts::MergeField
