/*
 * Tracks how far one item chain has been discovered, unlocked and made producible, with one state
 * object per level at index lvl - 1. Unlocking, discovering or making a level producible adds bits
 * to the item and to the category together, and a level outside the chain only logs a warning. The
 * reward flag is derived from the item states and the rewards already taken, so it is computed
 * afresh and never saved. Saving and loading match items by position.
 */
#include "merge_field/discovery/CategoryState.h"

#include "merge_field/discovery/ItemProgressServiceFacadeSaveData.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace Orchardy::Scripts::MergeField {

CategoryState::CategoryState(const ItemCategoryConfig& config,
                             rx::Subject<ItemProgressStateChangeData>& onItemStateChange)
    : _onItemStateChange(onItemStateChange), _categoryId(config.id) {
    // The number of configs fixes the chain's length before any level is placed.
    _itemStates.resize(config.itemConfigs.size());
    for (const auto& itemConfig : config.itemConfigs) {
        if (!itemConfig) continue;
        const auto& descriptor = itemConfig->descriptor;
        const int32_t lvl = descriptor.lvl;
        // Rejects a level that is out of range or already filled. With 3 configs, level 4 is
        // refused, and so is a second item of level 2.
        if (lvl < 1 || lvl > levelCount() || _itemStates[lvl - 1]) {
            platform::Log::Error("[CategoryState] {}: item {} has level {} outside its chain of {}; not tracked",
                                 _categoryId, descriptor.id, lvl, levelCount());
            continue;
        }
        _itemStates[lvl - 1] = std::make_unique<ItemState>(descriptor.id, lvl);
    }
    // A chain with a gap still answers every level it has.
    for (int32_t i = 0; i < levelCount(); ++i)
        if (!_itemStates[i]) _itemStates[i] = std::make_unique<ItemState>(std::string{}, i + 1);
    // Gives the flag its first value; it needs each slot filled, because it dereferences them all.
    RecomputeRewardFlag();
}

std::vector<const IItemState*> CategoryState::itemStates() const {
    std::vector<const IItemState*> states;
    states.reserve(_itemStates.size());
    // The pointers are borrowed and remain valid only as long as this object.
    for (const auto& state : _itemStates) states.push_back(state.get());
    return states;
}

ItemState* CategoryState::FindItem(int32_t lvl) const {
    if (lvl < 1 || lvl > levelCount()) return nullptr;
    return _itemStates[lvl - 1].get();
}

void CategoryState::UnlockItem(int32_t lvl) {
    ItemState* item = FindItem(lvl);
    if (!item) {
        platform::Log::Warning("[CategoryState] {}: no level {} to unlock", _categoryId, lvl);
        return;
    }
    // Kept for the comparison at the end. A first unlock goes from 0 to 1 | 2 = 3 and is
    // published; a repeated one stays at 3 and is not.
    const EItemState previous = item->state();
    item->AddState(EItemState::Discovered | EItemState::Unlocked);
    ChangeCategoryState(state() | ECategoryState::Discovered | ECategoryState::Unlocked);
    // Unlocking level 2 after level 5 leaves the maximum at 5.
    _maxUnlockedLvl = std::max(_maxUnlockedLvl, lvl);
    RecomputeRewardFlag();
    // Published last, so that listeners find the category state, the highest level and the reward
    // flag already up to date.
    if (item->state() != previous) _onItemStateChange.OnNext({item->id(), previous, item->state()});
}

void CategoryState::DiscoverItem(int32_t lvl) {
    ItemState* item = FindItem(lvl);
    if (!item) {
        platform::Log::Warning("[CategoryState] {}: no level {} to discover", _categoryId, lvl);
        return;
    }
    item->AddState(EItemState::Discovered);
    // Existing bits are kept by the OR, so discovering an item in an unlocked category does not
    // take the unlock away.
    ChangeCategoryState(state() | ECategoryState::Discovered);
    RecomputeRewardFlag();
}

void CategoryState::UnlockProductionOfItem(int32_t lvl) {
    ItemState* item = FindItem(lvl);
    if (!item) {
        platform::Log::Warning("[CategoryState] {}: no level {} to make producible", _categoryId, lvl);
        return;
    }
    item->AddState(EItemState::Producible);
    ChangeCategoryState(state() | ECategoryState::Producible);
}

void CategoryState::TakeRewardFromItemOfLvl(int32_t lvl) {
    ItemState* item = FindItem(lvl);
    if (!item) {
        platform::Log::Warning("[CategoryState] {}: no level {} to take a reward from", _categoryId, lvl);
        return;
    }
    item->SetRewardTaken(true);
    RecomputeRewardFlag();
}

void CategoryState::TakeReward() {
    // Concerns the reward of the whole chain; the rewards of single levels are tracked in their
    // item states.
    _isUnlockRewardTakenRx.SetValue(true);
    RecomputeRewardFlag();
}

void CategoryState::ChangeCategoryState(ECategoryState newState) {
    // Must be read before SetValue, which overwrites the state it tests.
    const bool wasLocked = state() == ECategoryState::Locked;
    _stateRx.SetValue(newState);
    // The chain's first item is shown as soon as the chain is known at all.
    if (wasLocked && newState != ECategoryState::Locked && !_itemStates.empty())
        _itemStates.front()->AddState(EItemState::Discovered);
}

void CategoryState::RecomputeRewardFlag() {
    const bool anyItemReward =
        std::any_of(_itemStates.begin(), _itemStates.end(), [](const auto& item) { return item->isRewardAvailable(); });
    const bool allUnlocked =
        std::none_of(_itemStates.begin(), _itemStates.end(), [](const auto& item) { return item->isLocked(); });
    // True while some level has a reward waiting, or while the chain's own reward is untaken and
    // no level is locked any more.
    _isAnyRewardAvailableRx.SetValue(anyItemReward || (!_isUnlockRewardTakenRx.Value() && allUnlocked));
}

// Writes the states directly, past ChangeCategoryState and the item stream, so loading neither
// discovers the first item by itself nor publishes item changes.
void CategoryState::LoadSave(const ItemProgressCategorySaveData& saved) {
    _stateRx.SetValue(static_cast<ECategoryState>(saved.state & kItemStateBitsMask));
    _isUnlockRewardTakenRx.SetValue(saved.isUnlockRewardTaken);
    // A save from a longer chain is cut to fit: a stored 9 in a chain of 7 becomes 7.
    _maxUnlockedLvl = std::clamp(saved.maxUnlockedLvl, 0, levelCount());
    // Saved entries beyond the chain's end are ignored.
    const size_t count = std::min(saved.itemStates.size(), _itemStates.size());
    for (size_t i = 0; i < count; ++i) {
        _itemStates[i]->SetState(static_cast<EItemState>(saved.itemStates[i].state & kItemStateBitsMask));
        _itemStates[i]->SetRewardTaken(saved.itemStates[i].isUnlockRewardTaken);
    }
    RecomputeRewardFlag();
}

ItemProgressCategorySaveData CategoryState::GetSave() const {
    ItemProgressCategorySaveData save;
    save.state = static_cast<int32_t>(state());
    save.isUnlockRewardTaken = _isUnlockRewardTakenRx.Value();
    save.maxUnlockedLvl = _maxUnlockedLvl;
    save.categoryId = _categoryId;
    // Written in level order, which LoadSave relies on, as the entries carry no level.
    for (const auto& item : _itemStates)
        save.itemStates.push_back({static_cast<int32_t>(item->state()), item->isRewardTaken()});
    return save;
}

} // namespace Orchardy::Scripts::MergeField
