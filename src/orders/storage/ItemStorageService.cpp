/*
 * Keeps the item shelf beside the merge field: which slots are bought, what they hold, and the
 * sale of the next one for gems. It rests on one invariant: the bought slots form a run from index
 * 0, ended by the first slot flagged NextToBuy. The constructor sets this up, TryBuySlot moves the
 * flag on, and storing and searching stop at it. Changes reach observers through the slots'
 * reactive properties, while a released item leaves through a separate stream. GetSave writes
 * state and item by position, and LoadSave lays such a record over the constructor's defaults.
 */
#include "orders/storage/ItemStorageService.h"

#include "core/audio/ISoundService.h"
#include "core/save/PersistentRegistry.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/FieldItemExtension.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "orders/analytics/OrderAnalyticMessages.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/currency/ICurrencySpender.h"

#include <stdexcept>

namespace Orchardy::Scripts::Orders {

namespace {
// Position 0 belongs to slot 5 and the 19 entries reach slot 23, so slots 24 to 27 fall outside
// the table and cost kOtherPrice.
constexpr int32_t kPrices[] = {35, 40, 50, 65, 85, 110, 140, 175, 205, 250, 325, 420, 545, 705, 915, 1185, 1540, 1925, 2450};
constexpr int32_t kFirstPricedSlot = 5;
constexpr int32_t kOtherPrice = 3125;

// Adds a flag and keeps those already set, so marking a Locked slot NextToBuy leaves it Locked as
// well.
EStorageSlotState With(EStorageSlotState state, EStorageSlotState bit) {
    return static_cast<EStorageSlotState>(static_cast<int32_t>(state) | static_cast<int32_t>(bit));
}
} // namespace

int32_t ItemStoragePrices::GetCellPrice(int32_t index) {
    // Index 5 gives position 0 and 35 gems, index 23 gives 18 and 2450, index 24 gives 19 and
    // 3125. An index below 5 goes negative and gets kOtherPrice too, not zero.
    const int32_t position = index - kFirstPricedSlot;
    if (position < 0 || position >= static_cast<int32_t>(std::size(kPrices))) return kOtherPrice;
    return kPrices[position];
}

void to_json(nlohmann::json& json, const ItemStorageServiceSaveData::Slot& slot) {
    // The item key is written even for an empty slot, as null, which from_json reads back as no
    // item.
    json = nlohmann::json{{"state", slot.state}, {"item", nullptr}};
    if (slot.item) json["item"] = *slot.item;
}

void from_json(const nlohmann::json& json, ItemStorageServiceSaveData::Slot& slot) {
    // A key that is absent or null leaves the member at its initial value; a state of the wrong
    // kind, such as a string, makes the library throw.
    if (auto it = json.find("state"); it != json.end() && !it->is_null()) it->get_to(slot.state);
    if (auto it = json.find("item"); it != json.end() && !it->is_null()) slot.item = it->get<MergeField::FieldItemState>();
}

void to_json(nlohmann::json& json, const ItemStorageServiceSaveData& save) { json = nlohmann::json{{"slots", save.slots}}; }

void from_json(const nlohmann::json& json, ItemStorageServiceSaveData& save) {
    if (auto it = json.find("slots"); it != json.end() && !it->is_null()) it->get_to(save.slots);
}

ItemStorageService::ItemStorageService(std::shared_ptr<Rewards::ICurrencySpender> gemSpender,
                                       std::shared_ptr<const Data::IStaticDataService> staticDataService,
                                       std::shared_ptr<Core::Audio::ISoundService> soundService,
                                       std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
                                       rx::MessageBroker* broker)
    : _gemSpender(std::move(gemSpender)),
      _staticDataService(std::move(staticDataService)),
      _soundService(std::move(soundService)),
      _fieldState(std::move(fieldState)),
      _broker(broker) {
    // The sound service is not checked because TryBuySlot plays its clip only when one is given.
    if (!_gemSpender || !_staticDataService || !_fieldState || !_broker)
        throw std::invalid_argument("ItemStorageService needs the gems, static data, the field state and the game's broker");
    for (int32_t index = 0; index < _SLOTS_COUNT; ++index) {
        auto slot = std::make_shared<ItemStorageSlotData>(index);
        // Slots 0 to 4 start Unlocked and slot 5 is on offer; slots 6 to 27 keep the plain Locked
        // state that ItemStorageSlotData starts with.
        if (index < _UNLOCKED_SLOTS_COUNT) slot->SetState(EStorageSlotState::Unlocked);
        else if (index == _UNLOCKED_SLOTS_COUNT) slot->SetState(With(EStorageSlotState::Locked, EStorageSlotState::NextToBuy));
        _slots.push_back(slot);
        // Both vectors share the same objects, so a change made through _slots is what holders of
        // slots() see.
        _readOnlySlots.push_back(slot);
    }
}

void ItemStorageService::RegisterPersistence(Core::PersistentRegistry& registry) {
    // The name is the key of the saved record; changing it would detach shelves already saved.
    registry.Manual<ItemStorageService>("ItemStorageService");
}

std::vector<ItemStorageSlotData*> ItemStorageService::ActiveSlots() const {
    std::vector<ItemStorageSlotData*> active;
    for (const auto& slot : _slots) {
        // Once slot 27 is bought no slot carries the flag, and the loop runs through all 28. The
        // pointers are borrowed from _slots, which keeps its size after construction.
        if (HasFlag(slot->stateRx().Value(), EStorageSlotState::NextToBuy)) break;
        active.push_back(slot.get());
    }
    return active;
}

bool ItemStorageService::TryBuySlot(int32_t index) {
    // Nothing is spent on a slot that does not exist.
    if (index < 0 || index >= _SLOTS_COUNT) return false;
    // The spend comes before any change, so a refused payment leaves the shelf as it was. Slot 5
    // asks for 35 gems.
    if (!_gemSpender->TrySpend(ItemStoragePrices::GetCellPrice(index), "ItemStorage")) return false;
    if (_soundService) _soundService->Play("SellGemsClip");
    // Setting plain Unlocked also drops the slot's NextToBuy flag, which would otherwise keep it
    // outside the active run.
    _slots[static_cast<size_t>(index)]->SetState(EStorageSlotState::Unlocked);
    if (index + 1 < _SLOTS_COUNT) {
        // The offer moves on by one: after slot 5 is bought, slot 6 is both Locked and NextToBuy.
        // Slot 27 has no successor.
        auto& next = *_slots[static_cast<size_t>(index + 1)];
        next.SetState(With(next.stateRx().Value(), EStorageSlotState::NextToBuy));
    }
    // Published last, so a receiver that looks at the shelf finds both slots already updated.
    _broker->Publish(StorageCellUnlockedAnalyticMessage{index});
    return true;
}

MergeField::EActionStatus ItemStorageService::GetStoreStatus(const MergeField::FieldItem& item) const {
    // A bubbled item is refused before the search for room, so it gets its own status even when
    // the shelf is full. StoreItem does not repeat this test.
    if (item.isBubbled()) return MergeField::EActionStatus::CantStoreBubble;
    for (const auto* slot : ActiveSlots())
        if (!slot->storedItemRx().Value()) return MergeField::EActionStatus::Success;
    return MergeField::EActionStatus::StorageFull;
}

int32_t ItemStorageService::StoreItem(const MergeField::FieldItem& item, int32_t preferredSlot) {
    const auto active = ActiveSlots();
    ItemStorageSlotData* target = nullptr;
    // A position in the active list equals the slot index because the list starts at slot 0
    // without gaps. With slots 0 to 4 bought and 0 and 1 filled, a preference for 3 is honoured,
    // while 1, 5 or -1 falls through to the search, which gives 2.
    if (preferredSlot >= 0 && preferredSlot < static_cast<int32_t>(active.size()) &&
        !active[static_cast<size_t>(preferredSlot)]->storedItemRx().Value())
        target = active[static_cast<size_t>(preferredSlot)];
    for (size_t i = 0; !target && i < active.size(); ++i)
        if (!active[i]->storedItemRx().Value()) target = active[i];
    if (!target) return -1;
    auto state = MergeField::FieldItemExtension::ToState(&item);
    // This only fills the slot; nothing here takes the item off the field. If ToState yields
    // nothing, a default state is stored beside the descriptor.
    target->SetStoredItem(StoredItemData{item.descriptor(), state ? *state : MergeField::FieldItemState{}, target->index()});
    return target->index();
}

bool ItemStorageService::TryReleaseItem(int32_t index) {
    if (index < 0 || index >= _SLOTS_COUNT) return false;
    auto& slot = *_slots[static_cast<size_t>(index)];
    // Taken by value, since emptying the slot below would wipe the content a reference points to.
    const std::optional<StoredItemData> stored = slot.storedItemRx().Value();
    // Room on the field is tested before the slot is emptied, so a full field leaves the item on
    // the shelf.
    if (!stored || !_fieldState->IsAnyCellEmptyAndOpen()) return false;
    // The slot is cleared before the release is announced, so a subscriber that looks at the shelf
    // finds it free. From here the item exists only in the notification, and a subscriber has to
    // put it on the field.
    slot.SetStoredItem(std::nullopt);
    StoredItemData released = *stored;
    released.slotIndex = index;
    _onItemReleaseFromStorage.OnNext(released);
    return true;
}

// Unlike TryReleaseItem, this sends nothing to onItemReleaseFromStorageRx, and an index outside
// the shelf is ignored.
void ItemStorageService::RemoveItem(int32_t slotIndex) {
    if (slotIndex < 0 || slotIndex >= _SLOTS_COUNT) return;
    _slots[static_cast<size_t>(slotIndex)]->SetStoredItem(std::nullopt);
}

// Asked for every ingredient of every open order at each resolve of their
// states: the active slots are walked in place rather than listed first.
bool ItemStorageService::IsStored(const MergeField::ItemDescriptor& descriptor) const {
    for (const auto& slot : _slots) {
        // Same stop as in ActiveSlots; the two must change together.
        if (HasFlag(slot->stateRx().Value(), EStorageSlotState::NextToBuy)) break;
        const auto& stored = slot->storedItemRx().Value();
        // Category and level decide the match, not the descriptor's id.
        if (stored && stored->descriptor.categoryId == descriptor.categoryId && stored->descriptor.lvl == descriptor.lvl)
            return true;
    }
    return false;
}

std::optional<ItemStorageService::SaveData> ItemStorageService::GetSave() {
    SaveData save;
    for (const auto& slot : _slots) {
        SaveData::Slot entry;
        entry.state = static_cast<int32_t>(slot->stateRx().Value());
        // Only the item's state is saved: LoadSave finds the descriptor again from itemId, and the
        // slot index follows from the entry's position.
        if (const auto& stored = slot->storedItemRx().Value()) entry.item = stored->state;
        save.slots.push_back(std::move(entry));
    }
    return save;
}

// Unlocked together with NextToBuy is refused, since such a slot would cut the active run short.
bool ItemStorageService::IsValidState(int32_t state) {
    return state == static_cast<int32_t>(EStorageSlotState::Unlocked) || state == static_cast<int32_t>(EStorageSlotState::Locked) ||
           state == static_cast<int32_t>(With(EStorageSlotState::Locked, EStorageSlotState::NextToBuy));
}

void ItemStorageService::LoadSave(const SaveData& save, int) {
    // Records come from other devices too: a missing entry keeps its slot's default,
    // an item no longer known leaves its slot empty.
    if (save.slots.size() != _slots.size())
        platform::Log::Error("[ItemStorageService] the record holds {} slots, not {}; the others keep their defaults",
                             save.slots.size(), _slots.size());
    const auto& descriptors = _staticDataService->itemDescriptors().descriptors();
    // The shorter list sets the end: a record with 20 entries leaves slots 20 to 27 untouched, and
    // entries past 27 are ignored.
    for (size_t index = 0; index < _slots.size() && index < save.slots.size(); ++index) {
        const auto& entry = save.slots[index];
        auto& slot = *_slots[index];
        // A refused state does not stop the item of the same entry from being loaded below.
        if (IsValidState(entry.state)) slot.SetState(static_cast<EStorageSlotState>(entry.state));
        else platform::Log::Error("[ItemStorageService] slot {} has the unknown state {}; it keeps its default", index, entry.state);
        if (!entry.item) continue;
        auto descriptor = descriptors.find(entry.item->itemId);
        if (descriptor == descriptors.end()) {
            platform::Log::Error("[ItemStorageService] slot {} holds the unknown item '{}'; the slot stays empty", index,
                                 entry.item->itemId);
            continue;
        }
        // The descriptor comes from the current static data, not from the record.
        slot.SetStoredItem(StoredItemData{descriptor->second, *entry.item, static_cast<int32_t>(index)});
    }
}

} // namespace Orchardy::Scripts::Orders
