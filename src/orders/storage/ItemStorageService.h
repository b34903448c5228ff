/*
 * Declares the storage service, its slot objects, its price lookup and the record it saves. The
 * service owns the slots and changes them through ItemStorageSlotData, while other code gets the
 * same objects from slots() as properties to observe. One object serves both the window side, with
 * buying and releasing, and the merge field side, with storing and removing. Saving goes by way of
 * ItemStorageServiceSaveData, which the json functions turn into a record and back.
 */
#pragma once
#include "core/save/IManualPersistent.h"
#include "merge_field/boosters/IFieldItemStorage.h"
#include "merge_field/model/FieldItemState.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class PersistentRegistry;
namespace Audio {
class ISoundService;
}
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::MergeField {
class IReadOnlyMergeFieldState;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencySpender;
}

namespace Orchardy::Scripts::Orders {

// Gems for each storage slot: the first five are free, the rest rise slot by slot.
struct ItemStoragePrices {
    static int32_t GetCellPrice(int32_t index);
};

// The setters take what they are given without checks; keeping the states consistent is the
// service's job.
class ItemStorageSlotData final : public IItemStorageSlotData {
public:
    explicit ItemStorageSlotData(int32_t index) : _index(index) {}
    int32_t index() const override { return _index; }
    const rx::IReadOnlyReactiveProperty<EStorageSlotState>& stateRx() const override { return _stateRx; }
    const rx::IReadOnlyReactiveProperty<std::optional<StoredItemData>>& storedItemRx() const override { return _storedItemRx; }
    void SetState(EStorageSlotState state) { _stateRx.SetValue(state); }
    void SetStoredItem(std::optional<StoredItemData> item) { _storedItemRx.SetValue(std::move(item)); }

private:
    int32_t _index;
    // Starts Locked, so the constructor of the service has to set only the first six slots.
    rx::ReactiveProperty<EStorageSlotState> _stateRx{EStorageSlotState::Locked};
    rx::ReactiveProperty<std::optional<StoredItemData>> _storedItemRx{std::nullopt};
};

// The record "ItemStorageService": one entry per slot, in index order.
struct ItemStorageServiceSaveData {
    struct Slot {
        // A plain integer, so an unknown value can be read and then refused by IsValidState.
        int32_t state = 0;
        std::optional<MergeField::FieldItemState> item;
        bool operator==(const Slot&) const = default;
    };
    std::vector<Slot> slots;
    bool operator==(const ItemStorageServiceSaveData&) const = default;
};
void to_json(nlohmann::json& json, const ItemStorageServiceSaveData::Slot& slot);
void from_json(const nlohmann::json& json, ItemStorageServiceSaveData::Slot& slot);
void to_json(nlohmann::json& json, const ItemStorageServiceSaveData& save);
void from_json(const nlohmann::json& json, ItemStorageServiceSaveData& save);

// The shelf of 28 slots beside the field. Slots are bought in order, so the
// bought ones are those before the slot on offer; every search stops there.
class ItemStorageService final : public MergeField::IFieldItemStorage,
                                 public Core::ManualPersistent<ItemStorageServiceSaveData> {
public:
    using SaveData = ItemStorageServiceSaveData;
    // Fixes the length of the slot vectors and of a new record. Lowering it would make LoadSave
    // drop the entries past the new end.
    static constexpr int32_t _SLOTS_COUNT = 28;
    // Also the index of the first slot on offer. It has to agree with kFirstPricedSlot in the
    // source file, or the first sale would miss the start of the price table.
    static constexpr int32_t _UNLOCKED_SLOTS_COUNT = 5;

    // Throws std::invalid_argument when anything but soundService is null. The broker is a bare
    // pointer and must outlive the service.
    ItemStorageService(std::shared_ptr<Rewards::ICurrencySpender> gemSpender,
                       std::shared_ptr<const Data::IStaticDataService> staticDataService,
                       std::shared_ptr<Core::Audio::ISoundService> soundService,
                       std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState, rx::MessageBroker* broker);

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    // IItemStorageService
    const std::vector<std::shared_ptr<IItemStorageSlotData>>& slots() const override { return _readOnlySlots; }
    rx::Observable<StoredItemData> onItemReleaseFromStorageRx() const override { return _onItemReleaseFromStorage.AsObservable(); }
    bool TryBuySlot(int32_t index) override;
    // False when the index is out of range, the slot is empty or the field has no open empty cell;
    // the slot is then unchanged.
    bool TryReleaseItem(int32_t index) override;
    // Same lookup that TryBuySlot charges by, so the shown and the paid price agree.
    int32_t EvaluateSlotPrice(int32_t index) const override { return ItemStoragePrices::GetCellPrice(index); }
    bool IsStored(const MergeField::ItemDescriptor& descriptor) const override;

    // IFieldItemStorage
    MergeField::EActionStatus GetStoreStatus(const MergeField::FieldItem& item) const override;
    // Returns the index of the slot used, or -1 when every bought slot is taken. preferredSlot is
    // a wish: if it cannot be met, the first empty bought slot is used.
    int32_t StoreItem(const MergeField::FieldItem& item, int32_t preferredSlot = -1) override;
    void RemoveItem(int32_t slotIndex) override;

    std::optional<SaveData> GetSave() override;
    void LoadSave(const SaveData& save, int saveVersion) override;
    // Nothing to do: the constructor has already put the slots in their default states.
    void LoadDefaults() override {}

private:
    // The bought slots, in index order.
    std::vector<ItemStorageSlotData*> ActiveSlots() const;
    static bool IsValidState(int32_t state);

    std::shared_ptr<Rewards::ICurrencySpender> _gemSpender;
    std::shared_ptr<const Data::IStaticDataService> _staticDataService;
    std::shared_ptr<Core::Audio::ISoundService> _soundService;
    std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> _fieldState;
    rx::MessageBroker* _broker;
    std::vector<std::shared_ptr<ItemStorageSlotData>> _slots;
    // The slots of _slots in the same order, held under the interface type so that slots() can
    // return a reference.
    std::vector<std::shared_ptr<IItemStorageSlotData>> _readOnlySlots;
    rx::Subject<StoredItemData> _onItemReleaseFromStorage;
};

} // namespace Orchardy::Scripts::Orders
