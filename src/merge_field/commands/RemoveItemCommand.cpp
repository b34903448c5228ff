/*
 * Deletes a cell's item but keeps its saved state and tag, from which Undo builds a new item. The
 * deleted object is published in removedItem until an undo clears it.
 */
#include "merge_field/commands/RemoveItemCommand.h"

#include "merge_field/commands/SavedItemRestorer.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/FieldItemExtension.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeFieldState.h"
#include "platform/core/Log.h"

namespace Orchardy::Scripts::MergeField {

RemoveItemCommand::RemoveItemCommand(MergeScreenItemCreator& itemCreator, MergeFieldState& fieldState, HexCell& cell,
                                     SavedItemRestorer::BubbleStarter bubble)
    : _itemCreator(itemCreator), _fieldState(fieldState), _cell(cell), _bubble(std::move(bubble)) {}

void RemoveItemCommand::Execute() {
    // Read again on each run, because after an undo the cell holds a rebuilt object, not the
    // earlier one.
    _item = _cell.itemReactive();
    if (!_item) {
        platform::Log::Error("[RemoveItemCommand] Cell {} holds nothing to remove", _cell.index());
        return;
    }
    // Taken before disposing: disposing stops the timers the state is read from.
    _itemState = FieldItemExtension::ToState(_item.get());
    // Saved apart from the state, since Undo has to set it on the rebuilt item by hand.
    _tag = _item->tag;
    _item->Dispose();
    _cell.itemReactive(nullptr);
    if (_onExecutedCallback) _onExecutedCallback->OnNext(&_cell);
    _fieldState.removedItem().SetValue(_item);
}

// Needs a saved state and an empty cell: if another item has moved in since, the undo is refused
// and not written over it.
bool RemoveItemCommand::CanUndo() const { return _itemState.has_value() && _cell.isEmpty(); }

void RemoveItemCommand::Undo() {
    if (!CanUndo()) {
        platform::Log::Error("Failed to undo RemoveItemCommand. Make sure to do all checks before undoing this command.");
        return;
    }
    // The old object was disposed in Execute, so a fresh one is made and not _item put back.
    auto restored = SavedItemRestorer::Restore(_itemCreator, _cell, *_itemState, _bubble);
    restored->tag = _tag;
    if (_onExecutedCallback) _onExecutedCallback->OnNext(&_cell);
    _fieldState.removedItem().SetValue(nullptr);
}

} // namespace Orchardy::Scripts::MergeField
