#pragma once
#include "data/static_data/CategoryConfigData.h"
#include "merge_field/EItemType.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MergeField {

struct ItemConfig;

// One merge chain as the field configuration holds it.
class ItemCategoryConfig {
public:
    std::string id;
    EItemType type = EItemType::Item;
    std::vector<std::shared_ptr<ItemConfig>> itemConfigs;
    int32_t allowToSellFromTier = 3;
    std::optional<Data::CategoryConfigData> data;

    // The first item of that level; logs and raises std::out_of_range when the chain lacks it.
    const ItemConfig& operator[](int32_t lvl) const;
    // Coins for selling an item of that tier: nothing below allowToSellFromTier.
    int32_t EvaluateSellPrice(int32_t tier) const { return std::max(0, tier + 1 - allowToSellFromTier); }
};

} // namespace Orchardy::Scripts::MergeField
