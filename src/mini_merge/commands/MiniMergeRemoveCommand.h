#pragma once
#include "merge_field/commands/FieldCommand.h"

#include <functional>
#include <memory>

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeCell;
class MiniMergeFieldItem;
class MiniMergeFieldState;
class MiniMergeItemCreator;

// Takes a cell's item off the board for good (it is disposed). Undo builds a
// new item of the same id there: a generator comes back with a full load.
class MiniMergeRemoveCommand final : public MergeField::FieldCommand {
public:
    using Callback = std::function<void(MiniMergeCell* cell)>;

    MiniMergeRemoveCommand(MiniMergeCell& cell, MiniMergeItemCreator& creator, MiniMergeFieldState& fieldState)
        : _cell(cell), _creator(creator), _fieldState(fieldState) {}
    MiniMergeRemoveCommand& OnExecuted(Callback callback) {
        _onExecuted = std::move(callback);
        return *this;
    }
    void Execute() override;
    // Logs and changes nothing when the cell is occupied again or the id no longer resolves.
    void Undo() override;
    std::string_view typeName() const override { return "MiniMergeRemoveCommand"; }

private:
    MiniMergeCell& _cell;
    MiniMergeItemCreator& _creator;
    MiniMergeFieldState& _fieldState;
    std::shared_ptr<MiniMergeFieldItem> _removed;
    Callback _onExecuted;
};

} // namespace Orchardy::Scripts::MiniMerge
