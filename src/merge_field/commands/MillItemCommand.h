/*
 * Holds what is needed to swap an item for its dust and back: the original, the dust and their
 * shared cell.
 */
#pragma once
#include "merge_field/commands/FieldCommand.h"
#include "merge_field/commands/ItemAtCell.h"
#include "platform/rx/Subject.h"

#include <memory>

namespace Orchardy::Scripts::MergeField {

class FieldItem;
class HexCell;
class MergeFieldState;
class MergeScreenItemCreator;

// The mortar turns an item into the dust item of its level.
class MillItemCommand final : public FieldCommand {
public:
    MillItemCommand(MergeScreenItemCreator& itemCreator, MergeFieldState& fieldState, std::shared_ptr<FieldItem> item);
    // Not owned, so the subject must outlive its use here; both Execute and Undo notify it.
    void OnExecuted(rx::Subject<ItemAtCell>* callback) { _onExecutedCallback = callback; }

    void Execute() override;
    void Undo() override;
    std::string_view typeName() const override { return "MillItemCommand"; }

private:
    MergeScreenItemCreator& _itemCreator;
    MergeFieldState& _fieldState;
    // Kept alive while the dust takes its place, so undo returns the same object with its state.
    std::shared_ptr<FieldItem> _item;
    // Made anew by each Execute and released by Undo.
    std::shared_ptr<FieldItem> _dust;
    HexCell* _cell = nullptr;
    rx::Subject<ItemAtCell>* _onExecutedCallback = nullptr;
};

} // namespace Orchardy::Scripts::MergeField
