/*
 * Clears the field's selection together with its focus, and puts both back on undo.
 */
#include "merge_field/commands/DeselectCommand.h"

#include "merge_field/model/FieldItem.h"
#include "merge_field/model/MergeFieldState.h"

namespace Orchardy::Scripts::MergeField {

DeselectCommand::DeselectCommand(MergeFieldState& fieldState) : _fieldState(fieldState), _unfocusCommand(fieldState) {}

void DeselectCommand::Execute() {
    // Read on each Execute, so a redo remembers the selection of that moment; null when nothing
    // was selected.
    _prevSelectedItem = _fieldState.selectedItem().Value();
    _unfocusCommand.Execute();
    _fieldState.selectedItem().SetValue(nullptr);
}

void DeselectCommand::Undo() {
    _unfocusCommand.Undo();
    _fieldState.selectedItem().SetValue(_prevSelectedItem);
}

} // namespace Orchardy::Scripts::MergeField
