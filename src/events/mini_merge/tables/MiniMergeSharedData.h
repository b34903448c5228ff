#pragma once
#include "merge_field/EItemType.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// A chain of consumables every mini-merge board shares.
struct MiniMergeSharedCategory {
    std::string categoryId;
    MergeField::EItemType type = MergeField::EItemType::None;
    // The core currency storage a Currency category pays into ("CoinCurrency").
    std::string currency;

    bool operator==(const MiniMergeSharedCategory&) const = default;
};

struct MiniMergeSharedItem {
    std::string id;
    std::string categoryId;
    int lvl = 0;
    // What collecting the item pays.
    int amount = 0;
    // Paid instead when the category's currency has no core storage.
    std::optional<std::string> rewardId;

    bool operator==(const MiniMergeSharedItem&) const = default;
};

struct MiniMergeProductVariant {
    std::string itemId;
    int chance = 0;

    bool operator==(const MiniMergeProductVariant&) const = default;
};

struct MiniMergeGeneratorTuning {
    std::string id;
    int cooldownSec = 0;
    int charges = 0;
    bool highestQualityFirstCharge = false;
    // Shared generators never cost energy.
    int energyCostPerCharge = 0;
    std::vector<MiniMergeProductVariant> variants;

    bool operator==(const MiniMergeGeneratorTuning&) const = default;
};

// The accepted shared sheet, with look-ups by id.
class MiniMergeSharedData {
public:
    static const MiniMergeSharedData& empty();

    MiniMergeSharedData() = default;
    MiniMergeSharedData(std::vector<MiniMergeSharedCategory> categories, std::vector<MiniMergeSharedItem> items,
                        std::vector<MiniMergeGeneratorTuning> generators);

    const std::vector<MiniMergeSharedCategory>& categories() const { return _categories; }
    const std::vector<MiniMergeSharedItem>& items() const { return _items; }
    const std::vector<MiniMergeGeneratorTuning>& generators() const { return _generators; }
    bool isEmpty() const { return _items.empty(); }

    // Null when the id is unknown.
    const MiniMergeSharedItem* TryGetItem(const std::string& itemId) const;
    const MiniMergeSharedCategory* TryGetCategory(const std::string& categoryId) const;
    const MiniMergeGeneratorTuning* TryGetGeneratorTuning(const std::string& itemId) const;
    const MiniMergeSharedCategory* TryGetItemCategory(const std::string& itemId) const;

private:
    std::vector<MiniMergeSharedCategory> _categories;
    std::vector<MiniMergeSharedItem> _items;
    std::vector<MiniMergeGeneratorTuning> _generators;
    std::map<std::string, size_t> _categoriesById;
    std::map<std::string, size_t> _itemsById;
    std::map<std::string, size_t> _generatorsById;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
