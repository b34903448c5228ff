/*
 * Moves the field's focus to an item fixed at construction, as an undoable step.
 */
#pragma once
#include "merge_field/commands/FieldCommand.h"

#include <memory>

namespace Orchardy::Scripts::MergeField {

class FieldItem;
class MergeFieldState;

class FocusCommand final : public FieldCommand {
public:
    FocusCommand(std::shared_ptr<FieldItem> item, MergeFieldState& fieldState);
    void Execute() override;
    void Undo() override;
    std::string_view typeName() const override { return "FocusCommand"; }

private:
    std::shared_ptr<FieldItem> _item;
    MergeFieldState& _fieldState;
    // Refreshed by each Execute, and held as an owner so the item survives until Undo.
    std::shared_ptr<FieldItem> _prevFocusedItem;
};

} // namespace Orchardy::Scripts::MergeField
