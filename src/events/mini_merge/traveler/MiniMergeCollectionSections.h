#pragma once
#include "events/mini_merge/tables/MiniMergeTravelerConfig.h"

#include <string>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// One section of the collection book: a group of categories, or one category.
struct MiniMergeCollectionSection {
    std::string key;
    bool isGroup = false;
    std::vector<const MiniMergeCollectionRow*> members;
    // The first member with completion rewards; null when none has any.
    const MiniMergeCollectionRow* bundleRow = nullptr;
    const std::vector<Rewards::RewardData>& completeRewards() const;
    bool hasBundleReward() const { return bundleRow && !bundleRow->completeRewards.empty(); }
};

class MiniMergeCollectionSections {
public:
    static constexpr const char* GROUP_LOCALIZATION_PREFIX = "progressGroup_";

    // The sections keep the order of their first rows; the rows must outlive them.
    static std::vector<MiniMergeCollectionSection> Build(const std::vector<MiniMergeCollectionRow>& rows);
    static std::vector<MiniMergeCollectionSection> Build(const std::vector<const MiniMergeCollectionRow*>& rows);
    static std::string GroupLocalizationKey(const std::string& groupId) { return GROUP_LOCALIZATION_PREFIX + groupId; }
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
