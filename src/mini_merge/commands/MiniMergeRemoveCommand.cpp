/*
 * Empties a cell and disposes its item, keeping the disposed object so that Undo can read its
 * descriptor id and ask the creator for a fresh item in the same cell.
 */
#include "mini_merge/commands/MiniMergeRemoveCommand.h"

#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeFieldItem.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/model/MiniMergeItemCreator.h"
#include "platform/core/Log.h"

namespace Orchardy::Scripts::MiniMerge {

void MiniMergeRemoveCommand::Execute() {
    _removed = _cell.itemReactive();
    if (_removed) _removed->Dispose();
    _cell.itemReactive(nullptr);
    if (_onExecuted) _onExecuted(&_cell);
    _fieldState.removedItem().SetValue(_removed);
}

void MiniMergeRemoveCommand::Undo() {
    std::shared_ptr<MiniMergeFieldItem> restored;
    // The null test must come first, since the id is read through _removed; it also covers an Undo
    // after an Execute on an empty cell.
    if (!_removed || !_creator.TryCreateItemAt(_cell, _removed->descriptor().id, restored)) {
        platform::Log::Error("Failed to undo MiniMergeRemoveCommand. Make sure to do all checks before undoing this command.");
        return;
    }
    if (_onExecuted) _onExecuted(&_cell);
    _fieldState.removedItem().SetValue(nullptr);
}

} // namespace Orchardy::Scripts::MiniMerge
