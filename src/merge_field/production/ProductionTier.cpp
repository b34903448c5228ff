/*
 * Works out a production's cost, charges and level lift, trying the dearest tier the mode allows
 * first.
 */
#include "merge_field/production/ProductionTier.h"

namespace Orchardy::Scripts::MergeField {

ProductionTier ProductionTier::Choose(EEnergySpendMode mode, int32_t baseCost, int32_t energy, int32_t charges,
                                      int32_t productLvl, int32_t chainLvlCount) {
    auto fits = [&](const ProductionTier& tier) {
        return energy >= tier.cost && charges >= tier.charges && productLvl + tier.lvlBoost <= chainLvlCount;
    };
    const ProductionTier x4{4 * baseCost, 4, 2};
    const ProductionTier x2{2 * baseCost, 2, 1};
    if (mode == EEnergySpendMode::X4 && fits(x4)) return x4;
    // X4 falls through to here: with baseCost 1, energy 3 and 4 charges, x4 lacks energy, while x2
    // needs 2 and is taken if the chain has one more level.
    if ((mode == EEnergySpendMode::X4 || mode == EEnergySpendMode::X2) && fits(x2)) return x2;
    return {baseCost, 1, 0};
}

} // namespace Orchardy::Scripts::MergeField
