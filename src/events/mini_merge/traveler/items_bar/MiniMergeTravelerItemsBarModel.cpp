/*
 * Works out positions along the chain by searching chainIds afresh on each call, so a change to
 * the ids, the key or the predicate shows in the next answer. The key's position fixes the last
 * visible slot, which in turn bounds the fill and the slot states. A position of -1 means not
 * found.
 */
#include "events/mini_merge/traveler/items_bar/MiniMergeTravelerItemsBarModel.h"

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

int MiniMergeTravelerItemsBarModel::PositionOf(const std::string& itemId) const {
    const auto it = std::find(chainIds.begin(), chainIds.end(), itemId);
    return it == chainIds.end() ? -1 : static_cast<int>(it - chainIds.begin());
}

int MiniMergeTravelerItemsBarModel::keyIndex() const { return targetKeyItemId ? PositionOf(*targetKeyItemId) : -1; }

// With no key, or a key that is not in the chain, the whole chain is visible; an empty chain then
// gives -1.
int MiniMergeTravelerItemsBarModel::lastVisible() const {
    const int key = keyIndex();
    return key >= 0 ? key : static_cast<int>(chainIds.size()) - 1;
}

int MiniMergeTravelerItemsBarModel::fillFrontier() const {
    const int top = std::min(lastVisible(), static_cast<int>(chainIds.size()) - 1);
    // Searching downwards makes gaps harmless: with slots 0 and 2 shown and the key at 4, the
    // frontier is 2.
    for (int i = top; i >= 0; --i)
        if (isShownDiscovered && isShownDiscovered(chainIds[static_cast<size_t>(i)])) return i;
    return -1;
}

MiniMergeTravelerItemsBarModel::SlotState MiniMergeTravelerItemsBarModel::StateAt(int position) const {
    // Tested before discovery, so an item found beyond the key still stays hidden.
    if (position > lastVisible()) return SlotState::Hidden;
    const bool shown = position >= 0 && position < static_cast<int>(chainIds.size()) && isShownDiscovered &&
                       isShownDiscovered(chainIds[static_cast<size_t>(position)]);
    return shown ? SlotState::Colored : SlotState::Shadow;
}

bool MiniMergeTravelerItemsBarModel::IsSlotVisible(const std::string& itemId) const {
    const int position = PositionOf(itemId);
    return position >= 0 && position <= lastVisible();
}

std::pair<int, int> MiniMergeTravelerItemsBarModel::ArrivalSegment(const std::vector<std::string>& stageKeyItemIds,
                                                                   int currentStage) const {
    // Stages count from 1 and the list from 0: stage 3 reads index 1. With that key at position 5
    // and the target key at 9, the segment is {6, 9}; stage 1 reads index -1 and gets the empty
    // {0, -1}.
    const int previous = currentStage - 2;
    const int p = previous >= 0 && previous < static_cast<int>(stageKeyItemIds.size())
                      ? PositionOf(stageKeyItemIds[static_cast<size_t>(previous)])
                      : -1;
    if (p < 0) return {0, -1};
    const int key = keyIndex();
    return {p + 1, key >= 0 ? key : static_cast<int>(chainIds.size()) - 1};
}

int MiniMergeTravelerItemsBarModel::FillValue(float fillPosition) {
    // Under the default rounding mode a tie goes to the even number: 0.0625 gives 62.5 and so 62.
    return static_cast<int>(std::nearbyint(static_cast<double>(fillPosition) * kFillResolution));
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
