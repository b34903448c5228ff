#pragma once
#include "merge_field/EGeneratorKind.h"
#include "merge_field/ESelectionMode.h"
#include "merge_field/ItemDescriptor.h"
#include "merge_field/ItemVariant.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace platform {
class Random;
}

namespace Orchardy::Scripts::MergeField {

// A produced level after the lucky bonus: the level to create and how many of
// its levels came from luck (0 when the roll gave none or the chain had no room).
struct ResolvedLevel {
    int32_t lvl = 0;
    int32_t luckyLevels = 0;

    bool operator==(const ResolvedLevel&) const = default;
};

// One generator's balance: charges, cooldown and what it produces.
struct GeneratorConfig {
    static constexpr int MAX_PRODUCT_VARIANTS = 16;

    std::string id;
    int32_t cooldownSec = 0;
    int32_t charges = 0;
    int32_t energyCostPerCharge = 0;
    int32_t skipCost = 0;
    std::optional<std::set<std::string>> permanentSourceOfCategories;
    bool isAllowToShowAsProducedBySource = false;
    bool isFirstChargeHighestQuality = false;
    bool isAllowEnergyCostModifier = false;
    ESelectionMode selectionMode = ESelectionMode::Random;
    EGeneratorKind kind = EGeneratorKind::Generator;
    float luckyChance1 = 0;
    float luckyChance2 = 0;
    // Filled from the front; slots after the last variant have an empty id.
    std::array<ItemVariant, MAX_PRODUCT_VARIANTS> productVariants{};

    // Draws one product from the variants by their chances. Raises
    // std::runtime_error "GeneratorConfig <id> has no product variants" when
    // the generator has none: a content fault the producer reports.
    std::string GetRandomProductVariantId(platform::Random& random) const;
    std::string GetNextProductVariantId(platform::Random& random) const { return GetRandomProductVariantId(random); }
    // The product for a draw `roll` in [0, 1]: the variants ordered by chance
    // (lowest first, ties in slot order) and the first whose running sum
    // reaches roll x 100; when the chances never reach it, the rarest one.
    std::string GetProductVariantIdForRoll(double roll) const;
    // The last filled slot, the product of a first charge of highest quality.
    std::optional<std::string> GetLastProductVariantId() const;
    // Bonus levels for `roll` in percent: 2 below luckyChance2, 1 below both chances together, else 0.
    int32_t RollLuckyBonus(float roll) const;
    // The highest lvl this generator can make of the category by chance alone; 0 when none.
    int32_t GetTopRegularLvl(const std::string& categoryId, const std::map<std::string, ItemDescriptor>& descriptors) const;
    // A lucky bonus lifts the product above the best the generator makes
    // regularly, capped at the chain's top; without room it is the plain level.
    static ResolvedLevel ResolveLevel(bool isEligible, int32_t rolledLvl, int32_t topLvl, int32_t lvlBoost,
                                      int32_t bonus, int32_t chainMaxLvl);
};

} // namespace Orchardy::Scripts::MergeField
