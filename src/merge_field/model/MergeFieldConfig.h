#pragma once
#include "merge_field/model/MergeBonusItemData.h"
#include "platform/math/Rect.h"
#include "platform/rx/Disposable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {
class Random;
}

namespace Orchardy::Scripts::Data {
class IStaticDataService;
}

namespace Orchardy::Scripts::MergeField {

class ItemCategoryConfig;
struct ItemConfig;

// The main field's configuration: grid size, the chains with their items,
// bubble and random-order parameters, and the merge bonus items that running
// events register. Once static data has loaded it carries the balance rows of
// its items and chains.
class MergeFieldConfig {
public:
    MergeFieldConfig() = default;
    ~MergeFieldConfig();
    MergeFieldConfig(const MergeFieldConfig&) = delete;
    MergeFieldConfig& operator=(const MergeFieldConfig&) = delete;

    float gridMargin = 0.2f;
    int32_t gridWidth = 6;
    int32_t gridHeight = 6;
    std::vector<std::shared_ptr<ItemCategoryConfig>> categoryConfigs;
    int32_t initRandomItemsCount = 10;
    // Item id a bubble turns into when its time runs out.
    std::string expiredBubbleReward;
    int32_t bubbleExpireTimeSec = 5;
    float complexityMean = 0.9f;
    float complexityStdDev = 0.2f;
    float initialComplexityMean = 0.6f;
    float initialComplexityStdDev = 0.4f;
    float indexMean = 0.85f;
    float indexStdDev = 0.3f;
    float nextIngredientChancePower = 1.5f;

    float gridMargins() const { return 2 * gridMargin; }

    // Every category's items by id; raises std::invalid_argument for an id two items share.
    void RebuildItemConfigs();
    const std::map<std::string, std::shared_ptr<ItemConfig>>& itemConfigs() const { return _itemConfigs; }

    // Follows the static data's loading state: binds now when loaded, and at every later load.
    void Construct(const Data::IStaticDataService& staticDataService);
    void BindWith(const Data::IStaticDataService& staticDataService);
    void Dispose();

    // These log and raise std::out_of_range for an id the configuration lacks.
    ItemCategoryConfig& GetItemCategoryConfig(const std::string& categoryId) const;
    ItemConfig& GetItemConfig(const std::string& itemId) const;
    ItemConfig* TryGetItemConfig(const std::string& itemId) const;

    // In the configuration's category order.
    std::vector<std::shared_ptr<ItemCategoryConfig>> GetConfigsFor(const std::set<std::string>& categories) const;
    template <class V>
    std::vector<std::shared_ptr<ItemCategoryConfig>> GetConfigsFor(const std::map<std::string, V>& categories) const {
        std::set<std::string> keys;
        for (const auto& [key, value] : categories) keys.insert(key);
        return GetConfigsFor(keys);
    }
    // A uniformly drawn category of the set, then a uniformly drawn item of it;
    // raises std::invalid_argument when no category (or no item) matches.
    ItemConfig& GetRandomItemConfig(const std::set<std::string>& categories, platform::Random& random) const;

    void RegisterMergeBonusItem(const std::string& source, std::vector<MergeBonusItemData> list);
    void UnregisterMergeBonusItem(const std::string& source) { _mergeBonusItemsData.erase(source); }
    const std::map<std::string, std::vector<MergeBonusItemData>>& mergeBonusItemsData() const {
        return _mergeBonusItemsData;
    }

    // The hull of every hex of the grid, in world units.
    platform::Rect EvaluateWorldRect() const;

private:
    std::map<std::string, std::shared_ptr<ItemConfig>> _itemConfigs;
    std::map<std::string, std::vector<MergeBonusItemData>> _mergeBonusItemsData;
    rx::Disposable _loadingSubscription;
};

} // namespace Orchardy::Scripts::MergeField
