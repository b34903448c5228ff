#pragma once
#include "merge_field/commands/FieldCommand.h"
#include "merge_field/commands/ItemAtCell.h"
#include "platform/rx/Subject.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Orchardy::Scripts::MergeField {

class FieldItem;
class HexCell;
class IFieldItemStorage;

// A stored item back onto the field. The storage has already emptied its slot
// when it released the item, so only a redo after an undo takes it out again.
// An undo stores the item back into the slot it left, so undoing releases in
// any order leaves every item in its own slot.
class ReleaseItemFromItemStorageCommand final : public FieldCommand {
public:
    // `itemCreator` places the released item on the field and returns its cell (null when it found none).
    // `releasedFromSlot`: the slot the storage let the item go from (-1 when not known).
    ReleaseItemFromItemStorageCommand(IFieldItemStorage& itemStorageService, std::function<HexCell*()> itemCreator,
                                      int32_t releasedFromSlot = -1);
    void OnExecuted(rx::Subject<ItemAtCell>* callback) { _onExecutedCallback = callback; }

    void Execute() override;
    void Undo() override;
    std::string_view typeName() const override { return "ReleaseItemFromItemStorageCommand"; }

private:
    IFieldItemStorage& _itemStorageService;
    std::function<HexCell*()> _itemCreator;
    HexCell* _occupiedCell = nullptr;
    rx::Subject<ItemAtCell>* _onExecutedCallback = nullptr;
    int32_t _slotIndex = -1;
    int32_t _releasedFromSlot = -1;
    std::shared_ptr<FieldItem> _item;
};

} // namespace Orchardy::Scripts::MergeField
