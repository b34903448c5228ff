/*
 * Connects the merge screen's sources to the shared facade through a set of subscriptions held
 * until Dispose. The class keeps its own records of which item id is counted at which cell or
 * storage slot, and how many copies of an id are pending, while the totals others observe live in
 * the facade. Queries about categories, production and selling are passed on to the facade, so
 * they give the same answers with or without this screen.
 */
#pragma once
#include "merge_field/discovery/IItemProgressService.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::MergeScreen::Tools {
class IPlayerInventoryService;
}
namespace Orchardy::Scripts::Orders {
class IItemStorageService;
class IItemStorageSlotData;
}
namespace Orchardy::Scripts::Rewards {
class IPendingRewardService;
class PendingRewardData;
}

namespace Orchardy::Scripts::MergeField {

class FieldItem;
class HexCell;
class ItemProgressServiceFacade;
class MergeFieldConfig;
class MergeFieldState;

// The merge screen's half of discovery: watches the field, the item storage
// and the pending rewards and writes what it sees into the game-wide progress.
// The inventory, storage and pending rewards are optional: without one, what
// it would add is simply not tracked (no mortar means dust has no source).
class ItemProgressService final : public IItemProgressService, public di::IInitializable, public di::IDisposable {
public:
    ItemProgressService(std::shared_ptr<ItemProgressServiceFacade> facade,
                        std::shared_ptr<MergeFieldState> fieldState,
                        std::shared_ptr<const MergeFieldConfig> mergeFieldConfig,
                        std::shared_ptr<const Data::IStaticDataService> staticDataService,
                        std::shared_ptr<const MergeScreen::Tools::IPlayerInventoryService> playerInventoryService,
                        std::shared_ptr<const Orders::IItemStorageService> itemStorageService,
                        std::shared_ptr<const Rewards::IPendingRewardService> pendingRewardService);
    ~ItemProgressService() override;

    void Initialize() override;
    // Ends the subscriptions and nothing more: the local records and the counts held by the facade
    // are not reset here.
    void Dispose() override { _subscriptions.Dispose(); }

    // IItemDiscoveryService / IItemProgressService
    void UnlockItem(const ItemDescriptor& descriptor) override;
    void DiscoverItem(const ItemDescriptor& descriptor) override;
    bool HasPermanentSource(const ItemDescriptor& desc) const override;

    // Forwarded to the facade.
    const std::map<std::string, const ICategoryState*>& categoryStates() const override;
    rx::Observable<ItemProgressStateChangeData> onItemStateChangeRx() const override;
    bool IsAllowedToProduce(const ItemDescriptor& desc, int32_t lvlDeviation) const override;
    bool IsProducible(const ItemDescriptor& desc) const override;
    bool IsSellable(const ItemDescriptor& desc) const override;
    rx::Observable<ItemCounts> ObserveItemCounts(const std::string& itemId) override;
    bool TryGetCategoryState(const std::string& categoryId, ECategoryState& state) const override;

private:
    void TryUnlockItem(const std::shared_ptr<FieldItem>& item);
    void UnlockProductsOf(const ItemDescriptor& generator);
    void MarkProducible(const ItemDescriptor& descriptor);
    void OnMortarLockState(int state);

    void SubscribeUnlockChecks();
    void CountEverything();
    void SubscribeCounts();
    void UpdateFieldCount(const HexCell& cell);
    void UpdateStorageCount(const Orders::IItemStorageSlotData& slot);
    void OnPendingAdded(const Rewards::PendingRewardData& reward);
    void OnPendingRemoved(const Rewards::PendingRewardData& reward);
    // The member pointer picks the field of ItemCounts to change, so one method can serve both the
    // cell map and the slot map. An empty optional stands for a location that holds nothing to
    // count.
    void MoveCount(std::map<int32_t, std::string>& records, int32_t location, const std::optional<std::string>& now,
                   int32_t ItemCounts::*counter);
    void AddCount(const std::string& itemId, int32_t ItemCounts::*counter, int32_t delta);

    // Takes a pointer, so a missing cell can be expressed, while the storage variant needs an
    // existing slot.
    static std::optional<std::string> CountedFieldItem(const HexCell* cell);
    static std::optional<std::string> CountedStorageItem(const Orders::IItemStorageSlotData& slot);

    // The facade and the field state are held as non-const; the other services are const here and
    // can only be read.
    std::shared_ptr<ItemProgressServiceFacade> _facade;
    std::shared_ptr<MergeFieldState> _fieldState;
    std::shared_ptr<const MergeFieldConfig> _config;
    std::shared_ptr<const Data::IStaticDataService> _staticData;
    std::shared_ptr<const MergeScreen::Tools::IPlayerInventoryService> _inventory;
    std::shared_ptr<const Orders::IItemStorageService> _storage;
    std::shared_ptr<const Rewards::IPendingRewardService> _pending;

    // One id per cell at most, as the cell's index is the key.
    std::map<int32_t, std::string> _fieldItemIdsByCell;
    std::map<int32_t, std::string> _storageItemIdsBySlot;
    // Keyed by item id rather than by place, so several pending copies of one item share an entry.
    std::map<std::string, int32_t> _pendingItemCounts;
    // Declared last, so it is destroyed before the records and service pointers above it.
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::MergeField
