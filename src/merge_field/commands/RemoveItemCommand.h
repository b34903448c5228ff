#pragma once
#include "merge_field/commands/FieldCommand.h"
#include "merge_field/commands/SavedItemRestorer.h"
#include "merge_field/model/FieldItemState.h"
#include "platform/rx/Subject.h"

#include <memory>
#include <optional>
#include <string>

namespace Orchardy::Scripts::MergeField {

class FieldItem;
class HexCell;
class MergeFieldState;
class MergeScreenItemCreator;

// Deletes the cell's item. Undoing builds it again from the state it had when
// it was deleted, so a generator keeps its charges and timers and a bubble its time.
class RemoveItemCommand final : public FieldCommand {
public:
    // `bubble` gives an undone bubbled item its bubble back (the field service's, so it is watched again).
    RemoveItemCommand(MergeScreenItemCreator& itemCreator, MergeFieldState& fieldState, HexCell& cell,
                      SavedItemRestorer::BubbleStarter bubble = {});
    void OnExecuted(rx::Subject<HexCell*>* callback) { _onExecutedCallback = callback; }

    void Execute() override;
    void Undo() override;
    bool CanUndo() const override;
    std::string_view typeName() const override { return "RemoveItemCommand"; }

private:
    MergeScreenItemCreator& _itemCreator;
    MergeFieldState& _fieldState;
    HexCell& _cell;
    SavedItemRestorer::BubbleStarter _bubble;
    std::shared_ptr<FieldItem> _item;
    std::optional<FieldItemState> _itemState;
    std::optional<std::string> _tag;
    rx::Subject<HexCell*>* _onExecutedCallback = nullptr;
};

} // namespace Orchardy::Scripts::MergeField
