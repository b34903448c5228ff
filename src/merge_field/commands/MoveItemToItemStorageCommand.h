#pragma once
#include "merge_field/commands/FieldCommand.h"
#include "merge_field/commands/ItemAtCell.h"
#include "platform/rx/Subject.h"

#include <cstdint>
#include <memory>

namespace Orchardy::Scripts::MergeField {

class FieldItem;
class HexCell;
class IFieldItemStorage;
class MergeFieldState;

// The captured item into a free storage slot; undo puts it back on its cell and empties the slot.
class MoveItemToItemStorageCommand final : public FieldCommand {
public:
    MoveItemToItemStorageCommand(IFieldItemStorage& itemStorageService, MergeFieldState& fieldState);
    void OnExecuted(rx::Subject<ItemAtCell>* callback) { _onExecutedCallback = callback; }

    void Execute() override;
    void Undo() override;
    std::string_view typeName() const override { return "MoveItemToItemStorageCommand"; }

private:
    IFieldItemStorage& _itemStorageService;
    MergeFieldState& _fieldState;
    rx::Subject<ItemAtCell>* _onExecutedCallback = nullptr;
    std::shared_ptr<FieldItem> _item;
    int32_t _slotIndex = -1;
    HexCell* _cell = nullptr;
};

} // namespace Orchardy::Scripts::MergeField
