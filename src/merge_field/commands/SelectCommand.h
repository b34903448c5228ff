/*
 * Declares the undoable selection of one item, which wraps a focus command built on the same item
 * and field state.
 */
#pragma once
#include "merge_field/commands/FieldCommand.h"
#include "merge_field/commands/FocusCommand.h"

#include <memory>

namespace Orchardy::Scripts::MergeField {

class FieldItem;
class MergeFieldState;

class SelectCommand final : public FieldCommand {
public:
    SelectCommand(std::shared_ptr<FieldItem> item, MergeFieldState& fieldState);
    void Execute() override;
    void Undo() override;
    std::string_view typeName() const override { return "SelectCommand"; }

private:
    std::shared_ptr<FieldItem> _item;
    FocusCommand _focusCommand;
    MergeFieldState& _fieldState;
    // Filled by Execute. Null when nothing was selected before, in which case Undo clears the
    // selection.
    std::shared_ptr<FieldItem> _prevSelectedItem;
};

} // namespace Orchardy::Scripts::MergeField
