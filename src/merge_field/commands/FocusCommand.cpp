/*
 * Focuses the given item and remembers which one had the focus, so that undo can hand it back.
 */
#include "merge_field/commands/FocusCommand.h"

#include "merge_field/model/FieldItem.h"
#include "merge_field/model/MergeFieldState.h"

namespace Orchardy::Scripts::MergeField {

FocusCommand::FocusCommand(std::shared_ptr<FieldItem> item, MergeFieldState& fieldState)
    : _item(std::move(item)), _fieldState(fieldState) {}

void FocusCommand::Execute() {
    // Must be read before the overwrite; null if nothing was focused, and Undo then clears the
    // focus.
    _prevFocusedItem = _fieldState.focusedItem().Value();
    _fieldState.focusedItem().SetValue(_item);
}

void FocusCommand::Undo() { _fieldState.focusedItem().SetValue(_prevFocusedItem); }

} // namespace Orchardy::Scripts::MergeField
