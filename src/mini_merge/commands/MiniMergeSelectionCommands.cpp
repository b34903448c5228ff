/*
 * Writes the field state's focused and selected items, with each Execute first storing the value
 * it replaces so that Undo can write it back. Selecting and deselecting run a nested focus or
 * unfocus command for the focus half and handle the selection themselves.
 */
#include "mini_merge/commands/MiniMergeSelectionCommands.h"

#include "mini_merge/model/MiniMergeFieldState.h"

namespace Orchardy::Scripts::MiniMerge {

void MiniMergeFocusCommand::Execute() {
    _previous = _fieldState.focusedItem().Value();
    _fieldState.focusedItem().SetValue(_item);
}

void MiniMergeFocusCommand::Undo() { _fieldState.focusedItem().SetValue(_previous); }

void MiniMergeUnfocusCommand::Execute() {
    _previous = _fieldState.focusedItem().Value();
    _fieldState.focusedItem().SetValue(nullptr);
}

void MiniMergeUnfocusCommand::Undo() { _fieldState.focusedItem().SetValue(_previous); }

void MiniMergeSelectCommand::Execute() {
    _previous = _fieldState.selectedItem().Value();
    // Cleared first, so code run by the focus or selection change below already reads null here.
    _fieldState.trackedMovingItem().SetValue(nullptr);
    _focus.Execute();
    _fieldState.selectedItem().SetValue(_item);
}

void MiniMergeSelectCommand::Undo() {
    _focus.Undo();
    _fieldState.selectedItem().SetValue(_previous);
}

void MiniMergeDeselectCommand::Execute() {
    _previous = _fieldState.selectedItem().Value();
    _unfocus.Execute();
    _fieldState.selectedItem().SetValue(nullptr);
}

void MiniMergeDeselectCommand::Undo() {
    _unfocus.Undo();
    _fieldState.selectedItem().SetValue(_previous);
}

} // namespace Orchardy::Scripts::MiniMerge
