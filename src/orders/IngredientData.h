#pragma once
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/EIngredientMatchState.h"
#include "platform/rx/ReactiveProperty.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Orchardy::Scripts::MergeField {
struct ItemDescriptor;
}

namespace Orchardy::Scripts::Orders {

// One item an order asks for. A value, but its four states are shared by
// every copy: a view holding a copy sees what the resolver writes into another.
class IngredientData {
public:
    IngredientData(std::shared_ptr<const MergeField::ItemCategoryConfig> categoryConfig, int32_t lvl);

    const std::shared_ptr<const MergeField::ItemCategoryConfig>& categoryConfig() const { return _categoryConfig; }
    int32_t lvl() const { return _lvl; }
    // The chain's item at `lvl`; raises std::out_of_range when the chain lacks it.
    const MergeField::ItemConfig& itemConfig() const { return (*_categoryConfig)[_lvl]; }
    const std::string& categoryId() const { return _categoryConfig->id; }

    rx::ReactiveProperty<EIngredientMatchState>& stateRx() const { return *_stateRx; }
    rx::ReactiveProperty<bool>& isInStorageRx() const { return *_isInStorageRx; }
    rx::ReactiveProperty<bool>& isOnFieldRx() const { return *_isOnFieldRx; }
    rx::ReactiveProperty<bool>& isInShopRx() const { return *_isInShopRx; }

    bool SameAs(const IngredientData& other) const;
    bool SameAs(const MergeField::ItemDescriptor& descriptor) const;
    // How close the offered `r0` is to the required `r1`: 1 for the same item,
    // less the more merges are still needed, 0 for another chain or a higher level.
    static float EffortScore(const IngredientData& r0, const IngredientData& r1);

    // "<category><level>"
    std::string ToString() const;

private:
    std::shared_ptr<const MergeField::ItemCategoryConfig> _categoryConfig;
    int32_t _lvl = 0;
    std::shared_ptr<rx::ReactiveProperty<EIngredientMatchState>> _stateRx;
    std::shared_ptr<rx::ReactiveProperty<bool>> _isInStorageRx;
    std::shared_ptr<rx::ReactiveProperty<bool>> _isOnFieldRx;
    std::shared_ptr<rx::ReactiveProperty<bool>> _isInShopRx;
};

} // namespace Orchardy::Scripts::Orders
