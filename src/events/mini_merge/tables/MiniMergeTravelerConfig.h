#pragma once
#include "events/mini_merge/tables/MiniMergeSpecialEventConfig.h"
#include "rewards/records/RewardData.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

struct MiniMergeTravelerStage {
    int stage = 0;
    // Empty on a last stage without a key.
    std::string keyItemId;
    // (column, row); (0, 0) on a last stage without a door.
    std::pair<int, int> doorPosition{0, 0};

    bool operator==(const MiniMergeTravelerStage&) const = default;
};

struct MiniMergeMergeProductRow {
    std::string mergedItemId;
    std::vector<std::string> sideProducts;

    bool operator==(const MiniMergeMergeProductRow&) const = default;
};

struct MiniMergeCollectionRow {
    std::optional<std::string> groupId;
    std::string category;
    std::string slotRewardType;
    std::vector<Rewards::RewardData> completeRewards;
};

struct MiniMergeTravelerCollectionsConfig {
    std::vector<MiniMergeCollectionRow> rows;
    std::optional<Rewards::RewardData> grandReward;
};

// An order worth at least `minCoinPrice` carries `itemCount` of `itemId`.
struct MiniMergeTravelerPriceTier {
    int minCoinPrice = 0;
    std::string itemId;
    int itemCount = 0;

    bool operator==(const MiniMergeTravelerPriceTier&) const = default;
};

// The traveler kind's config: its tabs from the content; its skin, scene
// and starting items come from the remote balance at activation.
class MiniMergeTravelerEventConfig final : public MiniMergeSpecialEventConfig {
public:
    int itemsInitAmount = 0;
    // Cheapest first; copied from the remote balance at every activation.
    std::vector<MiniMergeTravelerPriceTier> priceTiers;
    std::vector<MiniMergeTravelerStage> stages;
    std::vector<Orchardy::Scripts::MiniMerge::MiniMergeFieldData> stageFields;
    std::vector<MiniMergeMergeProductRow> mergeProducts;
    MiniMergeTravelerCollectionsConfig collections;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
