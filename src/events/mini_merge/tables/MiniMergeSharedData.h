#pragma once
#include "merge_field/EItemType.h"
#include "mini_merge/records/MiniMergeGeneratorTuning.h"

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

// The generator records are the board's own; the shared sheet fills them too.
using MiniMergeProductVariant = Orchardy::Scripts::MiniMerge::MiniMergeProductVariant;
using MiniMergeGeneratorTuning = Orchardy::Scripts::MiniMerge::MiniMergeGeneratorTuning;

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
