#pragma once
#include "core/save/IManualPersistent.h"
#include "merge_field/discovery/CategoryState.h"
#include "merge_field/discovery/IItemProgressRewardsDisabler.h"
#include "merge_field/discovery/IItemProgressServiceFacade.h"
#include "merge_field/discovery/ItemProgressServiceFacadeSaveData.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
}

namespace Orchardy::Scripts::MergeField {

class MergeFieldConfig;

// Owns the discovery progress for the whole game and the live item counts that
// the merge screen's tracker writes. Saved as "ItemProgressServiceFacade".
class ItemProgressServiceFacade final : public IItemProgressServiceFacade,
                                        public IItemProgressRewardsDisabler,
                                        public Core::ManualPersistent<ItemProgressServiceFacadeSaveData> {
public:
    using SaveData = ItemProgressServiceFacadeSaveData;
    // Called once per animated step of a payout with that step's amount.
    using IterationCallback = std::function<void(int32_t)>;

    // Category states are built once, from the configuration's categories as they are now.
    ItemProgressServiceFacade(std::shared_ptr<const MergeFieldConfig> mergeFieldConfig,
                              std::shared_ptr<Rewards::ICurrencyService> currencyService);
    ~ItemProgressServiceFacade() override;
    ItemProgressServiceFacade(const ItemProgressServiceFacade&) = delete;
    ItemProgressServiceFacade& operator=(const ItemProgressServiceFacade&) = delete;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    // IItemProgressServiceFacade
    const std::map<std::string, const ICategoryState*>& categoryStates() const override { return _readOnlyStates; }
    rx::Observable<ItemProgressStateChangeData> onItemStateChangeRx() const override {
        return _onItemStateChangeRx.AsObservable();
    }
    bool IsAllowedToProduce(const ItemDescriptor& desc, int32_t lvlDeviation) const override;
    bool IsProducible(const ItemDescriptor& desc) const override;
    bool IsSellable(const ItemDescriptor& desc) const override;
    rx::Observable<ItemCounts> ObserveItemCounts(const std::string& itemId) override;
    bool TryGetCategoryState(const std::string& categoryId, ECategoryState& state) const override;

    // IItemProgressRewardsDisabler (not saved: on at every start)
    bool rewardsEnabled() const override { return _rewardsEnabled; }
    void rewardsEnabled(bool enabled) override { _rewardsEnabled = enabled; }

    // The writable state of a chain, for the tracker and the detail windows; null when unknown.
    CategoryState* FindCategoryState(const std::string& categoryId) const;

    // 1 gem for the item level's discovery; the promised balance rises now, the shown one per step.
    int32_t CollectRewardForItem(const ItemDescriptor& desc, IterationCallback& iterationCallback);
    // 2 energy per level of the chain.
    int32_t CollectRewardForCategory(const std::string& categoryId, IterationCallback& iterationCallback);

    ItemCounts GetItemCounts(const std::string& itemId) const;
    void SetItemCount(const std::string& itemId, const ItemCounts& counts);
    void InitializeItemCounts(const std::map<std::string, ItemCounts>& counts);

    // Persistence; loading publishes no state change.
    std::optional<SaveData> GetSave() override;
    void LoadSave(const SaveData& save, int saveVersion) override;
    void LoadDefaults() override {}

private:
    const ItemState* FindItemState(const ItemDescriptor& desc) const;

    std::map<std::string, const ICategoryState*> _readOnlyStates;
    rx::Subject<ItemProgressStateChangeData> _onItemStateChangeRx;
    // In the configuration's category order.
    std::vector<std::unique_ptr<CategoryState>> _categoryStates;
    std::map<std::string, CategoryState*> _categoryStatesById;
    std::map<std::string, std::unique_ptr<rx::ReactiveProperty<ItemCounts>>> _itemCounts;
    std::shared_ptr<Rewards::ICurrencyService> _currencyService;
    std::shared_ptr<const MergeFieldConfig> _config;
    bool _rewardsEnabled = true;
};

} // namespace Orchardy::Scripts::MergeField
