/*
 * Holds the discovery state of each configured category, the live counts per item id and the
 * payout of discovery rewards. The constructor builds the category states, and queries, rewards
 * and loading then reach them by category id through FindCategoryState, with unknown ids answered
 * by false, zero or a log entry. Counts are separate from that state: they sit in reactive
 * properties created on demand and are not part of the save.
 */
#include "merge_field/discovery/ItemProgressServiceFacade.h"

#include "core/save/PersistentRegistry.h"
#include "merge_field/ItemDescriptor.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "platform/core/Log.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/IEnergyStorage.h"

namespace Orchardy::Scripts::MergeField {

// Without a configuration it throws, but a null currency service is accepted and only reported
// when a reward is collected. The states share one change subject, which the header declares
// before them so that it is destroyed after them.
ItemProgressServiceFacade::ItemProgressServiceFacade(std::shared_ptr<const MergeFieldConfig> mergeFieldConfig,
                                                     std::shared_ptr<Rewards::ICurrencyService> currencyService)
    : _currencyService(std::move(currencyService)), _config(std::move(mergeFieldConfig)) {
    if (!_config) throw std::invalid_argument("ItemProgressServiceFacade needs the field configuration");
    for (const auto& category : _config->categoryConfigs) {
        if (!category) continue;
        if (_categoryStatesById.count(category->id)) {
            platform::Log::Error("[ItemProgressServiceFacade] category {} listed twice; the first one is tracked",
                                 category->id);
            continue;
        }
        auto state = std::make_unique<CategoryState>(*category, _onItemStateChangeRx);
        // Both maps take the raw pointer before the state is moved into the vector, since get()
        // would return null afterwards. The pointers stay valid as the vector grows, because only
        // the unique_ptrs move, not the states.
        _categoryStatesById[category->id] = state.get();
        _readOnlyStates[category->id] = state.get();
        _categoryStates.push_back(std::move(state));
    }
}

ItemProgressServiceFacade::~ItemProgressServiceFacade() = default;

void ItemProgressServiceFacade::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<ItemProgressServiceFacade>("ItemProgressServiceFacade");
}

CategoryState* ItemProgressServiceFacade::FindCategoryState(const std::string& categoryId) const {
    auto it = _categoryStatesById.find(categoryId);
    return it == _categoryStatesById.end() ? nullptr : it->second;
}

// Null when the category is unknown or has no such level. The cast is unchecked and relies on Item
// returning ItemState objects; a null result stays null.
const ItemState* ItemProgressServiceFacade::FindItemState(const ItemDescriptor& desc) const {
    const CategoryState* category = FindCategoryState(desc.categoryId);
    if (!category) return nullptr;
    return static_cast<const ItemState*>(category->Item(desc.lvl));
}

bool ItemProgressServiceFacade::IsAllowedToProduce(const ItemDescriptor& desc, int32_t lvlDeviation) const {
    const CategoryState* category = FindCategoryState(desc.categoryId);
    if (!category) return false;
    // With level 4 as the highest unlocked and a deviation of 1, level 5 is allowed and level 6 is
    // not; a deviation of -1 stops at level 3.
    return desc.lvl <= category->maxUnlockedLvl() + lvlDeviation;
}

bool ItemProgressServiceFacade::IsProducible(const ItemDescriptor& desc) const {
    const ItemState* item = FindItemState(desc);
    return item && item->isProducible();
}

// Needs both progress and configuration: the level must be unlocked and its item data marked
// sellable. Progress is found by category and level but the configuration by id, so all three
// descriptor fields have to agree.
bool ItemProgressServiceFacade::IsSellable(const ItemDescriptor& desc) const {
    const ItemState* item = FindItemState(desc);
    if (!item || !item->isUnlocked()) return false;
    const ItemConfig* config = _config->TryGetItemConfig(desc.id);
    return config && config->data && config->data->isSellable;
}

// On false the output argument is left untouched, so the caller must not read it without checking
// the result.
bool ItemProgressServiceFacade::TryGetCategoryState(const std::string& categoryId, ECategoryState& state) const {
    const CategoryState* category = FindCategoryState(categoryId);
    if (!category) return false;
    state = category->state();
    return true;
}

int32_t ItemProgressServiceFacade::CollectRewardForItem(const ItemDescriptor& desc,
                                                        IterationCallback& iterationCallback) {
    constexpr int32_t kAmount = 1;
    // Set before the first early return, so the caller can invoke the callback even when the
    // result is 0.
    iterationCallback = [](int32_t) {};
    CategoryState* category = FindCategoryState(desc.categoryId);
    if (!category || !category->Item(desc.lvl)) {
        platform::Log::Error("[ItemProgressServiceFacade] no progress for item {}; no reward", desc.id);
        return 0;
    }
    // The reward is marked as taken before the wallet is checked, so a missing wallet does not
    // leave it open for another try.
    category->TakeRewardFromItemOfLvl(desc.lvl);
    if (!_currencyService) {
        platform::Log::Error("[ItemProgressServiceFacade] no wallet; the reward for {} is lost", desc.id);
        return 0;
    }
    auto& gems = _currencyService->gemsStorage();
    gems.AddPromised(kAmount, "ItemProgressServiceFacade.CollectRewardForItem");
    // The returned steps must add up to the returned amount for the balance to catch up with the
    // promise. The callback holds a reference to the storage, so it must not run after the
    // currency service is gone.
    iterationCallback = [&gems](int32_t step) { gems.AddToBalance(step); };
    return kAmount;
}

int32_t ItemProgressServiceFacade::CollectRewardForCategory(const std::string& categoryId,
                                                            IterationCallback& iterationCallback) {
    iterationCallback = [](int32_t) {};
    CategoryState* category = FindCategoryState(categoryId);
    if (!category) {
        platform::Log::Error("[ItemProgressServiceFacade] unknown category {}; no reward", categoryId);
        return 0;
    }
    category->TakeReward();
    // A chain of 6 levels pays 12 energy, which the caller may hand over in steps such as 5, 5 and
    // 2.
    const int32_t amount = 2 * category->levelCount();
    if (!_currencyService) {
        platform::Log::Error("[ItemProgressServiceFacade] no wallet; the reward for {} is lost", categoryId);
        return 0;
    }
    auto& energy = _currencyService->energyStorage();
    energy.AddPromised(amount, "ItemProgressServiceFacade.CollectRewardForCategory");
    iterationCallback = [&energy](int32_t step) { energy.AddToBalance(step); };
    return amount;
}

// Reading creates no stream; an id without one counts as zero everywhere.
ItemCounts ItemProgressServiceFacade::GetItemCounts(const std::string& itemId) const {
    if (itemId.empty()) return {};
    auto it = _itemCounts.find(itemId);
    return it == _itemCounts.end() ? ItemCounts{} : it->second->Value();
}

rx::Observable<ItemCounts> ItemProgressServiceFacade::ObserveItemCounts(const std::string& itemId) {
    if (itemId.empty()) return rx::Observable<ItemCounts>::Return(ItemCounts{});
    // The lookup inserts an empty pointer for a new id and the next line fills it, so an observer
    // can subscribe before the first copy appears. Entries are not erased, which keeps later
    // SetItemCount calls on the same stream.
    auto& slot = _itemCounts[itemId];
    if (!slot) slot = std::make_unique<rx::ReactiveProperty<ItemCounts>>(ItemCounts{});
    return slot->AsObservable();
}

void ItemProgressServiceFacade::SetItemCount(const std::string& itemId, const ItemCounts& counts) {
    if (itemId.empty()) return;
    auto it = _itemCounts.find(itemId);
    // A total of zero or below is published as all zeros, so observers see the last copy go.
    if (counts.total() < 1) {
        // Nobody has asked for an id that is nowhere: keep no stream for it.
        if (it != _itemCounts.end()) it->second->SetValue(ItemCounts{});
        return;
    }
    if (it == _itemCounts.end())
        it = _itemCounts.emplace(itemId, std::make_unique<rx::ReactiveProperty<ItemCounts>>(ItemCounts{})).first;
    it->second->SetValue(counts);
}

// Ids missing from the map keep the counts they had; this is no reset.
void ItemProgressServiceFacade::InitializeItemCounts(const std::map<std::string, ItemCounts>& counts) {
    for (const auto& [itemId, value] : counts) SetItemCount(itemId, value);
}

std::optional<ItemProgressServiceFacade::SaveData> ItemProgressServiceFacade::GetSave() {
    SaveData save;
    // Only configured categories are written, so a saved category that LoadSave skipped is gone
    // from the next record.
    for (const auto& category : _categoryStates) save.categoryStates.push_back(category->GetSave());
    return save;
}

void ItemProgressServiceFacade::LoadSave(const SaveData& save, int /*saveVersion*/) {
    // Entries are matched by id, so the configuration's order may change between saves. A category
    // without an entry keeps its current state.
    for (const auto& saved : save.categoryStates) {
        CategoryState* category = FindCategoryState(saved.categoryId);
        if (!category) {
            platform::Log::Warning("[ItemProgressServiceFacade] saved category {} is no longer in the game; skipped",
                                   saved.categoryId);
            continue;
        }
        category->LoadSave(saved);
    }
}

} // namespace Orchardy::Scripts::MergeField
