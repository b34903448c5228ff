/*
 * Moves the captured item from its cell into the item storage, and back on undo. The slot index
 * returned by the storage links the two: Undo needs it to empty the right slot, and a negative one
 * means that nothing is stored.
 */
#include "merge_field/commands/MoveItemToItemStorageCommand.h"

#include "merge_field/boosters/IFieldItemStorage.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeFieldState.h"
#include "platform/core/Log.h"

namespace Orchardy::Scripts::MergeField {

MoveItemToItemStorageCommand::MoveItemToItemStorageCommand(IFieldItemStorage& itemStorageService, MergeFieldState& fieldState)
    : _itemStorageService(itemStorageService), _fieldState(fieldState) {}

void MoveItemToItemStorageCommand::Execute() {
    _item = _fieldState.capturedItem().Value();
    if (!_item) {
        platform::Log::Error("[MoveItemToItemStorageCommand] Nothing captured to store");
        return;
    }
    _cell = _fieldState[_item->coordinates];
    _slotIndex = _itemStorageService.StoreItem(*_item);
    // Checked before the cell is touched, so an item the storage refuses stays on the field.
    if (_slotIndex < 0) {
        platform::Log::Error("Failed to store item in item storage. Make sure to do all checks before executing this command.");
        return;
    }
    if (_cell) _cell->itemReactive(nullptr);
    _fieldState.trackedMovingItem().SetValue(nullptr);
    if (_onExecutedCallback) _onExecutedCallback->OnNext({_item, _cell});
}

void MoveItemToItemStorageCommand::Undo() {
    if (!_item || _slotIndex < 0) return;
    if (_cell) _cell->itemReactive(_item);
    _itemStorageService.RemoveItem(_slotIndex);
    // Forgets the emptied slot, so a second Undo returns early instead of removing whatever lies
    // there later.
    _slotIndex = -1;
    // The same pair as in Execute; only the cell's content tells the two apart.
    if (_onExecutedCallback) _onExecutedCallback->OnNext({_item, _cell});
}

} // namespace Orchardy::Scripts::MergeField
