/*
 * Turns what happens on the merge field, in storage and among pending rewards into discovery
 * progress and item counts held by the facade. Initialize settles the current contents first and
 * then subscribes to further changes, so nothing is followed until it has run. An item on an open
 * or special cell is unlocked, one on a semi-blocked cell only discovered, and unlocking a
 * generator also marks what it supplies as producible. Counts are kept by remembering what each
 * place last contributed and applying only the difference. The queries at the end pass straight to
 * the facade.
 */
#include "merge_field/discovery/ItemProgressService.h"

#include "data/static_data/IStaticDataService.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_field/boosters/IItemStorageService.h"
#include "platform/core/Log.h"
#include "rewards/service/IPendingRewardService.h"

#include <set>

namespace Orchardy::Scripts::MergeField {

namespace {

// This chain is sourced by the mortar and not by a generator, so HasPermanentSource treats it
// apart.
constexpr const char* kDustCategory = "DustItem";

bool IsOpenOrSpecial(ECellState state) { return state == ECellState::Open || state == ECellState::Special; }

// The same filter serves the first count, additions and recounts, so that the pending numbers stay
// comparable.
bool IsCountedPending(const Rewards::PendingRewardData& reward) {
    return reward.type == Rewards::ERewardType::General && reward.count > 0 && !reward.id.empty();
}

} // namespace

ItemProgressService::ItemProgressService(
    std::shared_ptr<ItemProgressServiceFacade> facade, std::shared_ptr<MergeFieldState> fieldState,
    std::shared_ptr<const MergeFieldConfig> mergeFieldConfig,
    std::shared_ptr<const Data::IStaticDataService> staticDataService,
    std::shared_ptr<const MergeScreen::Tools::IPlayerInventoryService> playerInventoryService,
    std::shared_ptr<const Orders::IItemStorageService> itemStorageService,
    std::shared_ptr<const Rewards::IPendingRewardService> pendingRewardService)
    : _facade(std::move(facade)), _fieldState(std::move(fieldState)), _config(std::move(mergeFieldConfig)),
      _staticData(std::move(staticDataService)), _inventory(std::move(playerInventoryService)),
      _storage(std::move(itemStorageService)), _pending(std::move(pendingRewardService)) {
    // The inventory, the storage and the pending rewards may be null; each use of them is guarded,
    // and their part is then left out.
    if (!_facade || !_fieldState || !_config || !_staticData)
        throw std::invalid_argument("ItemProgressService needs the progress facade, the field, its config and static data");
}

// The subscriptions capture this, so they are ended before the members they use are destroyed.
ItemProgressService::~ItemProgressService() { _subscriptions.Dispose(); }

void ItemProgressService::Initialize() {
    // Items already on the field are unlocked before any cell is subscribed to.
    for (const auto& cell : _fieldState->cells())
        if (cell) TryUnlockItem(cell->itemReactive());
    SubscribeUnlockChecks();
    // Has to come before SubscribeCounts, which skips the current values on the ground that they
    // are counted here.
    CountEverything();
    SubscribeCounts();
    if (_inventory)
        _inventory->mortarLockStateRx()
            .Subscribe([this](MergeScreen::Tools::EToolLockState state) { OnMortarLockState(static_cast<int>(state)); })
            .AddTo(_subscriptions);
}

// ---- discovery ----

void ItemProgressService::TryUnlockItem(const std::shared_ptr<FieldItem>& item) {
    if (!item) return;
    // The cell is found through the item's own coordinates, so whoever moves an item must update
    // them before putting it into a cell.
    const HexCell* cell = (*_fieldState)[item->coordinates];
    if (!cell) return;
    const ECellState state = cell->stateReactive();
    // Such an item can be seen but is not yet the player's to use, so it earns no unlock. When the
    // cell opens, its state change brings the item here again.
    if (state == ECellState::SemiBlocked) {
        DiscoverItem(item->descriptor());
        return;
    }
    if (IsOpenOrSpecial(state)) UnlockItem(item->descriptor());
}

void ItemProgressService::DiscoverItem(const ItemDescriptor& descriptor) {
    CategoryState* category = _facade->FindCategoryState(descriptor.categoryId);
    if (!category) {
        platform::Log::Warning("[ItemProgressService] {} has no tracked category {}", descriptor.id, descriptor.categoryId);
        return;
    }
    category->DiscoverItem(descriptor.lvl);
}

void ItemProgressService::UnlockItem(const ItemDescriptor& descriptor) {
    CategoryState* category = _facade->FindCategoryState(descriptor.categoryId);
    if (!category) {
        platform::Log::Warning("[ItemProgressService] {} has no tracked category {}", descriptor.id, descriptor.categoryId);
        return;
    }
    // Comes before the product step, because HasPermanentSource asks whether the generator's level
    // is unlocked and would not yet count this one.
    category->UnlockItem(descriptor.lvl);
    if (descriptor.type == EItemType::Generator) UnlockProductsOf(descriptor);
    // Covers the opposite order of events: the generator was unlocked earlier and the item turns
    // up now.
    if (descriptor.type == EItemType::Item && HasPermanentSource(descriptor)) category->UnlockProductionOfItem(descriptor.lvl);
}

// An untracked category is passed over in silence, unlike in UnlockItem and DiscoverItem.
void ItemProgressService::MarkProducible(const ItemDescriptor& descriptor) {
    if (CategoryState* category = _facade->FindCategoryState(descriptor.categoryId))
        category->UnlockProductionOfItem(descriptor.lvl);
}

// Works in two passes. The first marks the generator's listed products that have a permanent
// source and collects their categories; the second marks items on the field that belong to those
// categories, including levels the generator does not list.
void ItemProgressService::UnlockProductsOf(const ItemDescriptor& generator) {
    const GeneratorConfig* config = _staticData->generatorConfigs().Find(generator.id);
    // A generator without a config has no products to mark.
    if (!config) return;
    const auto& descriptors = _staticData->itemDescriptors().descriptors();
    std::set<std::string> sourcedCategories;
    for (const auto& variant : config->productVariants) {
        if (variant.id.empty()) continue;
        auto it = descriptors.find(variant.id);
        if (it == descriptors.end()) {
            platform::Log::Warning("[ItemProgressService] product {} of {} has no descriptor", variant.id, generator.id);
            continue;
        }
        // A product being listed is not enough; its category must also have a source that the
        // player has unlocked.
        if (!HasPermanentSource(it->second)) continue;
        MarkProducible(it->second);
        sourcedCategories.insert(it->second.categoryId);
    }
    // Saves the walk over the field when the first pass found nothing.
    if (sourcedCategories.empty()) return;
    // Items of those chains already on the field become producible too.
    for (const auto& cell : _fieldState->cells()) {
        // Items on semi-blocked cells are left out, as they are not unlocked either.
        if (!cell || !IsOpenOrSpecial(cell->stateReactive()) || !cell->hasItem()) continue;
        const ItemDescriptor& onField = cell->itemReactive()->descriptor();
        if (sourcedCategories.count(onField.categoryId)) MarkProducible(onField);
    }
}

// Looks through the generators that permanently supply the category and answers true at the first
// one whose own level is unlocked. Dust is decided by the mortar's lock state alone, and without
// an inventory it has no source.
bool ItemProgressService::HasPermanentSource(const ItemDescriptor& desc) const {
    if (desc.categoryId == kDustCategory)
        return _inventory && _inventory->mortarLockStateRx().Value() != MergeScreen::Tools::EToolLockState::Locked;
    const auto sources = _staticData->generatorConfigs().GetPermanentSourcesOfCategory(desc.categoryId);
    std::set<std::string> consideredCategories;
    for (const GeneratorConfig* source : sources) {
        const ItemConfig* itemConfig = _config->TryGetItemConfig(source->id);
        if (!itemConfig) {
            platform::Log::Error("ItemConfig: {} not found", source->id);
            continue;
        }
        const ItemDescriptor& generator = itemConfig->descriptor;
        if (!consideredCategories.insert(generator.categoryId).second) continue;
        const CategoryState* category = _facade->FindCategoryState(generator.categoryId);
        // Stays null for an untracked category or a level the chain lacks; such a source counts as
        // locked.
        const IItemState* level = category ? category->Item(generator.lvl) : nullptr;
        if (level && level->isUnlocked()) return true;
    }
    return false;
}

void ItemProgressService::OnMortarLockState(int state) {
    // Other lock states need no action here; the unlock belongs to the moment the mortar becomes
    // ready.
    if (static_cast<MergeScreen::Tools::EToolLockState>(state) != MergeScreen::Tools::EToolLockState::ReadyToUnlock)
        return;
    const CategoryState* dust = _facade->FindCategoryState(kDustCategory);
    // Levels count from 1, so this is the start of the dust chain.
    const IItemState* first = dust ? dust->Item(1) : nullptr;
    if (!first) {
        platform::Log::Warning("[ItemProgressService] the mortar is ready but there is no first dust item");
        return;
    }
    const auto& descriptors = _staticData->itemDescriptors().descriptors();
    auto it = descriptors.find(first->id());
    if (it == descriptors.end()) {
        platform::Log::Warning("[ItemProgressService] dust item {} has no descriptor", first->id());
        return;
    }
    // Goes through the full unlock and not just the category state, because the mortar is no
    // longer locked and HasPermanentSource now accepts dust, so an item of type Item becomes
    // producible as well.
    UnlockItem(it->second);
}

void ItemProgressService::SubscribeUnlockChecks() {
    for (const auto& cell : _fieldState->cells()) {
        if (!cell) continue;
        HexCell* raw = cell.get();
        // No Skip(1) here, unlike in SubscribeCounts: handling the current item again only adds
        // bits it already has, and an unchanged state is not published.
        raw->itemRx().Subscribe([this](const std::shared_ptr<FieldItem>& item) { TryUnlockItem(item); }).AddTo(_subscriptions);
        // The item is read when the state changes and not captured, so it is the one standing
        // there at that time.
        raw->stateRx().Subscribe([this, raw](ECellState) { TryUnlockItem(raw->itemReactive()); }).AddTo(_subscriptions);
    }
}

// ---- counts ----

std::optional<std::string> ItemProgressService::CountedFieldItem(const HexCell* cell) {
    if (!cell || !cell->hasItem()) return std::nullopt;
    const ECellState state = cell->stateReactive();
    // Semi-blocked cells count although their items are only discovered; an item in a cell of any
    // other state is treated as absent.
    if (state != ECellState::Open && state != ECellState::SemiBlocked && state != ECellState::Special)
        return std::nullopt;
    return cell->itemReactive()->descriptor().id;
}

std::optional<std::string> ItemProgressService::CountedStorageItem(const Orders::IItemStorageSlotData& slot) {
    // An item in a slot that is not unlocked does not count, so a change of the slot's state can
    // alter the count without the item changing.
    if (!Orders::HasFlag(slot.stateRx().Value(), Orders::EStorageSlotState::Unlocked)) return std::nullopt;
    const auto& stored = slot.storedItemRx().Value();
    if (!stored) return std::nullopt;
    return stored->descriptor.id;
}

// Builds the starting counts and, in the same pass, the records of what each cell, slot and
// pending id contributed. The two must agree, since later updates subtract what the records say.
void ItemProgressService::CountEverything() {
    std::map<std::string, ItemCounts> counts;
    for (const auto& cell : _fieldState->cells()) {
        if (!cell) continue;
        if (auto id = CountedFieldItem(cell.get())) {
            ++counts[*id].field;
            _fieldItemIdsByCell[cell->index()] = *id;
        }
    }
    if (_storage)
        for (const auto& slot : _storage->slots()) {
            if (!slot) continue;
            if (auto id = CountedStorageItem(*slot)) {
                ++counts[*id].storage;
                _storageItemIdsBySlot[slot->index()] = *id;
            }
        }
    if (_pending)
        for (const auto& reward : _pending->mergeFieldPendingRewards()) {
            if (!IsCountedPending(reward)) continue;
            // Several rewards can share an id: counts of 2 and 3 give 5 pending.
            counts[reward.id].pending += reward.count;
            _pendingItemCounts[reward.id] += reward.count;
        }
    // Handed over in one go, after all three sources have been added up.
    _facade->InitializeItemCounts(counts);
}

void ItemProgressService::SubscribeCounts() {
    for (const auto& cell : _fieldState->cells()) {
        if (!cell) continue;
        HexCell* raw = cell.get();
        // Skip(1) drops the value replayed on subscription, which CountEverything has already
        // counted.
        raw->itemRx().Skip(1).Subscribe([this, raw](const auto&) { UpdateFieldCount(*raw); }).AddTo(_subscriptions);
        // The state is watched as well as the item, because a cell that opens can make its item
        // start to count.
        raw->stateRx().Skip(1).Subscribe([this, raw](ECellState) { UpdateFieldCount(*raw); }).AddTo(_subscriptions);
    }
    if (_storage)
        for (const auto& slot : _storage->slots()) {
            if (!slot) continue;
            const Orders::IItemStorageSlotData* raw = slot.get();
            raw->stateRx().AsObservable().Skip(1)
                .Subscribe([this, raw](Orders::EStorageSlotState) { UpdateStorageCount(*raw); })
                .AddTo(_subscriptions);
            raw->storedItemRx().AsObservable().Skip(1)
                .Subscribe([this, raw](const auto&) { UpdateStorageCount(*raw); })
                .AddTo(_subscriptions);
        }
    if (_pending) {
        _pending->onPendingRewardAddedRx()
            .Subscribe([this](const Rewards::PendingRewardData& reward) { OnPendingAdded(reward); })
            .AddTo(_subscriptions);
        _pending->onPendingRewardRemovedRx()
            .Subscribe([this](const Rewards::PendingRewardData& reward) { OnPendingRemoved(reward); })
            .AddTo(_subscriptions);
    }
}

void ItemProgressService::UpdateFieldCount(const HexCell& cell) {
    MoveCount(_fieldItemIdsByCell, cell.index(), CountedFieldItem(&cell), &ItemCounts::field);
}

void ItemProgressService::UpdateStorageCount(const Orders::IItemStorageSlotData& slot) {
    MoveCount(_storageItemIdsBySlot, slot.index(), CountedStorageItem(slot), &ItemCounts::storage);
}

// Brings one place's record up to date and moves the counts by the difference. If cell 4 held item
// a and now holds b, a loses one, the record becomes b, and b gains one; an emptied cell only does
// the first half.
void ItemProgressService::MoveCount(std::map<int32_t, std::string>& records, int32_t location,
                                    const std::optional<std::string>& now, int32_t ItemCounts::*counter) {
    auto it = records.find(location);
    const bool hadRecord = it != records.end();
    // An item replaced by another of the same id changes no count, so nothing is sent to the
    // facade.
    if (hadRecord && now && it->second == *now) return;
    if (!hadRecord && !now) return;
    if (hadRecord) {
        // A copy, because erasing the record destroys the string that is still needed for the
        // count.
        const std::string previous = it->second;
        records.erase(it);
        AddCount(previous, counter, -1);
    }
    if (now) {
        records[location] = *now;
        AddCount(*now, counter, +1);
    }
}

void ItemProgressService::AddCount(const std::string& itemId, int32_t ItemCounts::*counter, int32_t delta) {
    // Reads all three counters and writes them back together, so that changing one keeps the other
    // two.
    ItemCounts counts = _facade->GetItemCounts(itemId);
    counts.*counter += delta;
    _facade->SetItemCount(itemId, counts);
}

void ItemProgressService::OnPendingAdded(const Rewards::PendingRewardData& reward) {
    if (!IsCountedPending(reward)) return;
    // The record moves together with the facade's count, as OnPendingRemoved later works out its
    // difference from it.
    _pendingItemCounts[reward.id] += reward.count;
    AddCount(reward.id, &ItemCounts::pending, reward.count);
}

// Counts again what is still waiting for this id instead of subtracting the removed reward's
// count. With 5 recorded and 2 left, the change is 2 - 5 = -3; if the recount matches the record,
// nothing happens.
void ItemProgressService::OnPendingRemoved(const Rewards::PendingRewardData& reward) {
    // The count is not tested here, unlike in IsCountedPending, so a removal reported with a count
    // of zero still leads to a recount.
    if (reward.type != Rewards::ERewardType::General || reward.id.empty()) return;
    int32_t recount = 0;
    // Reached only through a subscription made when the reward service exists, so the pointer
    // needs no test.
    for (const auto& waiting : _pending->mergeFieldPendingRewards())
        if (IsCountedPending(waiting) && waiting.id == reward.id) recount += waiting.count;
    auto it = _pendingItemCounts.find(reward.id);
    const int32_t previous = it == _pendingItemCounts.end() ? 0 : it->second;
    if (recount == previous) return;
    if (recount <= 0)
        _pendingItemCounts.erase(reward.id);
    else
        _pendingItemCounts[reward.id] = recount;
    AddCount(reward.id, &ItemCounts::pending, recount - previous);
}

// ---- forwarded ----

const std::map<std::string, const ICategoryState*>& ItemProgressService::categoryStates() const {
    // The constructor refuses a null facade, so this and the forwards below call it unchecked.
    return _facade->categoryStates();
}
rx::Observable<ItemProgressStateChangeData> ItemProgressService::onItemStateChangeRx() const {
    return _facade->onItemStateChangeRx();
}
bool ItemProgressService::IsAllowedToProduce(const ItemDescriptor& desc, int32_t lvlDeviation) const {
    return _facade->IsAllowedToProduce(desc, lvlDeviation);
}
bool ItemProgressService::IsProducible(const ItemDescriptor& desc) const { return _facade->IsProducible(desc); }
bool ItemProgressService::IsSellable(const ItemDescriptor& desc) const { return _facade->IsSellable(desc); }
rx::Observable<ItemCounts> ItemProgressService::ObserveItemCounts(const std::string& itemId) {
    // The observed counts are the ones that CountEverything and AddCount write to the facade, so
    // they reflect the field only after Initialize.
    return _facade->ObserveItemCounts(itemId);
}
bool ItemProgressService::TryGetCategoryState(const std::string& categoryId, ECategoryState& state) const {
    return _facade->TryGetCategoryState(categoryId, state);
}

} // namespace Orchardy::Scripts::MergeField
