/*
 * Makes an item the selected one and focuses it through an embedded focus command, keeping the
 * earlier selection so that Undo can bring it back.
 */
#include "merge_field/commands/SelectCommand.h"

#include "merge_field/model/FieldItem.h"
#include "merge_field/model/MergeFieldState.h"

namespace Orchardy::Scripts::MergeField {

SelectCommand::SelectCommand(std::shared_ptr<FieldItem> item, MergeFieldState& fieldState)
    : _item(item), _focusCommand(item, fieldState), _fieldState(fieldState) {}

void SelectCommand::Execute() {
    // Read before anything is changed, since this is the value Undo writes back.
    _prevSelectedItem = _fieldState.selectedItem().Value();
    _fieldState.trackedMovingItem().SetValue(nullptr);
    _focusCommand.Execute();
    _fieldState.selectedItem().SetValue(_item);
}

void SelectCommand::Undo() {
    _focusCommand.Undo();
    _fieldState.selectedItem().SetValue(_prevSelectedItem);
}

} // namespace Orchardy::Scripts::MergeField
