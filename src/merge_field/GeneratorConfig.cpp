/*
 * Chooses a generator's product and works out the levels a lucky bonus adds. The random source
 * only supplies a roll; the choice depends on nothing but that roll and the variants, so it can be
 * repeated.
 */
#include "merge_field/GeneratorConfig.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Orchardy::Scripts::MergeField {

std::string GeneratorConfig::GetRandomProductVariantId(platform::Random& random) const {
    return GetProductVariantIdForRoll(random.Range(0.f, 1.f));
}

std::string GeneratorConfig::GetProductVariantIdForRoll(double roll) const {
    // Slots are filled from the front, so an empty first one means no variants; past this check
    // byChance has at least one entry for front() below.
    if (productVariants[0].id.empty()) throw std::runtime_error("GeneratorConfig " + id + " has no product variants");
    std::vector<const ItemVariant*> byChance;
    for (const ItemVariant& variant : productVariants) {
        if (!variant.id.empty()) byChance.push_back(&variant);
    }
    std::stable_sort(byChance.begin(), byChance.end(),
                     [](const ItemVariant* a, const ItemVariant* b) { return a->chance < b->chance; });
    const double target = roll * 100.0;
    double sum = 0;
    // Chances 70, 20 and 10 are walked as 10, 20, 70 with sums 10, 30, 100, so a roll of 0.25
    // picks the variant with 20.
    for (const ItemVariant* variant : byChance) {
        sum += variant->chance;
        if (target <= sum) return variant->id;
    }
    return byChance.front()->id;
}

std::optional<std::string> GeneratorConfig::GetLastProductVariantId() const {
    for (auto slot = productVariants.rbegin(); slot != productVariants.rend(); ++slot) {
        if (!slot->id.empty()) return slot->id;
    }
    return std::nullopt;
}

int32_t GeneratorConfig::RollLuckyBonus(float roll) const {
    // With luckyChance2 at 5 and luckyChance1 at 10, a roll of 4 gives 2, 12 gives 1 and 15 gives
    // 0.
    if (roll < luckyChance2) return 2;
    if (roll < luckyChance2 + luckyChance1) return 1;
    return 0;
}

int32_t GeneratorConfig::GetTopRegularLvl(const std::string& categoryId,
                                          const std::map<std::string, ItemDescriptor>& descriptors) const {
    int32_t top = 0;
    for (const ItemVariant& variant : productVariants) {
        if (variant.id.empty() || variant.chance <= 0) continue;
        const auto descriptor = descriptors.find(variant.id);
        if (descriptor == descriptors.end() || descriptor->second.categoryId != categoryId) continue;
        top = std::max(top, descriptor->second.lvl);
    }
    return top;
}

ResolvedLevel GeneratorConfig::ResolveLevel(bool isEligible, int32_t rolledLvl, int32_t topLvl, int32_t lvlBoost,
                                            int32_t bonus, int32_t chainMaxLvl) {
    if (bonus > 0 && isEligible) {
        // Rolled 3, top 5, boost 1 and bonus 2 in a chain ending at 7 give base 6 and target 7, so
        // one lucky level. In a chain ending at 6 there is no room, and the result is 3 + 1 = 4.
        const int32_t base = std::max(rolledLvl, topLvl) + lvlBoost;
        const int32_t target = std::min(base + bonus, chainMaxLvl);
        if (base < target) return {target, target - base};
    }
    return {rolledLvl + lvlBoost, 0};
}

} // namespace Orchardy::Scripts::MergeField
