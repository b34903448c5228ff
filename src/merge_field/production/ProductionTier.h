#pragma once
#include "merge_field/model/EEnergySpendMode.h"

#include <cstdint>

namespace Orchardy::Scripts::MergeField {

// What one production costs and how far it lifts the product.
struct ProductionTier {
    int32_t cost = 0;
    int32_t charges = 1;
    int32_t lvlBoost = 0;

    bool operator==(const ProductionTier&) const = default;

    // From the generator's spend mode down one tier at a time: a tier needs its
    // energy, its charges and room in the chain for the lifted level. Default
    // is taken without conditions.
    static ProductionTier Choose(EEnergySpendMode mode, int32_t baseCost, int32_t energy, int32_t charges,
                                 int32_t productLvl, int32_t chainLvlCount);
};

} // namespace Orchardy::Scripts::MergeField
