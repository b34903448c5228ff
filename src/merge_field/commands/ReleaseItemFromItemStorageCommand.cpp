/*
 * Puts a released item on the field through a creator callback, and stores it again on undo.
 * _slotIndex is set only while an undo has the item back in storage, which is how Execute tells a
 * redo from the first run.
 */
#include "merge_field/commands/ReleaseItemFromItemStorageCommand.h"

#include "merge_field/boosters/IFieldItemStorage.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "platform/core/Log.h"

namespace Orchardy::Scripts::MergeField {

ReleaseItemFromItemStorageCommand::ReleaseItemFromItemStorageCommand(IFieldItemStorage& itemStorageService,
                                                                     std::function<HexCell*()> itemCreator,
                                                                     int32_t releasedFromSlot)
    : _itemStorageService(itemStorageService), _itemCreator(std::move(itemCreator)), _releasedFromSlot(releasedFromSlot) {}

void ReleaseItemFromItemStorageCommand::Execute() {
    // On the first run the index is -1 and nothing is removed. If an undo stored the item in slot
    // 2, the redo empties slot 2 before placing it.
    if (_slotIndex >= 0) {
        _itemStorageService.RemoveItem(_slotIndex);
        _slotIndex = -1;
    }
    _occupiedCell = _itemCreator();
    // With no cell recorded, a later Undo does nothing.
    if (!_occupiedCell) {
        platform::Log::Error("[ReleaseItemFromItemStorageCommand] No cell took the released item");
        _item.reset();
        return;
    }
    _item = _occupiedCell->itemReactive();
    if (_onExecutedCallback) _onExecutedCallback->OnNext({_item, _occupiedCell});
}

void ReleaseItemFromItemStorageCommand::Undo() {
    if (!_occupiedCell || !_occupiedCell->itemReactive()) return;
    // Stores what the cell holds now, which needn't be the object first released.
    _slotIndex = _itemStorageService.StoreItem(*_occupiedCell->itemReactive(), _releasedFromSlot);
    // The cell is cleared only after the storage accepts, so a refusal leaves the item on the
    // field.
    if (_slotIndex < 0) {
        platform::Log::Error("Failed to release item in item storage. Make sure to do all checks before undoing this command.");
        return;
    }
    _item = _occupiedCell->itemReactive();
    _occupiedCell->itemReactive(nullptr);
    if (_onExecutedCallback) _onExecutedCallback->OnNext({_item, _occupiedCell});
}

} // namespace Orchardy::Scripts::MergeField
