/*
 * Declares the undoable clearing of the field's focus, which needs only the shared field state.
 */
#pragma once
#include "merge_field/commands/FieldCommand.h"

#include <memory>

namespace Orchardy::Scripts::MergeField {

class FieldItem;
class MergeFieldState;

class UnfocusCommand final : public FieldCommand {
public:
    explicit UnfocusCommand(MergeFieldState& fieldState);
    void Execute() override;
    void Undo() override;
    std::string_view typeName() const override { return "UnfocusCommand"; }

private:
    MergeFieldState& _fieldState;
    // Shared ownership keeps the item alive for Undo even if it leaves the field meanwhile.
    std::shared_ptr<FieldItem> _prevFocusedItem;
};

} // namespace Orchardy::Scripts::MergeField
