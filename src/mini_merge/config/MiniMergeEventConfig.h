#pragma once
#include "core/layout/GridLayoutConfig.h"
#include "merge_field/ItemDescriptor.h"
#include "mini_merge/config/IMiniMergeAnimationConfig.h"
#include "mini_merge/config/IMiniMergeAuxItemConfigSource.h"
#include "mini_merge/config/MiniMergeItemCategoryConfig.h"
#include "mini_merge/config/MiniMergeTuningData.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orchardy::Scripts::MiniMerge {

// A board skin: its item chains, generator tunings, level track, animation
// settings and view templates. Hosts hand it to the board at run time; a
// shared skin can also serve another board as its auxiliary item source.
//
// Look-ups build their caches on first use and log each content fault of the
// chains once then (a skipped item does not exist for the board; a misplaced
// level or max flag stays as written). Edit the fields, then call
// InvalidateCaches().
class MiniMergeEventConfig final : public Core::GridLayoutConfig,
                                   public IMiniMergeAnimationConfig,
                                   public IMiniMergeAuxItemConfigSource {
public:
    explicit MiniMergeEventConfig(std::string name = "MiniMergeEventConfig") : _name(std::move(name)) {}

    // The asset's name, as content errors quote it.
    const std::string& name() const { return _name; }

    std::string defaultEventId = "mini_merge_test";
    // Stamped into board snapshots; a snapshot of another version is discarded.
    int configVersion = 1;
    // World units around the grid the board camera keeps free.
    float gridMargin = 0.5f;
    float gridMargins() const { return 2 * gridMargin; }
    std::vector<std::shared_ptr<MiniMergeItemCategoryConfig>> categories;
    MiniMergeTuningData tuning;
    MiniMergeAnimationBlock animation;
    // View templates (content addresses); empty for none yet.
    std::string cellViewPrefab;
    std::string cellLeafVfxPrefab;
    std::string itemViewPrefab;
    std::string generatorViewPrefab;
    std::string selectionViewPrefab;
    std::string mergeCandidateVfxPrefab;

    // Drops the look-ups after an edit; the next look-up rebuilds them.
    void InvalidateCaches();
    // Every registered item by descriptor id.
    const std::map<std::string, std::shared_ptr<MiniMergeItemConfig>>& itemConfigs() const;

    const MergeField::ItemDescriptor* TryGetDescriptor(const std::string& itemId) const;
    const MergeField::ItemDescriptor* TryGetDescriptor(const std::string& categoryId, int lvl) const;
    const MiniMergeItemConfig* TryGetItemConfig(const std::string& itemId) const;
    const MiniMergeItemConfig* TryGetItemConfig(const std::string& categoryId, int lvl) const;
    const MiniMergeGeneratorTuning* TryGetGeneratorTuning(const std::string& itemId) const;
    // Only the skin's own chains are collected for points: false (0, 0) when
    // the first chain of that id gives points for no level it has.
    bool TryGetCollectRule(const std::string& categoryId, int& collectibleLevel, int& pointsPerCollect) const;

    // IMiniMergeAuxItemConfigSource
    bool TryGetItemConfig(const std::string& itemId, const MiniMergeItemConfig*& itemConfig) const override;
    bool TryGetItemConfig(const std::string& categoryId, int lvl, const MiniMergeItemConfig*& itemConfig) const override;
    bool TryGetGeneratorTuning(const std::string& itemId, const MiniMergeGeneratorTuning*& tuning) const override;

    // IMiniMergeAnimationConfig
    const Core::AnimationSettings& itemFlyingToCell() const override { return animation.itemFlyingToCell; }
    const Core::AnimationSettings& generatedItemFlyingToCell() const override { return animation.generatedItemFlyingToCell; }
    const Core::ScaleAnimationSettings& generatedItemFlyingToCellPunch() const override {
        return animation.generatedItemFlyingToCellPunch;
    }
    const Core::AnimationSettings& itemFollowingPointer() const override { return animation.itemFollowingPointer; }
    const Core::AnimationSettings& mergerResultAppearing() const override { return animation.mergerResultAppearing; }
    const Core::ScaleAnimationSettings& pingItem() const override { return animation.pingItem; }
    const Core::ScaleAnimationSettings& pingSelector() const override { return animation.pingSelector; }
    const std::string& generatedItemPs() const override { return animation.generatedItemPs; }
    const std::string& mergeItemsVfx() const override { return animation.mergeItemsVfx; }
    const Core::AnimationSettings& collectSpread() const override { return animation.collectSpread; }
    const Core::AnimationSettings& collectFly() const override { return animation.collectFly; }
    int collectCopies() const override { return animation.collectCopies; }
    float collectCopyScale() const override { return animation.collectCopyScale; }
    float collectSpreadDistance() const override { return animation.collectSpreadDistance; }
    float collectFlyStagger() const override { return animation.collectFlyStagger; }
    float collectFadeDuration() const override { return animation.collectFadeDuration; }

private:
    using LevelKey = std::pair<std::string, int>;
    struct Caches {
        std::map<std::string, std::shared_ptr<MiniMergeItemConfig>> byId;
        std::map<LevelKey, std::shared_ptr<MiniMergeItemConfig>> byLevel;
        std::map<std::string, const MiniMergeGeneratorTuning*> generators;
    };

    const Caches& caches() const;
    void BuildCaches(Caches& caches) const;

    std::string _name;
    mutable std::unique_ptr<Caches> _caches;
};

} // namespace Orchardy::Scripts::MiniMerge
