/*
 * Sells the item standing in a cell: the price follows from the item's category config and level,
 * and the cell is emptied before listeners hear of the sale. The done event carries a callback
 * through which its receiver adds the coins to the balance in steps. Undo spends the price again
 * and puts the same item object back.
 */
#include "merge_field/commands/SellItemCommand.h"

#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldState.h"
#include "platform/core/Log.h"
#include "rewards/currency/ICurrencyStorage.h"

namespace Orchardy::Scripts::MergeField {

SellItemCommand::SellItemCommand(const MergeFieldConfig& mergeFieldConfig, Rewards::ICurrencyStorage& coinStorage,
                                 MergeFieldState& fieldState, HexCell& cell)
    : _mergeFieldConfig(mergeFieldConfig), _coinStorage(coinStorage), _fieldState(fieldState), _cell(cell) {}

void SellItemCommand::Execute() {
    _item = _cell.itemReactive();
    if (!_item) {
        platform::Log::Error("[SellItemCommand] Cell {} holds nothing to sell", _cell.index());
        return;
    }
    const auto& descriptor = _item->descriptor();
    _sellPrice = _mergeFieldConfig.GetItemCategoryConfig(descriptor.categoryId).EvaluateSellPrice(descriptor.lvl);
    _coinStorage.AddPromised(_sellPrice, "SellItem");
    _cell.itemReactive(nullptr);
    if (_onDoneCallback) {
        // The lambda captures the storage and not the command, so it does not depend on the
        // command's lifetime; the storage must outlive it.
        auto* storage = &_coinStorage;
        _onDoneCallback->OnNext({&_cell, CoinDescriptor(), [storage](int32_t step) { storage->AddToBalance(step); },
                                 _sellPrice});
    }
    _fieldState.soldItem().SetValue(_item);
}

// Refuses when nothing was sold, when the cell has been filled again, or when the coins no longer
// cover the price.
bool SellItemCommand::CanUndo() const { return _item && _cell.isEmpty() && _coinStorage.IsEnough(_sellPrice); }

void SellItemCommand::Undo() {
    // Spending comes first, so that a failure leaves the cell and the sold item untouched.
    if (!_coinStorage.TrySpend(_sellPrice, "SellItem_Undo")) {
        platform::Log::Error("[SellItemCommand] The {} coins of the sale are gone; the item stays sold", _sellPrice);
        return;
    }
    _cell.itemReactive(_item);
    if (_onUndoneCallback) _onUndoneCallback->OnNext(&_cell);
    _fieldState.soldItem().SetValue(nullptr);
}

ItemDescriptor SellItemCommand::CoinDescriptor() const {
    for (const auto& category : _mergeFieldConfig.categoryConfigs) {
        // The chain whose id equals the currency's id supplies the coin item; empty chains are
        // passed over.
        if (category->id != _coinStorage.id() || category->itemConfigs.empty()) continue;
        return (*category)[1].descriptor;
    }
    platform::Log::Warning("[SellItemCommand] No item chain {} to show the coins with", _coinStorage.id());
    return {};
}

} // namespace Orchardy::Scripts::MergeField
