#pragma once
#include "merge_field/EGeneratorKind.h"
#include "merge_field/ESelectionMode.h"
#include "merge_field/ItemVariant.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace Orchardy::Scripts::MergeField {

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
};

} // namespace Orchardy::Scripts::MergeField
