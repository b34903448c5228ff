#pragma once
#include "core/time/TimeSpan.h"

#include <utility>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// Which offer badge of the group ends first: a stable order by time left,
// so on equal time the earlier entry (the one-plus-one badge) stays on top.
class MiniMergeOfferGroupOrder {
public:
    using Entry = std::pair<Core::TimeSpan, int>; // time left, index

    static std::vector<int> SortedIndices(const std::vector<Entry>& entries);
    // Time left ascending, then index ascending.
    static int Compare(const Entry& a, const Entry& b);
    // Moves indices[startAt] left past every earlier index whose entry compares greater.
    static void InsertInPlace(const std::vector<Entry>& entries, std::vector<int>& indices, int startAt);
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
