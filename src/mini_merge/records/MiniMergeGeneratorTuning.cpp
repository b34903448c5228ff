/*
 * Chooses a generator's product from its rollable variants, either by weight or by the highest
 * level. Both picks return a reference to an id inside `variants`, so it lasts only while that
 * list is unchanged.
 */
#include "mini_merge/records/MiniMergeGeneratorTuning.h"

#include <stdexcept>

namespace Orchardy::Scripts::MiniMerge {

void MiniMergeGeneratorTuning::ThrowNothingRolls() const {
    throw std::logic_error("MiniMergeGeneratorTuning '" + id + "' has no product variant with a chance above zero");
}

const std::string& MiniMergeGeneratorTuning::PickProductItem(const std::function<double()>& random01) const {
    long long sum = 0;
    for (const auto& variant : variants)
        if (variant.IsRollable()) sum += variant.chance;
    if (sum < 1) ThrowNothingRolls();
    double r = random01() * static_cast<double>(sum);
    const std::string* candidate = nullptr;
    for (const auto& variant : variants) {
        if (!variant.IsRollable()) continue;
        candidate = &variant.itemId;
        // With weights 30 and 10 and a random value of 0.8, r is 32: it passes the first variant,
        // becomes 2, and picks the second.
        if (r < variant.chance) return variant.itemId;
        r -= variant.chance;
    }
    return *candidate;
}

const std::string& MiniMergeGeneratorTuning::PickHighestQualityItem(
    const std::function<int(const std::string&)>& levelOf) const {
    const MiniMergeProductVariant* best = nullptr;
    int bestLevel = 0;
    for (const auto& variant : variants) {
        if (!variant.IsRollable()) continue;
        const int level = levelOf(variant.itemId);
        // The first rollable variant is taken whatever its level, so products that all have level
        // 0 still give a result.
        if (!best || level > bestLevel) {
            best = &variant;
            bestLevel = level;
        }
    }
    if (!best) ThrowNothingRolls();
    return best->itemId;
}

} // namespace Orchardy::Scripts::MiniMerge
