/*
 * Holds the field's chains, indexes their items by id and attaches balance rows to both.
 * RebuildItemConfigs fills the index from categoryConfigs and has to run before BindWith, which
 * finds items through it. Construct subscribes to the loading state and calls BindWith on Loaded,
 * until Dispose or the destructor ends the subscription. The index and the chains share the same
 * ItemConfig objects, so a row bound by id is also seen through the chain.
 */
#include "merge_field/model/MergeFieldConfig.h"

#include "data/static_data/CategoryConfigsDataRepository.h"
#include "data/static_data/IStaticDataService.h"
#include "data/static_data/ItemConfigsDataRepository.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <stdexcept>

namespace Orchardy::Scripts::MergeField {

MergeFieldConfig::~MergeFieldConfig() { Dispose(); }

// Builds into a local map and moves it in last, so a duplicate id throws while the previous index
// is still intact.
void MergeFieldConfig::RebuildItemConfigs() {
    std::map<std::string, std::shared_ptr<ItemConfig>> rebuilt;
    for (const auto& category : categoryConfigs) {
        if (!category) continue;
        for (const auto& item : category->itemConfigs) {
            if (!item) continue;
            if (!rebuilt.emplace(item->descriptor.id, item).second)
                throw std::invalid_argument("MergeFieldConfig: item id '" + item->descriptor.id + "' appears twice");
        }
    }
    _itemConfigs = std::move(rebuilt);
}

void MergeFieldConfig::Construct(const Data::IStaticDataService& staticDataService) {
    // Drops the registered bonus items, so registrations have to come after Construct.
    _mergeBonusItemsData.clear();
    // The callback captures this object and the service by reference, so the service has to stay
    // alive while the subscription does.
    _loadingSubscription = staticDataService.loadingState().Subscribe([this, &staticDataService](Core::ELoadingState s) {
        if (s == Core::ELoadingState::Loaded) BindWith(staticDataService);
    });
}

void MergeFieldConfig::BindWith(const Data::IStaticDataService& staticDataService) {
    // Balance rows for items the field lacks are skipped, whereas an unknown chain below throws
    // std::out_of_range. Items without a row keep the data they had.
    for (const auto& [id, row] : staticDataService.itemConfigsData().configs()) {
        auto it = _itemConfigs.find(id);
        if (it != _itemConfigs.end()) it->second->data = row;
    }
    // Every chain of the balance must exist here: a missing one is a content error.
    for (const auto& [id, row] : staticDataService.categoryConfigsData().configs())
        GetItemCategoryConfig(id).data = row;
}

void MergeFieldConfig::Dispose() { _loadingSubscription.Dispose(); }

// Hands out a mutable chain from a const method, because constness stops at the shared pointers;
// BindWith uses this to write the row.
ItemCategoryConfig& MergeFieldConfig::GetItemCategoryConfig(const std::string& categoryId) const {
    for (const auto& category : categoryConfigs)
        if (category && category->id == categoryId) return *category;
    platform::Log::Error("ItemCategoryConfig: {} not found", categoryId);
    throw std::out_of_range("no item category '" + categoryId + "' in the field configuration");
}

ItemConfig& MergeFieldConfig::GetItemConfig(const std::string& itemId) const {
    if (ItemConfig* config = TryGetItemConfig(itemId)) return *config;
    platform::Log::Error("ItemConfig: {} not found", itemId);
    throw std::out_of_range("no item '" + itemId + "' in the field configuration");
}

ItemConfig* MergeFieldConfig::TryGetItemConfig(const std::string& itemId) const {
    auto it = _itemConfigs.find(itemId);
    return it == _itemConfigs.end() ? nullptr : it->second.get();
}

std::vector<std::shared_ptr<ItemCategoryConfig>> MergeFieldConfig::GetConfigsFor(
    const std::set<std::string>& categories) const {
    std::vector<std::shared_ptr<ItemCategoryConfig>> found;
    for (const auto& category : categoryConfigs)
        if (category && categories.count(category->id)) found.push_back(category);
    return found;
}

// Drawing the chain first means items of short chains come up more often: with chains of 2 and 10
// items, each item has a chance of 1/4 in the first and 1/20 in the second.
ItemConfig& MergeFieldConfig::GetRandomItemConfig(const std::set<std::string>& categories,
                                                  platform::Random& random) const {
    const auto candidates = GetConfigsFor(categories);
    if (candidates.empty()) throw std::invalid_argument("GetRandomItemConfig: no category of the set is configured");
    const auto& category = candidates[random.Range(0, static_cast<int>(candidates.size()))];
    if (category->itemConfigs.empty())
        throw std::invalid_argument("GetRandomItemConfig: category '" + category->id + "' has no items");
    return *category->itemConfigs[random.Range(0, static_cast<int>(category->itemConfigs.size()))];
}

// Replaces the list a source registered earlier instead of adding to it.
void MergeFieldConfig::RegisterMergeBonusItem(const std::string& source, std::vector<MergeBonusItemData> list) {
    _mergeBonusItemsData[source] = std::move(list);
}

platform::Rect MergeFieldConfig::EvaluateWorldRect() const {
    // Half the height of a flat-topped hex one unit wide, √3/4.
    constexpr float kHalfRow = 0.4330127f;
    // Columns are 0.75 apart, so the width is 0.75 * gridWidth + 0.25; the extra half row in the
    // height covers the shifted columns. A 6 × 6 grid gives 4.75 by 13 * 0.4330127, about 5.63.
    return {-0.5f, -kHalfRow, (1.5f * gridWidth + 0.5f) * 0.5f, (2.0f * gridHeight + 1) * kHalfRow};
}

} // namespace Orchardy::Scripts::MergeField
