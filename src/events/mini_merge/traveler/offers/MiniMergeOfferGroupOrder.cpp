/*
 * Orders entries by their first value and then their second, by insertion sort over indices, so
 * the entries themselves stay where they are.
 */
#include "events/mini_merge/traveler/offers/MiniMergeOfferGroupOrder.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

int MiniMergeOfferGroupOrder::Compare(const Entry& a, const Entry& b) {
    if (a.first != b.first) return a.first < b.first ? -1 : 1;
    if (a.second != b.second) return a.second < b.second ? -1 : 1;
    return 0;
}

// Needs the indices before startAt to be in order already and startAt to be a valid position.
// Larger entries shift up by one; the strict comparison leaves equal entries in their given order.
void MiniMergeOfferGroupOrder::InsertInPlace(const std::vector<Entry>& entries, std::vector<int>& indices, int startAt) {
    const int moving = indices[static_cast<size_t>(startAt)];
    int at = startAt;
    while (at > 0 && Compare(entries[static_cast<size_t>(indices[static_cast<size_t>(at - 1)])], entries[static_cast<size_t>(moving)]) > 0) {
        indices[static_cast<size_t>(at)] = indices[static_cast<size_t>(at - 1)];
        --at;
    }
    indices[static_cast<size_t>(at)] = moving;
}

// For (2,0), (1,5), (1,3) the indices go from 0,1,2 to 1,0,2 and end as 2,1,0. An empty list gives
// an empty result.
std::vector<int> MiniMergeOfferGroupOrder::SortedIndices(const std::vector<Entry>& entries) {
    std::vector<int> indices(entries.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
    for (int i = 1; i < static_cast<int>(indices.size()); ++i) InsertInPlace(entries, indices, i);
    return indices;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
