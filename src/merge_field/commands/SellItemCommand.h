/*
 * Declares an undoable sale that keeps the item and its price from Execute for a later Undo, and
 * reports both directions through optional subjects.
 */
#pragma once
#include "merge_field/commands/CellCollectableItemData.h"
#include "merge_field/commands/FieldCommand.h"
#include "platform/rx/Subject.h"

#include <memory>

namespace Orchardy::Scripts::Rewards {
class ICurrencyStorage;
}

namespace Orchardy::Scripts::MergeField {

class FieldItem;
class HexCell;
class MergeFieldConfig;
class MergeFieldState;

// The item leaves the field for coins by its level. Undoing takes the coins
// back, so it is refused once the player has spent them.
class SellItemCommand final : public FieldCommand {
public:
    SellItemCommand(const MergeFieldConfig& mergeFieldConfig, Rewards::ICurrencyStorage& coinStorage,
                    MergeFieldState& fieldState, HexCell& cell);
    // The subject is borrowed: it must outlive its use here, and null means that no event is sent.
    void OnDone(rx::Subject<CellCollectableItemData>* callback) { _onDoneCallback = callback; }
    void OnUndone(rx::Subject<HexCell*>* callback) { _onUndoneCallback = callback; }

    void Execute() override;
    void Undo() override;
    bool CanUndo() const override;
    std::string_view typeName() const override { return "SellItemCommand"; }

    int32_t sellPrice() const { return _sellPrice; }

private:
    ItemDescriptor CoinDescriptor() const;

    const MergeFieldConfig& _mergeFieldConfig;
    Rewards::ICurrencyStorage& _coinStorage;
    MergeFieldState& _fieldState;
    HexCell& _cell;
    // 0 until a sale. CanUndo and Undo use this stored amount and do not work the price out again.
    int32_t _sellPrice = 0;
    // Keeps the sold item alive while no cell holds it, and tells CanUndo that a sale took place.
    std::shared_ptr<FieldItem> _item;
    rx::Subject<CellCollectableItemData>* _onDoneCallback = nullptr;
    rx::Subject<HexCell*>* _onUndoneCallback = nullptr;
};

} // namespace Orchardy::Scripts::MergeField
