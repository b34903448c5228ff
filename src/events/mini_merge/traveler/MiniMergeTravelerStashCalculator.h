#pragma once
#include "events/mini_merge/traveler/MiniMergeTravelerCollectionsState.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeSharedData;

// What a traveler run still owes: book rewards earned but not claimed and
// the value of the consumables on the board and in the queues.
class MiniMergeTravelerStashCalculator {
public:
    using Entry = MiniMergeTravelerStashEntry;
    using Predicate = MiniMergeTravelerCollectionsState::Predicate;

    // Entries in order of first appearance; equal id and type are summed.
    class Stash {
    public:
        void Add(const std::string& id, const std::string& type, int32_t count);
        void Add(const std::optional<Rewards::RewardData>& reward);
        const std::vector<Entry>& entries() const { return _entries; }

    private:
        std::vector<Entry> _entries;
        std::map<std::string, size_t> _indexByKey;
    };

    struct BookRow {
        const MiniMergeCollectionRow* config = nullptr;
        // Lowest level first.
        std::vector<std::string> itemIds;
    };

    static std::vector<Entry> Evaluate(const std::vector<BookRow>& bookRows, const Predicate& isDiscovered, const Predicate& isSlotClaimed,
                                       const Predicate& isBundleClaimed, bool isGrandClaimed,
                                       const std::optional<Rewards::RewardData>& grandReward, const std::vector<std::string>& boardItemIds,
                                       const std::vector<std::string>& queueItemIds, const MiniMergeSharedData* sharedData);
    static std::vector<Entry> Merge(const std::vector<Entry>& entries, const std::vector<Rewards::RewardData>& rewards);
    static void AddBookRewards(Stash& stash, const std::vector<BookRow>& bookRows, const Predicate& isDiscovered,
                               const Predicate& isSlotClaimed, const Predicate& isBundleClaimed, bool isGrandClaimed,
                               const std::optional<Rewards::RewardData>& grandReward);
    static void AddConsumables(Stash& stash, const std::vector<std::string>& itemIds, const MiniMergeSharedData* sharedData);
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
