/*
 * Recreates an item in a cell from its saved state and, if it was bubbled, starts its bubble with
 * the time left.
 */
#include "merge_field/commands/SavedItemRestorer.h"

#include "merge_field/model/FieldItem.h"
#include "merge_field/model/FieldItemState.h"
#include "merge_field/model/MergeScreenItemCreator.h"

#include <cmath>
#include <limits>

namespace Orchardy::Scripts::MergeField {

std::shared_ptr<FieldItem> SavedItemRestorer::Restore(MergeScreenItemCreator& itemCreator, HexCell& cell,
                                                      const FieldItemState& itemState, const BubbleStarter& bubble) {
    auto item = itemCreator.CreateItemAt(cell, itemState);
    if (!item || !itemState.isBubbled) return item;
    const int32_t seconds = BubbleSecondsLeft(itemState);
    // Either the given starter or the plain bubble, not both, so just one countdown is started
    // here.
    if (bubble)
        bubble(*item, seconds);
    else
        item->CreateBubble(seconds);
    return item;
}

int32_t SavedItemRestorer::BubbleSecondsLeft(const FieldItemState& itemState) {
    // Rounding up keeps a started second: 12.2 becomes 13, and 0.3 becomes 1, not an expired 0.
    const double left = std::ceil(static_cast<double>(itemState.bubbleDurationLeft));
    // Converting a float past the int range is undefined; the load checks refuse such times first.
    if (!(left > 0)) return 0;
    if (left >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(left);
}

} // namespace Orchardy::Scripts::MergeField
