#pragma once
#include "merge_field/discovery/ICategoryState.h"
#include "merge_field/discovery/ItemState.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MergeField {

class ItemCategoryConfig;
struct ItemProgressCategorySaveData;

// One chain's progress. Bits are only added in play; only a loaded save lowers them.
class CategoryState final : public ICategoryState {
public:
    // One item state per item config of the category, at its level.
    CategoryState(const ItemCategoryConfig& config, rx::Subject<ItemProgressStateChangeData>& onItemStateChange);

    const std::string& categoryId() const { return _categoryId; }
    int32_t levelCount() const { return static_cast<int32_t>(_itemStates.size()); }

    // ICategoryState
    std::vector<const IItemState*> itemStates() const override;
    const IItemState* Item(int32_t lvl) const override { return FindItem(lvl); }
    ECategoryState state() const override { return _stateRx.Value(); }
    const rx::IReadOnlyReactiveProperty<ECategoryState>& stateRx() const override { return _stateRx; }
    int32_t maxUnlockedLvl() const override { return _maxUnlockedLvl; }
    const rx::IReadOnlyReactiveProperty<bool>& isUnlockRewardTakenRx() const override { return _isUnlockRewardTakenRx; }
    const rx::IReadOnlyReactiveProperty<bool>& isAnyRewardAvailableRx() const override { return _isAnyRewardAvailableRx; }

    // The only change that publishes on the facade's stream.
    void UnlockItem(int32_t lvl);
    void DiscoverItem(int32_t lvl);
    void UnlockProductionOfItem(int32_t lvl);
    void TakeRewardFromItemOfLvl(int32_t lvl);
    void TakeReward();

    // Levels beyond the saved entries keep their states.
    void LoadSave(const ItemProgressCategorySaveData& saved);
    ItemProgressCategorySaveData GetSave() const;

private:
    ItemState* FindItem(int32_t lvl) const;
    void ChangeCategoryState(ECategoryState newState);
    void RecomputeRewardFlag();

    int32_t _maxUnlockedLvl = 0;
    rx::Subject<ItemProgressStateChangeData>& _onItemStateChange;
    rx::ReactiveProperty<ECategoryState> _stateRx{ECategoryState::Locked};
    std::vector<std::unique_ptr<ItemState>> _itemStates;
    std::string _categoryId;
    rx::ReactiveProperty<bool> _isUnlockRewardTakenRx{false};
    rx::ReactiveProperty<bool> _isAnyRewardAvailableRx{false};
};

} // namespace Orchardy::Scripts::MergeField
