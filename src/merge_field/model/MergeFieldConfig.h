#pragma once
#include "core/extensions/AnimationSettings.h"
#include "core/extensions/MoveAnimationSettings.h"
#include "core/extensions/ScaleAnimationSettings.h"
#include "core/layout/GridLayoutConfig.h"
#include "merge_field/model/IMergeFieldAnimationConfig.h"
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
// the view templates, animation and effect settings and icons the field's
// views read, bubble and random-order parameters, and the merge bonus items
// that running events register. Once static data has loaded it carries the
// balance rows of its items and chains. Its grid placement (the layout base)
// places the field's area on the merge screen. Read from its asset by
// MergeFieldConfigReader; references to other content are content addresses.
class MergeFieldConfig final : public Core::GridLayoutConfig, public IMergeFieldAnimationConfig {
public:
    MergeFieldConfig() = default;
    ~MergeFieldConfig() override;
    MergeFieldConfig(const MergeFieldConfig&) = delete;
    MergeFieldConfig& operator=(const MergeFieldConfig&) = delete;

    float gridMargin = 0.2f;
    int32_t gridWidth = 6;
    int32_t gridHeight = 6;
    std::vector<std::shared_ptr<ItemCategoryConfig>> categoryConfigs;
    // View templates of the field's pieces.
    std::string itemGeneratorView;
    std::string splitterBoosterView;
    std::string clonerBoosterView;
    std::string brewSkipperBoosterView;
    std::string itemView;
    std::string hexBubbleObject;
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
    // Icons of rewards and tools shown beside field items; the pot skins are their own asset.
    std::string flaskToolIcon;
    std::string mortarToolIcon;
    std::string potTableRenderingConfig;
    std::string storyMessengerIcon;
    std::string renovationIcon;
    std::string xpIcon;
    std::string roomUnlockIcon;
    std::string coinCrazeSprite;

    const Core::AnimationSettings& itemFlyingToCell() const override { return _itemFlyingToCell; }
    const Core::AnimationSettings& generatedItemFlyingToCell() const override { return _generatedItemFlyingToCell; }
    const Core::ScaleAnimationSettings& generatedItemFlyingToCellPunch() const override {
        return _generatedItemFlyingToCellPunch;
    }
    const Core::AnimationSettings& itemFedToFlask() const override { return _itemFedToFlask; }
    const Core::AnimationSettings& itemFollowingPointer() const override { return _itemFollowingPointer; }
    const Core::AnimationSettings& mergerResultAppearing() const override { return _mergerResultAppearing; }
    const Core::ScaleAnimationSettings& collectablesAppearing() const override { return _collectablesAppearing; }
    const Core::MoveAnimationSettings& collectablesFly() const override { return _collectablesFly; }
    const std::string& collectablesTextConfig() const override { return _collectableAmountTextConfig; }
    const Core::ScaleAnimationSettings& pingItem() const override { return _pingItem; }
    const std::string& splitterSlashPs() const override { return _splitterSlashPs; }
    const std::string& splitterSlashImpactPs() const override { return _splitterSlashImpactPs; }
    const std::string& clonerBeamPs() const override { return _clonerBeamPs; }
    const std::string& clonerRingPs() const override { return _clonerRingPs; }
    const std::string& generatedItemPs() const override { return _generatedItemPs; }
    const std::string& mergeItemsVfx() const override { return _mergeItemsVfx; }
    const std::string& newGeneratorVfxPrefab() const override { return _newGeneratorVfxPrefab; }
    const std::string& brewSkipperBoosterAnimator() const override { return _brewSkipperBoosterAnimator; }
    const Core::ScaleAnimationSettings& pingSelector() const override { return _pingSelector; }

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
    friend class MergeFieldConfigReader;

    Core::AnimationSettings _itemFlyingToCell;
    Core::AnimationSettings _generatedItemFlyingToCell;
    Core::ScaleAnimationSettings _generatedItemFlyingToCellPunch;
    Core::AnimationSettings _itemFollowingPointer;
    Core::AnimationSettings _mergerResultAppearing;
    Core::AnimationSettings _itemFedToFlask;
    Core::ScaleAnimationSettings _collectablesAppearing;
    Core::MoveAnimationSettings _collectablesFly;
    std::string _collectableAmountTextConfig;
    Core::ScaleAnimationSettings _pingItem;
    Core::ScaleAnimationSettings _pingSelector;
    std::string _splitterSlashPs;
    std::string _splitterSlashImpactPs;
    std::string _clonerBeamPs;
    std::string _clonerRingPs;
    std::string _generatedItemPs;
    std::string _mergeItemsVfx;
    std::string _brewSkipperBoosterAnimator;
    std::string _newGeneratorVfxPrefab;

    std::map<std::string, std::shared_ptr<ItemConfig>> _itemConfigs;
    std::map<std::string, std::vector<MergeBonusItemData>> _mergeBonusItemsData;
    rx::Disposable _loadingSubscription;
};

} // namespace Orchardy::Scripts::MergeField
