/*
 * Clears the focused item and remembers it for Undo.
 */
#include "merge_field/commands/UnfocusCommand.h"

#include "merge_field/model/FieldItem.h"
#include "merge_field/model/MergeFieldState.h"

namespace Orchardy::Scripts::MergeField {

UnfocusCommand::UnfocusCommand(MergeFieldState& fieldState) : _fieldState(fieldState) {}

void UnfocusCommand::Execute() {
    // Must be read before the property is cleared. It may be null, and Undo then leaves nothing
    // focused.
    _prevFocusedItem = _fieldState.focusedItem().Value();
    _fieldState.focusedItem().SetValue(nullptr);
}

void UnfocusCommand::Undo() { _fieldState.focusedItem().SetValue(_prevFocusedItem); }

} // namespace Orchardy::Scripts::MergeField
