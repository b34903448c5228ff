/*
 * Drops focus and selection as one undoable step, running an unfocus command inside itself.
 */
#pragma once
#include "merge_field/commands/FieldCommand.h"
#include "merge_field/commands/UnfocusCommand.h"

#include <memory>

namespace Orchardy::Scripts::MergeField {

class FieldItem;
class MergeFieldState;

class DeselectCommand final : public FieldCommand {
public:
    explicit DeselectCommand(MergeFieldState& fieldState);
    void Execute() override;
    void Undo() override;
    std::string_view typeName() const override { return "DeselectCommand"; }

private:
    MergeFieldState& _fieldState;
    UnfocusCommand _unfocusCommand;
    // Shared ownership keeps the item alive for Undo even if the field lets go of it.
    std::shared_ptr<FieldItem> _prevSelectedItem;
};

} // namespace Orchardy::Scripts::MergeField
