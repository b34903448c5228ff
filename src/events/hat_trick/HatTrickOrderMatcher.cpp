/*
 * Matches wanted item ids to field items in one greedy pass over the cells, giving a list parallel
 * to the ids with null where nothing was found.
 */
#include "events/hat_trick/HatTrickOrderMatcher.h"

#include "merge_field/ItemDescriptor.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"

#include <algorithm>

namespace Orchardy::Scripts::Events::HatTrick {

HatTrickOrderMatcher::Found HatTrickOrderMatcher::Match(const std::vector<MergeField::HexCell*>& cells,
                                                        const std::vector<std::string>& itemIds) {
    Found found(itemIds.size());
    size_t missing = itemIds.size();
    for (const MergeField::HexCell* cell : cells) {
        if (missing == 0) break;
        if (!cell) continue;
        const auto state = cell->stateReactive();
        if (state != MergeField::ECellState::Open && state != MergeField::ECellState::Special) continue;
        const auto& item = cell->itemReactive();
        if (!item || item->isBubbled()) continue;
        // An item fills the first free slot with its id and then stops, so it never counts twice:
        // ids {a, a} with one "a" on the field give {item, null}.
        for (size_t slot = 0; slot < itemIds.size(); ++slot)
            if (!found[slot] && itemIds[slot] == item->descriptor().id) {
                found[slot] = item;
                --missing;
                break;
            }
    }
    return found;
}

bool HatTrickOrderMatcher::IsComplete(const Found& found) {
    // An empty list counts as complete.
    return std::all_of(found.begin(), found.end(), [](const auto& item) { return item != nullptr; });
}

} // namespace Orchardy::Scripts::Events::HatTrick
